// The command line:
//   tobalo [--headless] [--size WxH] [--data-dir DIR] [--resources DIR] [--settings FILE]
//          [--server-url URL] [--server-key HEX] [--offline] [--verbose] [--script FILE|-]
//          [--seed N] [--dev-game GAME01..GAME07|MOLE --book L1..L4 --unit N] [--tool crossword]
//          [--android-permission granted|allow|deny|never] [--net-rate BYTES_PER_SECOND]
//          [--offer-download L1..L4]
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
    std::string settingsFile;
    std::string serverUrl;  // from the settings file unless given here
    std::string serverKey;  // hex of the pinned public key (SubjectPublicKeyInfo DER)
    bool offline = false;
    bool verbose = false;
    std::string script;            // a file, or "-": commands from standard input as they arrive
    std::optional<uint64_t> seed;  // seeds every random source of the app
    std::string devGame;           // a developer screen's name, checked by the app
    std::string devBook;           // L1..L4
    int devUnit = 0;
    std::string tool;               // crossword
    std::string androidPermission;  // granted, allow, deny or never; empty: not acting as Android
    uint64_t netRate = 0;           // bytes per second of a simulated link; 0: as fast as they come
    std::string offerDownload;      // L1..L4: that book's tile starts as not stored
};

struct OptionsResult {
    std::optional<Options> options;
    std::string error;     // why the command line was refused (exit code 2)
    bool help = false;     // --help: print Usage() and exit 0
    bool version = false;  // --version: print the version and exit 0
};

// Where the settings file is looked for, in order: the --settings file alone when given, else
// $XDG_CONFIG_HOME/tobalo/settings.json (~/.config when unset), then /etc/tobalo/settings.json.
std::vector<std::string> SettingsFileCandidates(const Options& options);
// Reads the first existing candidate (the --settings file must exist):
// {"serverUrl": "...", "serverKey": "HEX"}; flags given on the command line win. Returns the error
// text, empty when fine (also when no candidate exists).
std::string ApplySettingsFile(Options& options, std::span<const std::string> candidates);
std::string ApplySettingsFile(Options& options);  // over SettingsFileCandidates(options)

OptionsResult ParseOptions(std::span<const std::string_view> args);
OptionsResult ParseOptions(int argc, char** argv);
std::string_view Usage();

bool IsServerUrl(std::string_view url);  // http:// or https:// and something after it
bool IsHexKey(std::string_view text);    // an even number of hexadecimal digits

}  // namespace engine
