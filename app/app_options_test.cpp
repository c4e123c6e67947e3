/*
 * Checks command line parsing and the settings lookup through their public functions, using
 * literal arguments and small files in the test temp folder. The refusal tests search for a piece
 * of the error text, so the words around that piece may change freely. The settings tests name
 * their file or pass their own candidate list, which keeps the machine's real settings out of the
 * result. Where environment variables matter, a guard sets them and restores them at the end of
 * its scope.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Takes a vector so that tests can pass a braced list; the parser gets a span over it, valid for
// the length of the call.
CommandLineResult Parse(std::vector<std::string_view> args) {
    return ParseCommandLine(args);
}

// Puts all flags that can stand together on one line, platform and app flags mixed, to show that
// neither side swallows the other's values.
TEST(CommandLineTest, EveryFlagLandsInItsField) {
    CommandLineResult result = Parse({"--headless",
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
    // Apart: it goes with neither --dev-game nor --tool.
    EXPECT_EQ(Parse({"--offer-download", "L2"}).commandLine->app.offerDownload, "L2");
    // An assertion, not an expectation: the lines below dereference the optional. The parser's
    // error is printed as the reason.
    ASSERT_TRUE(result.commandLine) << result.error;
    const engine::Options& p = result.commandLine->platform;
    EXPECT_TRUE(p.headless && p.offline && p.verbose);
    EXPECT_EQ(p.width, 2048);
    EXPECT_EQ(p.height, 1536);
    EXPECT_EQ(p.dataDir, "/d");
    EXPECT_EQ(p.resourcesDir, "/r");
    EXPECT_EQ(p.script, "a.txt");
    // This is 2^64 - 1, the largest unsigned 64-bit value; parsing through a signed or narrower
    // type would lose it.
    EXPECT_EQ(p.seed, 18446744073709551615u);
    EXPECT_EQ(p.netRate, 250000u);
    const AppOptions& o = result.commandLine->app;
    EXPECT_EQ(o.settingsFile, "s.json");
    EXPECT_EQ(o.serverUrl, "https://127.0.0.1:8443/00_eltapp/Quillory");
    // The key is kept exactly as typed, upper case included; parsing checks the digits but does
    // not decode them.
    EXPECT_EQ(o.serverKey, "30820122AB");
    EXPECT_EQ(o.devGame, "GAME07");
    EXPECT_EQ(o.devBook, "L3");
    EXPECT_EQ(o.devUnit, 10);
    EXPECT_EQ(o.androidPermission, "never");

    // An empty line is valid: no flag is required, and the combination rules have nothing to
    // object to.
    CommandLineResult none = Parse({});
    ASSERT_TRUE(none.commandLine);
    EXPECT_FALSE(none.commandLine->platform.headless);
    EXPECT_EQ(none.commandLine->app.devGame, "");
    EXPECT_EQ(Parse({"--tool", "crossword"}).commandLine->app.tool, "crossword");
    // With unit 1 here and unit 10 above, both ends of the allowed range are covered.
    EXPECT_TRUE(Parse({"--dev-game", "MOLE", "--book", "L1", "--unit", "1"}).commandLine);
    EXPECT_TRUE(Parse({"--help"}).help);
    // The game lacks its book and unit, yet --version wins because it returns before combinations
    // are checked. The result then holds neither a command line nor an error.
    CommandLineResult version = Parse({"--dev-game", "GAME01", "--version"});
    EXPECT_TRUE(version.version);
    EXPECT_FALSE(version.commandLine);
    EXPECT_EQ(version.error, "");
}

// The list of flags is kept by hand, so a new flag is covered only once it is added here as well.
TEST(CommandLineTest, HelpExplainsEveryFlag) {
    const std::string usage(Usage());
    for (std::string_view flag : {"--headless", "--size",           "--data-dir",   "--resources",
                                  "--settings", "--server-url",     "--server-key", "--offline",
                                  "--verbose",  "--script",         "--seed",       "--dev-game",
                                  "--book",     "--unit",           "--tool",       "--android-permission",
                                  "--net-rate", "--offer-download", "--help",       "--version"}) {
        // A line of its own that starts with the flag and goes on to say what it does.
        const std::string line = "  " + std::string(flag) + " ";
        // The help flag shares its line with the short form -h, so its line starts differently
        // from the others.
        const size_t at = usage.find(flag == "--help" ? "  -h, --help " : line);
        ASSERT_NE(at, std::string::npos) << flag;
        // Cuts out the one line, from its indent up to the line break, so that text on the
        // following lines cannot count for this flag.
        const std::string rest = usage.substr(at, usage.find('\n', at) - at);
        // The longest flag, --android-permission, takes 23 characters with its indent and the
        // space after it, so more than 30 means that some explanation follows.
        EXPECT_GT(rest.size(), 30u) << rest;
    }
}

// The platform's faults and the app's, each in its place on the line: the first one refuses it.
TEST(CommandLineTest, BadCommandLinesSayWhy) {
    // The error is a fragment that must occur in the message, not the whole message.
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    // Many rows sit just past the edge of one rule: "ABC" is hex but odd in length, "XYZ1" is even
    // but not hex, unit 11 is one too many. Rows with two faults fix which one is reported. After
    // --book, --headless is not taken as its value but -h is, so that row complains about the
    // value instead of showing help.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option: --fullscreen"},
        {{"stray"}, "unexpected argument: stray"},
        {{"--size", "1920"}, "bad value for --size: '1920'"},
        {{"--server-url", "ftp://host"}, "bad value for --server-url"},
        {{"--server-key", "XYZ1"}, "bad value for --server-key"},
        {{"--server-key", "ABC"}, "bad value for --server-key"},
        {{"--dev-game", "GAME01", "--book", "L5", "--unit", "1"}, "bad value for --book"},
        {{"--dev-game", "GAME01", "--book", "L1", "--unit", "11"}, "bad value for --unit"},
        {{"--dev-game", "GAME01", "--book", "L1", "--unit", "1a"}, "bad value for --unit"},
        {{"--dev-game", "GAME01", "--book", "L1"}, "--dev-game needs --book and --unit"},
        {{"--book", "L1", "--unit", "2"}, "--book and --unit go with --dev-game"},
        {{"--tool", "paint"}, "bad value for --tool"},
        {{"--android-permission", "maybe"}, "bad value for --android-permission"},
        {{"--net-rate", "0"}, "bad value for --net-rate"},
        {{"--offer-download", "L0"}, "bad value for --offer-download"},
        {{"--offer-download", "L2", "--tool", "crossword"}, "--offer-download goes with neither"},
        {{"--offer-download", "L2", "--dev-game", "GAME01", "--book", "L1", "--unit", "1"},
         "--offer-download goes with neither"},
        {{"--dev-game", "GAME08", "--book", "L1", "--unit", "1"}, "bad value for --dev-game: 'GAME08'"},
        {{"--dev-game", "GAME08", "--book", "L5", "--unit", "1"}, "bad value for --book"},
        // A value is the very next argument, whatever stands between.
        {{"--book", "--headless", "L1"}, "missing value for --book"},
        {{"--book", "--offline", "-x"}, "missing value for --book"},
        {{"--book", "-h"}, "bad value for --book: '-h'"},
        {{"--fullscreen", "-h"}, "unknown option: --fullscreen"},
        {{"--headless", "stray", "--size", "9"}, "unexpected argument: stray"},
        {{"--book", "L5", "--size", "0x0"}, "bad value for --book"},
        {{"--size", "0x0", "--book", "L5"}, "bad value for --size"},
        // A fault before --help or --version still refuses the line; what follows them counts for nothing.
        {{"--book", "L5", "--help"}, "bad value for --book"},
        {{"--fullscreen", "--version"}, "unknown option: --fullscreen"},
        {{"--size", "0x0", "--help"}, "bad value for --size"},
    };
    for (const Case& c : cases) {
        CommandLineResult result = Parse(c.args);
        // A refused line may set none of the three outcomes; a caller could otherwise act on it in
        // spite of the error.
        EXPECT_FALSE(result.commandLine || result.help || result.version) << c.error;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.error << ": " << result.error;
    }
    // The mirror image of the last rows: once --help or --version has been read, a fault behind it
    // no longer matters.
    EXPECT_TRUE(Parse({"--help", "--book", "L5"}).help);
    EXPECT_TRUE(Parse({"--version", "--fullscreen"}).version);
}

class SettingsFileTest : public ::testing::Test {
protected:
    // A folder of the test's own: CTest runs the tests of this fixture side by side.
    std::string Write(const std::string& text) {
        const auto folder = std::filesystem::path(::testing::TempDir()) /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
        // The fixed file name is what the test of broken files looks for in the error text.
        const auto path = folder / "tobalo_settings.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anyone reads the path. A second call in the same test overwrites the first text.
        std::ofstream(path) << text;
        return path.string();
    }
};

// Applies the same file twice: first with both fields open, then with the address already set as a
// flag would set it.
TEST_F(SettingsFileTest, FileFillsWhatTheFlagsLeaveOpen) {
    AppOptions options;
    options.settingsFile =
        Write(R"({"serverUrl": "https://127.0.0.1:9443/00_eltapp/Quillory", "serverKey": "ab01"})");
    EXPECT_EQ(ApplySettingsFile(options), "");
    EXPECT_EQ(options.serverUrl, "https://127.0.0.1:9443/00_eltapp/Quillory");
    EXPECT_EQ(options.serverKey, "ab01");

    options.serverUrl = "https://flag.example/00_eltapp/Quillory";
    // Emptied again so the second pass has to refill it: an empty field counts as open, a filled
    // one as given by a flag.
    options.serverKey = "";
    EXPECT_EQ(ApplySettingsFile(options), "");
    EXPECT_EQ(options.serverUrl, "https://flag.example/00_eltapp/Quillory");  // the flag wins
    EXPECT_EQ(options.serverKey, "ab01");
}

TEST_F(SettingsFileTest, BrokenFilesAreRefusedWithTheirName) {
    // Four ways to be broken: no JSON at all, JSON that is not an object, a number where a string
    // belongs, and a key that is not hex.
    for (const char* text : {"{not json", "[1, 2]", R"({"serverUrl": 5})", R"({"serverKey": "zz"})"}) {
        AppOptions options;
        options.settingsFile = Write(text);
        const std::string error = ApplySettingsFile(options);
        EXPECT_NE(error.find("tobalo_settings.json"), std::string::npos) << text << ": " << error;
        // None of the texts holds a usable address, so nothing may have been stored along the way.
        EXPECT_EQ(options.serverUrl, "");
    }
    // A file named by the user has to exist, whereas the default places may all be missing without
    // an error.
    AppOptions missing;
    missing.settingsFile = "/no/such/settings.json";
    EXPECT_NE(ApplySettingsFile(missing), "");
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable. Only the pointer to the name is kept, so the name has to
    // outlive the guard, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the text that getenv points to.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    // Empty when the variable did not exist, which differs from existing with an empty value; the
    // destructor unsets it in the first case and sets it to "" in the second.
    std::optional<std::string> old_;
};

TEST(SettingsPlacesTest, UserFileThenSystemFileUnlessOneIsNamed) {
    // Fixes the home folder so that the expected paths do not depend on who runs the test.
    ScopedEnv home("HOME", "/home/kid");
    {
        // The inner block ends this guard before the loop below sets the same variable again.
        ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(SettingsFileCandidates({}),
                  (std::vector<std::string>{"/cfg/tobalo/settings.json", "/etc/tobalo/settings.json"}));
    }
    // A missing, an empty and a relative value all lead to the folder under HOME. The cast gives
    // the list one element type, since a bare nullptr has a type of its own.
    for (const char* unset : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
        ScopedEnv config("XDG_CONFIG_HOME", unset);
        EXPECT_EQ(SettingsFileCandidates({}),
                  (std::vector<std::string>{"/home/kid/.config/tobalo/settings.json",
                                            "/etc/tobalo/settings.json"}));
    }
    AppOptions named;
    named.settingsFile = "mine.json";
    // The named file replaces both default places instead of being put in front of them.
    EXPECT_EQ(SettingsFileCandidates(named), std::vector<std::string>{"mine.json"});
}

TEST(SettingsPlacesTest, FirstExistingPlaceWinsAndNoneIsFine) {
    // Files of its own: the tests of this fixture run in parallel processes.
    const std::string system = ::testing::TempDir() + "/tobalo_system_settings.json";
    std::ofstream(system) << R"({"serverUrl": "https://system.example/00_eltapp/Quillory/"})";
    const std::string missing = ::testing::TempDir() + "/no_such_user_settings.json";

    AppOptions options;
    // The first place does not exist and is passed over without an error; the second one is read.
    const std::vector<std::string> userMissing{missing, system};
    EXPECT_EQ(ApplySettingsFile(options, userMissing), "");
    EXPECT_EQ(options.serverUrl, "https://system.example/00_eltapp/Quillory/");

    // A user's file replaces the system's whole: its missing key is not taken from the other.
    const auto user = std::filesystem::path(::testing::TempDir()) / "tobalo_user_settings.json";
    std::ofstream(user) << R"({"serverKey": "CAFE"})";
    AppOptions fromUser;
    // Both files exist here, so the order of the list decides and only the user's file counts.
    const std::vector<std::string> both{user.string(), system};
    EXPECT_EQ(ApplySettingsFile(fromUser, both), "");
    EXPECT_EQ(fromUser.serverKey, "CAFE");
    EXPECT_EQ(fromUser.serverUrl, "");

    AppOptions none;
    const std::vector<std::string> nowhere{missing};
    // With no file anywhere the options stay as they were, and the empty text reports success.
    EXPECT_EQ(ApplySettingsFile(none, nowhere), "");
    EXPECT_EQ(none.serverUrl, "");
}

}  // namespace
