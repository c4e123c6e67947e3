// The platform's flags:
//   [--headless] [--size WxH] [--data-dir DIR] [--resources DIR] [--offline] [--verbose]
//   [--script FILE|-] [--seed N] [--net-rate BYTES_PER_SECOND] [-h|--help] [--version]
// Every other argument is the app's: the engine hands it on, in order, for the app to parse.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Options {
    bool headless = false;
    int width = 0;  // --size; 0 when the display decides
    int height = 0;
    std::string dataDir;
    std::string resourcesDir;
    bool offline = false;
    bool verbose = false;
    std::string script;            // a file, or "-": commands from standard input as they arrive
    std::optional<uint64_t> seed;  // seeds every random source of the app
    uint64_t netRate = 0;          // bytes per second of a simulated link; 0: as fast as they come
};

// An argument the engine does not serve, with the one after it unless that starts with "--": a
// flag's value is always the next argument. A flag of the app that takes none, a stray word or a
// flag nobody knows is the app's to refuse.
struct AppArgument {
    std::string_view flag;
    std::optional<std::string_view> value;

    bool operator==(const AppArgument&) const = default;
};

struct OptionsResult {
    std::optional<Options> options;
    // The app's arguments, in order. Parsing stops at a refusal, --help or --version: these are
    // then the ones before it, whose own faults come first.
    std::vector<AppArgument> appArguments;
    std::string error;     // why the command line was refused (exit code 2)
    bool help = false;     // --help: print the usage and exit 0
    bool version = false;  // --version: print the version and exit 0
};

OptionsResult ParseOptions(std::span<const std::string_view> args);
// The platform's flags, one a line, for the app's --help.
std::string_view Usage();

}  // namespace engine
