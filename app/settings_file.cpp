/*
 * Fills in the server address and key that the command line left empty, from one JSON settings
 * file. The short ApplySettingsFile lists the places to look, the longer one picks the file, and
 * ReadSettingsFile parses and checks it before changing the options. Errors travel back as text,
 * and an empty string means success.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/app_options.h"
#include "engine/core/logger.h"

namespace {

constexpr const char* kSystemSettingsFile = "/etc/tobalo/settings.json";

// The string at `key`, checked by `valid`; empty when absent. Sets `error` when it is wrong.
std::string ReadSetting(const nlohmann::json& json, const char* key, bool (*valid)(std::string_view),
                        const std::string& file, std::string& error) {
    auto found = json.find(key);
    if (found == json.end()) return {};
    // The type is tested first because get_ref throws on a value that is not a string. A null is
    // therefore a bad value, not an absent one.
    if (!found->is_string() || !valid(found->get_ref<const std::string&>())) {
        error = file + ": bad value for \"" + key + "\"";
        return {};
    }
    return found->get<std::string>();
}

std::string ReadSettingsFile(AppOptions& options, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read the settings file " + file;
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off, so a failed parse gives a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return file + ": not a JSON object";
    std::string error;
    std::string url = ReadSetting(json, "serverUrl", IsServerUrl, file, error);
    std::string key = ReadSetting(json, "serverKey", IsHexKey, file, error);
    // Both values are checked before either is stored, so a bad file leaves the options unchanged.
    if (!error.empty()) return error;
    if (options.serverUrl.empty()) options.serverUrl = std::move(url);
    if (options.serverKey.empty()) options.serverKey = std::move(key);
    engine::Logger::Log("Settings from " + file);
    return {};
}

}  // namespace

std::vector<std::string> SettingsFileCandidates(const AppOptions& options) {
    if (!options.settingsFile.empty()) return {options.settingsFile};
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_CONFIG_HOME is passed over. With HOME=/home/me the file is
    // /home/me/.config/tobalo/settings.json; with neither variable usable, only the system file is
    // left.
    const std::filesystem::path folder = config && *config == '/' ? std::filesystem::path(config)
                                         : home && *home          ? std::filesystem::path(home) / ".config"
                                                                  : std::filesystem::path();
    std::vector<std::string> files;
    if (!folder.empty()) files.push_back((folder / "tobalo" / "settings.json").string());
    files.push_back(kSystemSettingsFile);
    return files;
}

std::string ApplySettingsFile(AppOptions& options, std::span<const std::string> candidates) {
    // A file named by --settings must be there; the default places may all be empty.
    const bool named = !options.settingsFile.empty();
    // The first file found is the only one read: a key it lacks is not looked for in the next.
    for (const std::string& file : candidates) {
        std::error_code error;
        if (named || std::filesystem::exists(file, error)) return ReadSettingsFile(options, file);
    }
    return {};
}

std::string ApplySettingsFile(AppOptions& options) {
    return ApplySettingsFile(options, SettingsFileCandidates(options));
}
