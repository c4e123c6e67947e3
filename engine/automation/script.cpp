/*
 * Turns the text of an automation script into a list of commands, or into one message about the
 * first bad line. ParseScript cuts the text into lines, Tokenize splits each into words and quoted
 * texts, and ParseCommand picks the rules for the verb and fills a ScriptCommand. The helpers
 * report by returning a string, where empty means success. Nothing is executed here, so a mistake
 * on the last line is found before any command could run.
 */
#include "engine/automation/script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct Token {
    std::string text;
    // Kept because quotes change the meaning: a quoted token is never a number, a verb or an
    // expectation word.
    bool quoted = false;
};

// Splits a line into words and "quoted strings" (with \", \\ and \n escapes); '#' outside quotes
// starts a comment. Returns an error text for an unterminated quote; `codeEnd` is where the
// comment starts.
std::string Tokenize(std::string_view line, std::vector<Token>& tokens, size_t& codeEnd) {
    size_t i = 0;
    codeEnd = line.size();
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            codeEnd = i;
            break;
        } else if (c == '"') {
            Token token{.quoted = true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // Here i already points past the backslash. Only the three known escapes are
                // replaced; in any other pair the backslash stays in the text, so \t remains two
                // characters.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\' || line[i] == 'n')) {
                    q = line[i] == 'n' ? '\n' : line[i];
                    ++i;
                }
                token.text += q;
            }
            if (!closed) return "unterminated quoted text";
            // An empty pair of quotes still gives a token, with empty text.
            tokens.push_back(std::move(token));
        } else {
            // A word also ends at a quote or '#', so a"b" gives the word a and the quoted text b.
            // The character at i is none of these stop characters, so end lies beyond i and the
            // loop moves on.
            size_t end = line.find_first_of(" \t\r#\"", i);
            if (end == std::string_view::npos) end = line.size();
            tokens.push_back({std::string(line.substr(i, end - i))});
            i = end;
        }
    }
    return {};
}

std::string_view Trim(std::string_view s) {
    size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool ParseNumber(const Token& token, float& out) {
    if (token.quoted) return false;
    const char* begin = token.text.data();
    const char* end = begin + token.text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // The whole word must be used up, which refuses "5s". from_chars accepts "inf" and "nan", so
    // finiteness is checked separately.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

struct VerbInfo {
    std::string_view name;
    ScriptVerb verb;
    size_t minNumbers, maxNumbers;  // for the verbs whose arguments are all numbers
};

// ParseCommand searches this table first; verbs with other kinds of arguments are handled there
// one by one. The fifth number of swipe, its seconds, is optional.
constexpr VerbInfo kNumericVerbs[] = {
    {"wait", ScriptVerb::Wait, 1, 1},    {"frames", ScriptVerb::Frames, 1, 1},
    {"tap-at", ScriptVerb::TapAt, 2, 2}, {"press", ScriptVerb::Press, 2, 2},
    {"move", ScriptVerb::Move, 2, 2},    {"release", ScriptVerb::Release, 2, 2},
    {"swipe", ScriptVerb::Swipe, 4, 5},
};

struct ExpectationWord {
    std::string_view word;
    Expectation expectation;
};

constexpr ExpectationWord kExpectationWords[] = {
    {"visible", Expectation::Visible},
    {"hidden", Expectation::Hidden},
    {"missing", Expectation::Missing},
    {"interactable", Expectation::Interactable},
    {"not-interactable", Expectation::NotInteractable},
};

// Fills `command` from the tokens after the verb; returns why they are wrong, or "" when right.
std::string ParseNumbers(const VerbInfo& info, const std::vector<Token>& args, ScriptCommand& command) {
    // The count is checked before anything else, so the checks below can read numbers[0] without
    // testing the size.
    if (args.size() < info.minNumbers || args.size() > info.maxNumbers) {
        return info.minNumbers == info.maxNumbers
                   ? fmt::format("expects {} number(s), got {} argument(s)", info.minNumbers, args.size())
                   : fmt::format("expects {} to {} numbers, got {} argument(s)", info.minNumbers,
                                 info.maxNumbers, args.size());
    }
    for (const Token& arg : args) {
        float value = 0;
        if (!ParseNumber(arg, value)) return fmt::format("'{}' is not a number", arg.text);
        command.numbers.push_back(value);
    }
    if (info.verb == ScriptVerb::Wait && command.numbers[0] < 0) return "seconds must not be negative";
    // Numbers are stored as floats, so a whole count is one equal to its own floor: 3 passes, 2.5
    // does not.
    if (info.verb == ScriptVerb::Frames &&
        (command.numbers[0] < 0 || command.numbers[0] != std::floor(command.numbers[0]))) {
        return "frame count must be a whole number, 0 or more";
    }
    if (info.verb == ScriptVerb::Swipe && command.numbers.size() == 5 && command.numbers[4] <= 0) {
        return "swipe seconds must be more than 0";
    }
    return {};
}

std::string ParseExpect(const std::vector<Token>& args, ScriptCommand& command) {
    if (args.size() < 2)
        return "expects PATH visible|hidden|missing|text \"TEXT\"|interactable|not-interactable";
    command.path = args[0].text;
    const Token& what = args[1];
    // Handled apart from the word table because text is the one expectation with an argument of
    // its own.
    if (what.text == "text" && !what.quoted) {
        if (args.size() != 3 || !args[2].quoted) return "expects PATH text \"TEXT\" (the text in quotes)";
        command.expectation = Expectation::Text;
        command.text = args[2].text;
        return {};
    }
    // At least two arguments are present here, so a count other than 2 means args[2] exists for
    // the message.
    if (args.size() != 2) return fmt::format("unexpected '{}' after '{}'", args[2].text, what.text);
    for (const auto& [word, expectation] : kExpectationWords) {
        if (!what.quoted && what.text == word) {
            command.expectation = expectation;
            return {};
        }
    }
    return fmt::format(
        "unknown expectation '{}' (visible, hidden, missing, text, interactable, not-interactable)",
        what.text);
}

// Parses the tokens of one non-empty line; returns why it is wrong, or "" when right.
std::string ParseCommand(const std::vector<Token>& tokens, ScriptCommand& command) {
    const std::string& verb = tokens[0].text;
    std::vector<Token> args(tokens.begin() + 1, tokens.end());
    // A quoted "tap" is refused even though its text equals a verb.
    if (tokens[0].quoted) return "a line must start with a command";
    for (const VerbInfo& info : kNumericVerbs) {
        if (verb == info.name) {
            command.verb = info.verb;
            return ParseNumbers(info, args, command);
        }
    }
    // Shared by the verbs that take a single path or file name. The name may be quoted, which
    // allows spaces in it, but an empty one is refused.
    auto oneArgument = [&](ScriptVerb v, std::string_view what) -> std::string {
        command.verb = v;
        if (args.size() != 1) return fmt::format("expects {}", what);
        command.path = args[0].text;
        return command.path.empty() ? fmt::format("expects {}", what) : std::string();
    };
    if (verb == "tap") return oneArgument(ScriptVerb::Tap, "one PATH");
    if (verb == "screenshot") return oneArgument(ScriptVerb::Screenshot, "one FILE.png");
    if (verb == "dump") {
        command.verb = ScriptVerb::Dump;
        if (args.size() > 1) return "expects at most one FILE.json";
        // Without an argument path stays empty, which marks a dump with no file named.
        if (!args.empty()) command.path = args[0].text;
        return {};
    }
    if (verb == "key") {
        command.verb = ScriptVerb::KeyBack;
        return args.size() == 1 && args[0].text == "back" ? std::string() : "only 'key back' is known";
    }
    if (verb == "expect") {
        command.verb = ScriptVerb::Expect;
        return ParseExpect(args, command);
    }
    if (verb == "expect-log") {
        command.verb = ScriptVerb::ExpectLog;
        // Quotes are required, so a text of several words cannot be mistaken for several
        // arguments.
        if (args.size() != 1 || !args[0].quoted) return "expects one \"TEXT\" in quotes";
        command.text = args[0].text;
        return {};
    }
    return "unknown command";
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text, std::string fileName) {
    Script script{.fileName = fileName};
    std::vector<Token> tokens;
    int lineNumber = 0;
    size_t start = 0;
    // The condition includes start == text.size(), so a last line without a newline is read too.
    // After a final newline this gives one empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers match those in an
        // editor.
        ++lineNumber;
        tokens.clear();
        size_t codeEnd = 0;
        std::string error = Tokenize(line, tokens, codeEnd);
        // An unterminated quote at the start of a line leaves no tokens but does give an error, so
        // both are tested.
        if (tokens.empty() && error.empty()) continue;
        ScriptCommand command{.line = lineNumber};
        // The source text leaves out the comment and the outer blanks, including the '\r' of a
        // Windows line ending.
        command.source = std::string(Trim(line.substr(0, codeEnd)));
        // Runs only after a clean split, which means at least one token exists, as ParseCommand
        // requires.
        if (error.empty()) error = ParseCommand(tokens, command);
        if (!error.empty()) {
            // The first error ends parsing, and the commands read so far are dropped. A message
            // reads like "demo.txt:3: wait x: 'x' is not a number".
            return {.error = fmt::format("{}:{}: {}: {}", fileName, lineNumber, command.source, error)};
        }
        script.commands.push_back(std::move(command));
    }
    return {.script = std::move(script)};
}

// A file that cannot be opened gives its error in the same result type as a bad line, so callers
// have one failure to handle.
ScriptParseResult LoadScript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {.error = fmt::format("{}: cannot read the script file", path)};
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScript(text.str(), path);
}

}  // namespace engine
