/*
 * Turns the command-line arguments into an Options value in one pass from left to right.
 * ParseOptions handles the plain switches itself and hands flags that carry a value to Apply,
 * which checks the text and stores it. Flags it does not know are collected for the app instead of
 * being refused. The pass stops at the first error, help or version request, and the parsed
 * options reach the result only when it gets to the end.
 */
#include "engine/platform/options.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/whole_number.h"

namespace engine {
namespace {

constexpr std::string_view kUsage =
    "  --headless              run without a display or sound device, on a virtual 60 Hz clock\n"
    "  --size WxH              the screen resolution the app is given (headless: 1920x1080)\n"
    "  --data-dir DIR          keep downloads and progress in DIR (default $XDG_DATA_HOME/tobalo)\n"
    "  --resources DIR         the app's built-in resources (default ../share/tobalo beside the program)\n"
    "  --offline               act as if the internet could not be reached\n"
    "  --verbose               print every trace line to standard error\n"
    "  --script FILE           run the automation commands in FILE (- reads standard input), then exit\n"
    "  --seed N                seed every random source from N: the same seed and script, the same run\n"
    "  --net-rate BYTES        downloads arrive at BYTES a second of the clock (virtual when headless)\n"
    "  -h, --help              print this help and exit\n"
    "  --version               print the version and exit\n";

// A flag needs both an entry here and a branch in Apply: without the entry it goes to the app's
// arguments, without the branch its value is accepted and dropped.
constexpr std::string_view kValueFlags[] = {"--size",   "--data-dir", "--resources",
                                            "--script", "--seed",     "--net-rate"};

constexpr int kMaxSide = 16384;

// Fills `options` from one flag; returns the error text, empty when fine.
std::string Apply(Options& options, std::string_view flag, std::string_view value) {
    auto bad = [&](std::string_view expected) {
        return std::string("bad value for ") + std::string(flag) + ": '" + std::string(value) +
               "' (expected " + std::string(expected) + ")";
    };
    if (flag == "--size") {
        // For "1920x1080" the x is at index 4, so the halves are "1920" and "1080". With no x both
        // stay empty and the check below refuses the value.
        const size_t x = value.find('x');
        auto w = x == std::string_view::npos ? std::nullopt : ParseWholeNumber<int>(value.substr(0, x));
        auto h = x == std::string_view::npos ? std::nullopt : ParseWholeNumber<int>(value.substr(x + 1));
        // Both sides are checked before either is stored, and the limit is inclusive: 16384
        // passes, 16385 does not.
        if (!w || !h || *w <= 0 || *h <= 0 || *w > kMaxSide || *h > kMaxSide)
            return bad("WxH, e.g. 1920x1080");
        options.width = *w;
        options.height = *h;
    } else if (flag == "--data-dir") {
        options.dataDir = value;
    } else if (flag == "--resources") {
        options.resourcesDir = value;
    } else if (flag == "--script") {
        options.script = value;
    } else if (flag == "--seed") {
        auto seed = ParseWholeNumber<uint64_t>(value);
        if (!seed) return bad("a whole number 0 or more");
        options.seed = *seed;
    } else if (flag == "--net-rate") {
        auto rate = ParseWholeNumber<uint64_t>(value);
        // Unlike the seed, where 0 is accepted, a rate of 0 is an error.
        if (!rate || *rate == 0) return bad("a number of bytes per second above 0");
        options.netRate = *rate;
    }
    return {};
}

}  // namespace

std::string_view Usage() {
    return kUsage;
}

OptionsResult ParseOptions(std::span<const std::string_view> args) {
    OptionsResult result;
    Options options;
    // The value a flag at `i` would take: the next argument unless that is a flag itself.
    auto valueAfter = [&](size_t i) -> std::optional<std::string_view> {
        // Only a double dash marks a flag here, so "--script -" gets its "-", while "--size
        // --offline" reports a missing value.
        if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return std::nullopt;
        return args[i + 1];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        // Arguments after this one are not read, but a bad value before it has already ended the
        // parse with an error.
        if (flag == "--help" || flag == "-h") {
            result.help = true;
            return result;
        }
        if (flag == "--version") {
            result.version = true;
            return result;
        }
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--offline") {
            options.offline = true;
        } else if (flag == "--verbose") {
            options.verbose = true;
        } else if (std::find(std::begin(kValueFlags), std::end(kValueFlags), flag) == std::end(kValueFlags)) {
            // "--level 3" is kept as one pair and the 3 is skipped; "--level --offline" is kept
            // without a value, and --offline is then parsed as usual.
            result.appArguments.push_back({flag, valueAfter(i)});
            if (result.appArguments.back().value) ++i;
        } else {
            const auto value = valueAfter(i);
            std::string error =
                value ? Apply(options, flag, *value) : "missing value for " + std::string(flag);
            if (!error.empty()) {
                result.error = std::move(error);
                return result;
            }
            // Steps over the value just used, so that it is not read as a flag itself.
            ++i;
        }
    }
    result.options = options;
    return result;
}

}  // namespace engine
