/*
 * Turns the command line into an Options, or into the reason there is none: an error text, a
 * request for help or one for the version. ParseOptions walks the arguments from left to right,
 * sets plain switches itself and hands each flag that takes a value to Apply, which checks and
 * stores it. The first problem ends the walk; CheckCombination runs only after all flags are in,
 * so their order doesn't matter to it. A flag given twice keeps its last value.
 */
#include "engine/platform/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Written by hand and tied to nothing below: a new flag, limit or accepted word has to be changed
// here as well as in the parser.
constexpr std::string_view kUsage =
    "Usage: tobalo [OPTION]...\n"
    "A children's English course: four level books with flash cards, song, chant and story videos,\n"
    "audio tracks and word games.\n"
    "\n"
    "  --headless              run without a display or sound device, on a virtual 60 Hz clock\n"
    "  --size WxH              the screen resolution the app is given (headless: 1920x1080)\n"
    "  --data-dir DIR          keep downloads and progress in DIR (default $XDG_DATA_HOME/tobalo)\n"
    "  --resources DIR         the built course (default ../share/tobalo beside the program)\n"
    "  --settings FILE         read the content server's settings from FILE\n"
    "  --server-url URL        the content server's base address (wins over the settings file)\n"
    "  --server-key HEX        the server's pinned public key in hex (wins over the settings file)\n"
    "  --offline               act as if the internet could not be reached\n"
    "  --verbose               print every trace line to standard error\n"
    "  --script FILE           run the automation commands in FILE (- reads standard input), then exit\n"
    "  --seed N                seed every random source from N: the same seed and script, the same run\n"
    "  --dev-game GAME         open a word game's developer screen: GAME01..GAME07 or MOLE\n"
    "  --book L1..L4           the developer screen's book, with --dev-game and --unit\n"
    "  --unit N                the developer screen's unit, 1..10, with --dev-game and --book\n"
    "  --tool crossword        open the crossword layout tool\n"
    "  --android-permission A  act as on Android, the permission answered A: granted|allow|deny|never\n"
    "  --net-rate BYTES        downloads arrive at BYTES a second of the clock (virtual when headless)\n"
    "  --offer-download BOOK   book L1..L4 starts as not stored: its tile's tap asks to download it\n"
    "  -h, --help              print this help and exit\n"
    "  --version               print the version and exit\n"
    "\n"
    "The settings file is JSON with the content server's address and pinned key, as in\n"
    "{\"serverUrl\": \"https://HOST/00_eltapp/Quillory/\", \"serverKey\": \"HEX\"}.\n"
    "Without --settings it is $XDG_CONFIG_HOME/tobalo/settings.json (~/.config when unset), else\n"
    "/etc/tobalo/settings.json. Without a server address and key, videos stay covered.\n"
    "Without --resources the course is looked for in ../share/tobalo beside the program, then in\n"
    "shipped-course/resources beside it (a build tree).\n";

// Decides which flags consume the next argument. A new flag needs an entry here and a branch in
// Apply: without the entry it is refused as unknown, and without the branch its value is consumed
// and dropped with no error.
constexpr std::string_view kValueFlags[] = {"--size",
                                            "--data-dir",
                                            "--resources",
                                            "--settings",
                                            "--server-url",
                                            "--server-key",
                                            "--script",
                                            "--seed",
                                            "--dev-game",
                                            "--book",
                                            "--unit",
                                            "--tool",
                                            "--android-permission",
                                            "--net-rate",
                                            "--offer-download"};

// Largest width or height accepted, itself included: 16384 passes and 16385 is refused.
constexpr int kMaxSide = 16384;
// The error text for --unit and the usage text spell out 1..10 themselves, so they change together
// with this.
constexpr int kMaxUnit = 10;

// Takes decimal digits and nothing else. Comparing `end` with the end of the text refuses trailing
// characters, so "100k" fails although 100 was read; empty text, a sign, a leading space and a
// number too large for 64 bits fail too.
std::optional<uint64_t> ParseCount(std::string_view text) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Works like ParseCount but lets a minus sign through: "-5" gives -5, so callers check the range
// themselves.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Compares exactly, case included: "L1" is found in a list of books, "l1" is not.
bool OneOf(std::string_view value, std::initializer_list<std::string_view> allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// Fills `options` from one flag; returns the error text, empty when fine.
std::string Apply(Options& options, std::string_view flag, std::string_view value) {
    // Builds the one form shared by these errors, for example: bad value for --unit: '11'
    // (expected a unit number 1..10).
    auto bad = [&](std::string_view expected) {
        return std::string("bad value for ") + std::string(flag) + ": '" + std::string(value) +
               "' (expected " + std::string(expected) + ")";
    };
    if (flag == "--size") {
        // Splits at the first 'x': "640x480" gives 640 and 480. In "1x2x3" the second part is
        // "2x3", which ParseInt refuses, and without an 'x' both parts stay empty.
        const size_t x = value.find('x');
        auto w = x == std::string_view::npos ? std::nullopt : ParseInt(value.substr(0, x));
        auto h = x == std::string_view::npos ? std::nullopt : ParseInt(value.substr(x + 1));
        if (!w || !h || *w <= 0 || *h <= 0 || *w > kMaxSide || *h > kMaxSide)
            return bad("WxH, e.g. 1920x1080");
        options.width = *w;
        options.height = *h;
    } else if (flag == "--data-dir") {
        // Assigning to the string copies the text, so the Options doesn't depend on the argument's
        // memory.
        options.dataDir = value;
    } else if (flag == "--resources") {
        options.resourcesDir = value;
    } else if (flag == "--settings") {
        options.settingsFile = value;
    } else if (flag == "--server-url") {
        if (!IsServerUrl(value)) return bad("an https:// or http:// address");
        options.serverUrl = value;
    } else if (flag == "--server-key") {
        if (!IsHexKey(value)) return bad("hexadecimal digits");
        options.serverKey = value;
    } else if (flag == "--script") {
        options.script = value;
    } else if (flag == "--seed") {
        // Zero is a valid seed: the field is optional, so a given 0 differs from no seed at all.
        uint64_t seed = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (error != std::errc() || end != value.data() + value.size())
            return bad("a whole number 0 or more");
        options.seed = seed;
    } else if (flag == "--dev-game") {
        // The app knows its games and checks the name.
        options.devGame = value;
    } else if (flag == "--book") {
        if (!OneOf(value, {"L1", "L2", "L3", "L4"})) return bad("L1..L4");
        options.devBook = value;
    } else if (flag == "--unit") {
        auto unit = ParseInt(value);
        // Starting at 1 keeps 0 free, which CheckCombination reads as no unit given.
        if (!unit || *unit < 1 || *unit > kMaxUnit) return bad("a unit number 1..10");
        options.devUnit = *unit;
    } else if (flag == "--tool") {
        if (value != "crossword") return bad("crossword");
        options.tool = value;
    } else if (flag == "--net-rate") {
        auto rate = ParseCount(value);
        // Zero is refused because a stored rate of 0 means no limit.
        if (!rate || *rate == 0) return bad("a number of bytes per second above 0");
        options.netRate = *rate;
    } else if (flag == "--offer-download") {
        if (!OneOf(value, {"L1", "L2", "L3", "L4"})) return bad("L1..L4");
        options.offerDownload = value;
    } else if (flag == "--android-permission") {
        if (!OneOf(value, {"granted", "allow", "deny", "never"})) return bad("granted, allow, deny or never");
        options.androidPermission = value;
    }
    return {};
}

// Checks rules between flags that Apply can't see one at a time; returns the first broken one as
// text, empty when fine. An empty string or unit 0 counts as not given.
std::string CheckCombination(const Options& options) {
    // True if either part is given. With --dev-game both are needed; without it a single one is
    // already too many, so "--unit 3" alone is refused.
    const bool devParts = !options.devBook.empty() || options.devUnit != 0;
    if (!options.devGame.empty() && (options.devBook.empty() || options.devUnit == 0)) {
        return "--dev-game needs --book and --unit";
    }
    if (options.devGame.empty() && devParts) return "--book and --unit go with --dev-game";
    if (!options.devGame.empty() && !options.tool.empty()) return "--dev-game and --tool exclude each other";
    // The download question stands on the book list, which the other two cover.
    if (!options.offerDownload.empty() && (!options.devGame.empty() || !options.tool.empty()))
        return "--offer-download goes with neither --dev-game nor --tool";
    return {};
}

}  // namespace

bool IsHexKey(std::string_view text) {
    // The test for empty text is needed because all_of is true for an empty range. Two digits make
    // a byte, hence the even length. The cast matters as isxdigit is undefined for negative char
    // values.
    return !text.empty() && text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c));
    });
}

bool IsServerUrl(std::string_view url) {
    for (std::string_view scheme : {"https://", "http://"}) {
        if (url.starts_with(scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

std::string_view Usage() {
    return kUsage;
}

// Returns either options or a reason to stop, never both; on an error the partly filled options
// are dropped.
OptionsResult ParseOptions(std::span<const std::string_view> args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        // Answers as soon as it is reached: "--help --bogus" gives help, while "--bogus --help"
        // has already failed at the first argument.
        if (flag == "--help" || flag == "-h") return {std::nullopt, {}, true};
        if (flag == "--version") return {std::nullopt, {}, false, true};
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--offline") {
            options.offline = true;
        } else if (flag == "--verbose") {
            options.verbose = true;
        } else if (std::find(std::begin(kValueFlags), std::end(kValueFlags), flag) == std::end(kValueFlags)) {
            // The leading dash only picks the wording: "-x" is an unknown option, "foo" an
            // unexpected argument.
            return {
                std::nullopt,
                (flag.starts_with("-") ? "unknown option: " : "unexpected argument: ") + std::string(flag),
                false};
        } else if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
            // A next argument that begins with two dashes is taken for another flag, so no value
            // can begin that way. A single dash may: "--script -" works, and "--unit -3" gets as
            // far as the range check.
            return {std::nullopt, "missing value for " + std::string(flag), false};
        } else if (std::string error = Apply(options, flag, args[++i]); !error.empty()) {
            // The call to Apply has already moved `i` onto the value, so when there is no error
            // the loop's own step goes on to the next flag.
            return {std::nullopt, error, false};
        }
    }
    if (std::string error = CheckCombination(options); !error.empty()) return {std::nullopt, error, false};
    return {options, {}, false};
}

OptionsResult ParseOptions(int argc, char** argv) {
    // Skips the program's name; with argc 0 nothing is skipped and the range is empty. The views
    // point into argv, which only has to last until the call returns, since Options keeps copies.
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return ParseOptions(args);
}

}  // namespace engine
