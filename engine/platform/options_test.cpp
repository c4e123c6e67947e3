/*
 * Runs ParseOptions on literal command lines and checks the parsed options, the arguments left for
 * the app, the refusal text and the help and version marks. A good line fills options; a stop at
 * --help, --version or a bad value leaves it empty, and the other fields tell which stop it was.
 * The tests share no state, so their order does not matter.
 */
#include "engine/platform/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The vector lets a test pass a braced list, which does not convert to a span. It is gone on
// return, but the views in the result point at characters of string literals, which live on.
OptionsResult Parse(std::vector<std::string_view> args) {
    return ParseOptions(args);
}

TEST(OptionsTest, EveryFlagLandsInItsField) {
    OptionsResult result =
        Parse({"--headless", "--size", "2048x1536", "--data-dir", "/d", "--resources", "/r", "--offline",
               "--verbose", "--script", "a.txt", "--seed", "18446744073709551615", "--net-rate", "250000"});
    ASSERT_TRUE(result.options) << result.error;
    const Options& o = *result.options;
    EXPECT_TRUE(o.headless && o.offline && o.verbose);
    EXPECT_EQ(o.width, 2048);
    EXPECT_EQ(o.height, 1536);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.resourcesDir, "/r");
    EXPECT_EQ(o.script, "a.txt");
    // The largest uint64_t, 2^64 - 1: a seed read through a signed type would not arrive intact.
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_EQ(o.netRate, 250000u);
    EXPECT_TRUE(result.appArguments.empty());

    OptionsResult none = Parse({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->headless);
    EXPECT_EQ(none.options->width, 0);
    EXPECT_FALSE(none.options->seed);
    EXPECT_EQ(Parse({"--script", "-"}).options->script, "-");  // standard input
    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_TRUE(Parse({"-h"}).help);
    // The --headless before it was fine, yet options stays empty; the empty error tells this stop
    // from a refusal.
    OptionsResult version = Parse({"--headless", "--version"});
    EXPECT_TRUE(version.version);
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.error, "");
}

// Whatever the platform does not serve goes to the app in order, each with the argument after it
// unless that is a flag; the platform's own flags between them are taken out.
TEST(OptionsTest, OtherArgumentsGoToTheAppWithTheValueAfterThem) {
    // --quiet meets --size, so it gets no value and --size still reaches the platform with
    // 640x480. A single dash does not count as a flag here: -x becomes the value of word.
    OptionsResult result = Parse(
        {"--colour", "red", "--headless", "--quiet", "--size", "640x480", "word", "-x", "-q", "--last"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_TRUE(result.options->headless);
    EXPECT_EQ(result.options->width, 640);
    const std::vector<AppArgument> expected{{"--colour", "red"},
                                            {"--quiet", std::nullopt},
                                            {"word", "-x"},
                                            {"-q", std::nullopt},
                                            {"--last", std::nullopt}};
    EXPECT_EQ(result.appArguments, expected);

    // Stopped early, the app gets those before the stop: their faults come first.
    for (std::string_view stop : {"--help", "--version", "--size"}) {
        // --size is refused here because --later starts with two dashes and cannot be its value.
        OptionsResult stopped = Parse({"--colour", "red", stop, "--later", "1"});
        EXPECT_EQ(stopped.appArguments, (std::vector<AppArgument>{{"--colour", "red"}})) << stop;
        EXPECT_FALSE(stopped.options) << stop;
    }
}

TEST(OptionsTest, BadValuesSayWhy) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--size"}, "missing value for --size"},
        {{"--script", "--headless"}, "missing value for --script"},
        {{"--size", "1920"}, "bad value for --size: '1920'"},
        {{"--size", "0x1080"}, "bad value for --size"},
        {{"--size", "1920x-1"}, "bad value for --size"},
        {{"--size", "1920x1080x3"}, "bad value for --size"},
        {{"--size", "16385x100"}, "bad value for --size"},
        {{"--seed", "-3"}, "bad value for --seed"},
        {{"--seed", "12x"}, "bad value for --seed"},
        {{"--net-rate", "0"}, "bad value for --net-rate"},
        {{"--net-rate", "-5"}, "bad value for --net-rate"},
        {{"--net-rate", "fast"}, "bad value for --net-rate"},
    };
    for (const Case& c : cases) {
        OptionsResult result = Parse(c.args);
        EXPECT_FALSE(result.options) << c.error;
        // A substring match, so a case may give just the start of the message.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace engine
