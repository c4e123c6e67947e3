/*
 * Turns the argument list into a complete command line, a help or version request, or the text of
 * one fault. The platform's parser runs first and hands back the arguments it did not use; these
 * are matched against a table of value flags, checked and stored one at a time. Rules that span
 * several flags are checked last, so a bad single value is reported before a bad combination. The
 * helpers pass faults upward as strings, an empty one meaning success, and the parser wraps the
 * first one it meets in a result.
 */
#include "app/app_options.h"

#include <algorithm>
#include <cctype>

#include "engine/core/whole_number.h"
#include "games/word_game_table.h"

namespace {

// Ends with the heading of the platform's flags because Usage() appends the engine's own text
// straight after it.
constexpr std::string_view kUsageHead =
    "Usage: tobalo [OPTION]...\n"
    "A children's English course: four level books with flash cards, song, chant and story videos,\n"
    "audio tracks and word games.\n"
    "\n"
    "Platform options:\n";

// Starts with an empty line to set it off from the platform's text. A new flag needs a line here,
// an entry in kValueFlags and a branch in ApplyValue.
constexpr std::string_view kAppUsage =
    "\n"
    "App options:\n"
    "  --settings FILE         read the content server's settings from FILE\n"
    "  --server-url URL        the content server's base address (wins over the settings file)\n"
    "  --server-key HEX        the server's pinned public key in hex (wins over the settings file)\n"
    "  --dev-game GAME         open a word game's developer screen: GAME01..GAME07 or MOLE\n"
    "  --book L1..L4           the developer screen's book, with --dev-game and --unit\n"
    "  --unit N                the developer screen's unit, 1..10, with --dev-game and --book\n"
    "  --tool crossword        open the crossword layout tool\n"
    "  --android-permission A  act as on Android, the permission answered A: granted|allow|deny|never\n"
    "  --offer-download BOOK   book L1..L4 starts as not stored: its tile's tap asks to download it\n"
    "\n"
    "The settings file is JSON with the content server's address and pinned key, as in\n"
    "{\"serverUrl\": \"https://HOST/00_eltapp/Quillory/\", \"serverKey\": \"HEX\"}.\n"
    "Without --settings it is $XDG_CONFIG_HOME/tobalo/settings.json (~/.config when unset), else\n"
    "/etc/tobalo/settings.json. Without a server address and key, videos stay covered.\n"
    "Without --resources the course is looked for in ../share/tobalo beside the program, then in\n"
    "shipped-course/resources beside it (a build tree).\n";

// Every flag of the app takes a value.
constexpr std::string_view kValueFlags[] = {
    "--settings", "--server-url", "--server-key",         "--dev-game",      "--book",
    "--unit",     "--tool",       "--android-permission", "--offer-download"};

// The usage text and the error for --unit spell out the 10 themselves, so a change here has to be
// made there too.
constexpr int kMaxUnit = 10;

// Compares whole strings and minds the case: "L1" passes, "l1" and "" do not.
bool OneOf(std::string_view value, std::initializer_list<std::string_view> allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// Fills `options` from one flag and its value; returns the error text, empty when fine.
std::string ApplyValue(AppOptions& options, std::string_view flag, std::string_view value) {
    // Builds, for example, "bad value for --unit: '11' (expected a unit number 1..10)".
    auto bad = [&](std::string_view expected) {
        return std::string("bad value for ") + std::string(flag) + ": '" + std::string(value) +
               "' (expected " + std::string(expected) + ")";
    };
    // The path is stored unchecked; a missing file shows only when the settings are applied.
    if (flag == "--settings") {
        options.settingsFile = value;
    } else if (flag == "--server-url") {
        if (!IsServerUrl(value)) return bad("an https:// or http:// address");
        options.serverUrl = value;
    } else if (flag == "--server-key") {
        if (!IsHexKey(value)) return bad("hexadecimal digits");
        options.serverKey = value;
    } else if (flag == "--dev-game") {
        // Checked against the table of games once the whole line is read.
        options.devGame = value;
    } else if (flag == "--book") {
        if (!OneOf(value, {"L1", "L2", "L3", "L4"})) return bad("L1..L4");
        options.devBook = value;
    } else if (flag == "--unit") {
        // Text such as "1a" gives no number, so the optional is tested before it is read. Refusing
        // 0 keeps it free to mean "no --unit given" in CheckCombination.
        auto unit = engine::ParseWholeNumber<int>(value);
        if (!unit || *unit < 1 || *unit > kMaxUnit) return bad("a unit number 1..10");
        options.devUnit = *unit;
    } else if (flag == "--tool") {
        if (value != "crossword") return bad("crossword");
        options.tool = value;
    } else if (flag == "--offer-download") {
        if (!OneOf(value, {"L1", "L2", "L3", "L4"})) return bad("L1..L4");
        options.offerDownload = value;
    } else if (flag == "--android-permission") {
        if (!OneOf(value, {"granted", "allow", "deny", "never"})) return bad("granted, allow, deny or never");
        options.androidPermission = value;
    }
    // A flag listed in kValueFlags but without a branch above would end here as accepted and be
    // stored nowhere; keep the two in step.
    return {};
}

// One argument the platform handed on; returns the error text, empty when fine.
std::string Apply(AppOptions& options, const engine::AppArgument& argument) {
    const std::string_view flag = argument.flag;
    // Tested before the value, so an unknown flag is called unknown even when it has no value
    // either.
    if (std::find(std::begin(kValueFlags), std::end(kValueFlags), flag) == std::end(kValueFlags))
        return (flag.starts_with("-") ? "unknown option: " : "unexpected argument: ") + std::string(flag);
    if (!argument.value) return "missing value for " + std::string(flag);
    return ApplyValue(options, flag, *argument.value);
}

// Needs the options of the whole line, which makes the order of the flags irrelevant. An empty
// string or a unit of 0 stands for a flag that was not given.
std::string CheckCombination(const AppOptions& options) {
    const bool devParts = !options.devBook.empty() || options.devUnit != 0;
    if (!options.devGame.empty() && (options.devBook.empty() || options.devUnit == 0)) {
        return "--dev-game needs --book and --unit";
    }
    // One of the two is enough to be refused here, since neither means anything without a game.
    if (options.devGame.empty() && devParts) return "--book and --unit go with --dev-game";
    if (!options.devGame.empty() && !options.tool.empty()) return "--dev-game and --tool exclude each other";
    // The download question stands on the book list, which the other two cover.
    if (!options.offerDownload.empty() && (!options.devGame.empty() || !options.tool.empty()))
        return "--offer-download goes with neither --dev-game nor --tool";
    // The name is looked up last: GAME08 with book L5 is refused for the book, GAME08 with L1 for
    // the game.
    return options.devGame.empty() ? "" : CheckDevGameName(options.devGame);
}

CommandLineResult Refused(std::string error) {
    CommandLineResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

// The empty text needs its own test: its size 0 is even and all_of is true for an empty range.
bool IsHexKey(std::string_view text) {
    return !text.empty() && text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), [](char c) {
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // can hold.
        return std::isxdigit(static_cast<unsigned char>(c));
    });
}

bool IsServerUrl(std::string_view url) {
    for (std::string_view scheme : {"https://", "http://"}) {
        if (url.starts_with(scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

std::string Usage() {
    return std::string(kUsageHead) + std::string(engine::Usage()) + std::string(kAppUsage);
}

CommandLineResult ParseCommandLine(std::span<const std::string_view> args) {
    engine::OptionsResult platform = engine::ParseOptions(args);
    AppOptions options;
    // All of them stand before wherever the platform stopped.
    for (const engine::AppArgument& argument : platform.appArguments) {
        // For "--book L5 --size 0x0" this reports the book, the earlier fault, before the
        // platform's own error is looked at.
        if (std::string error = Apply(options, argument); !error.empty()) return Refused(std::move(error));
    }
    // Returns before the combination check, so "--dev-game GAME01 --version" still gives the
    // version although book and unit are missing.
    if (platform.help || platform.version) {
        CommandLineResult result;
        result.help = platform.help;
        result.version = platform.version;
        return result;
    }
    if (!platform.options) return Refused(std::move(platform.error));
    if (std::string error = CheckCombination(options); !error.empty()) return Refused(std::move(error));
    return {CommandLine{*platform.options, std::move(options)}};
}
