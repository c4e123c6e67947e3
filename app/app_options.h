// tobalo's command line: the platform's flags (engine::Options) and the app's own:
//   [--settings FILE] [--server-url URL] [--server-key HEX]
//   [--dev-game GAME01..GAME07|MOLE --book L1..L4 --unit N] [--tool crossword]
//   [--android-permission granted|allow|deny|never] [--offer-download L1..L4]
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/options.h"

struct AppOptions {
    std::string settingsFile;
    std::string serverUrl;  // from the settings file unless given here
    std::string serverKey;  // hex of the pinned public key (SubjectPublicKeyInfo DER)
    std::string devGame;    // a developer screen's name (the table of word games has them)
    std::string devBook;    // L1..L4
    int devUnit = 0;
    std::string tool;               // crossword
    std::string androidPermission;  // granted, allow, deny or never; empty: not acting as Android
    std::string offerDownload;      // L1..L4: that book's tile starts as not stored
};

struct CommandLine {
    engine::Options platform;
    AppOptions app;
};

struct CommandLineResult {
    std::optional<CommandLine> commandLine;
    std::string error;     // why the command line was refused (exit code 2)
    bool help = false;     // --help: print Usage() and exit 0
    bool version = false;  // --version: print the version and exit 0
};

// The first fault of the command line, in order, refuses it; --help and --version before any fault
// win over what follows them.
CommandLineResult ParseCommandLine(std::span<const std::string_view> args);
// The whole --help: the platform's flags, then the app's.
std::string Usage();

// Where the settings file is looked for, in order: the --settings file alone when given, else
// $XDG_CONFIG_HOME/tobalo/settings.json (~/.config when unset), then /etc/tobalo/settings.json.
std::vector<std::string> SettingsFileCandidates(const AppOptions& options);
// Reads the first existing candidate (the --settings file must exist):
// {"serverUrl": "...", "serverKey": "HEX"}; flags given on the command line win. Returns the error
// text, empty when fine (also when no candidate exists).
std::string ApplySettingsFile(AppOptions& options, std::span<const std::string> candidates);
std::string ApplySettingsFile(AppOptions& options);  // over SettingsFileCandidates(options)

bool IsServerUrl(std::string_view url);  // http:// or https:// and something after it
bool IsHexKey(std::string_view text);    // an even number of hexadecimal digits
