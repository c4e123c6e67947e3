#include "engine/platform/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {
namespace {

OptionsResult Parse(std::vector<std::string_view> args) {
    return ParseOptions(args);
}

TEST(OptionsTest, EveryFlagLandsInItsField) {
    OptionsResult result = Parse({"--headless",
                                  "--size",
                                  "2048x1536",
                                  "--data-dir",
                                  "/d",
                                  "--resources",
                                  "/r",
                                  "--settings",
                                  "s.json",
                                  "--server-url",
                                  "https://127.0.0.1:8443/00_eltapp/Quillory",
                                  "--server-key",
                                  "30820122AB",
                                  "--offline",
                                  "--verbose",
                                  "--script",
                                  "a.txt",
                                  "--seed",
                                  "18446744073709551615",
                                  "--dev-game",
                                  "GAME07",
                                  "--book",
                                  "L3",
                                  "--unit",
                                  "10",
                                  "--android-permission",
                                  "never",
                                  "--net-rate",
                                  "250000"});
    ASSERT_TRUE(result.options) << result.error;
    const Options& o = *result.options;
    EXPECT_TRUE(o.headless && o.offline && o.verbose);
    EXPECT_EQ(o.width, 2048);
    EXPECT_EQ(o.height, 1536);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.resourcesDir, "/r");
    EXPECT_EQ(o.settingsFile, "s.json");
    EXPECT_EQ(o.serverUrl, "https://127.0.0.1:8443/00_eltapp/Quillory");
    EXPECT_EQ(o.serverKey, "30820122AB");
    EXPECT_EQ(o.script, "a.txt");
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_EQ(o.devGame, "GAME07");
    EXPECT_EQ(o.devBook, "L3");
    EXPECT_EQ(o.devUnit, 10);
    EXPECT_EQ(o.androidPermission, "never");
    EXPECT_EQ(o.netRate, 250000u);

    OptionsResult none = Parse({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->headless);
    EXPECT_EQ(none.options->width, 0);
    EXPECT_FALSE(none.options->seed);
    EXPECT_EQ(Parse({"--script", "-"}).options->script, "-");  // standard input
    EXPECT_TRUE(Parse({"--tool", "crossword"}).options);
    EXPECT_TRUE(Parse({"--dev-game", "MOLE", "--book", "L1", "--unit", "1"}).options);
    EXPECT_TRUE(Parse({"--help"}).help);
}

TEST(OptionsTest, BadCommandLinesSayWhy) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option: --fullscreen"},
        {{"stray"}, "unexpected argument: stray"},
        {{"--size"}, "missing value for --size"},
        {{"--script", "--headless"}, "missing value for --script"},
        {{"--size", "1920"}, "bad value for --size: '1920'"},
        {{"--size", "0x1080"}, "bad value for --size"},
        {{"--size", "1920x-1"}, "bad value for --size"},
        {{"--size", "1920x1080x3"}, "bad value for --size"},
        {{"--server-url", "ftp://host"}, "bad value for --server-url"},
        {{"--server-key", "XYZ1"}, "bad value for --server-key"},
        {{"--server-key", "ABC"}, "bad value for --server-key"},
        {{"--dev-game", "GAME01", "--book", "L5", "--unit", "1"}, "bad value for --book"},
        {{"--dev-game", "GAME01", "--book", "L1", "--unit", "11"}, "bad value for --unit"},
        {{"--dev-game", "GAME01", "--book", "L1", "--unit", "1a"}, "bad value for --unit"},
        {{"--dev-game", "GAME01", "--book", "L1"}, "--dev-game needs --book and --unit"},
        {{"--book", "L1", "--unit", "2"}, "--book and --unit go with --dev-game"},
        {{"--tool", "paint"}, "bad value for --tool"},
        {{"--seed", "-3"}, "bad value for --seed"},
        {{"--seed", "12x"}, "bad value for --seed"},
        {{"--android-permission", "maybe"}, "bad value for --android-permission"},
        {{"--net-rate", "0"}, "bad value for --net-rate"},
        {{"--net-rate", "-5"}, "bad value for --net-rate"},
        {{"--net-rate", "fast"}, "bad value for --net-rate"},
    };
    for (const Case& c : cases) {
        OptionsResult result = Parse(c.args);
        EXPECT_FALSE(result.options) << c.error;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}

class SettingsFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& text) {
        const auto path = std::filesystem::path(::testing::TempDir()) / "tobalo_settings.json";
        std::ofstream(path) << text;
        return path.string();
    }
};

TEST_F(SettingsFileTest, FileFillsWhatTheFlagsLeaveOpen) {
    Options options;
    options.settingsFile =
        Write(R"({"serverUrl": "https://127.0.0.1:9443/00_eltapp/Quillory", "serverKey": "ab01"})");
    EXPECT_EQ(ApplySettingsFile(options), "");
    EXPECT_EQ(options.serverUrl, "https://127.0.0.1:9443/00_eltapp/Quillory");
    EXPECT_EQ(options.serverKey, "ab01");

    options.serverUrl = "https://flag.example/00_eltapp/Quillory";
    options.serverKey = "";
    EXPECT_EQ(ApplySettingsFile(options), "");
    EXPECT_EQ(options.serverUrl, "https://flag.example/00_eltapp/Quillory");  // the flag wins
    EXPECT_EQ(options.serverKey, "ab01");
}

TEST_F(SettingsFileTest, BrokenFilesAreRefusedWithTheirName) {
    for (const char* text : {"{not json", "[1, 2]", R"({"serverUrl": 5})", R"({"serverKey": "zz"})"}) {
        Options options;
        options.settingsFile = Write(text);
        const std::string error = ApplySettingsFile(options);
        EXPECT_NE(error.find("tobalo_settings.json"), std::string::npos) << text << ": " << error;
        EXPECT_EQ(options.serverUrl, "");
    }
    Options missing;
    missing.settingsFile = "/no/such/settings.json";
    EXPECT_NE(ApplySettingsFile(missing), "");
}

}  // namespace
}  // namespace engine
