// The videos' word times, motion and motion check.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "course/tool/audio.h"
#include "course/tool/course_source.h"
#include "course/tool/motion.h"
#include "course/tool/process.h"
#include "course/tool/speech.h"
#include "course/tool/video.h"
#include "course/tool/video_check.h"

namespace course {
namespace fs = std::filesystem;
namespace {

// The text's double space puts its words at offsets 0, 3, 7 and 9, so an event matches a word by
// its place in the text and not by counting words.
TEST(CourseSpeech, WordStartsFollowTheWordEvents) {
    const auto words = SplitWords("I  see a yo-yo.");
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[1].offset, 3);
    EXPECT_EQ(words[3].text, "yo-yo.");
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> events;
        std::vector<double> starts;
    };
    // The sound lasts 1.0 s. The event at 12 falls inside "yo-yo.", which starts at 9, and must
    // not replace its first time. Without its event "a" lands between 0.2 and 0.6, at 0.4, and a
    // missing last word between 0.5 and the end, at 0.75. With no events the first word starts at
    // 0 and each later one halfway from the word before to the end.
    for (const auto& c : std::vector<Case>{
             {"one event a word", {{0, 0}, {3, 0.2}, {7, 0.5}, {9, 0.6}}, {0, 0.2, 0.5, 0.6}},
             {"two events in a word: its first",
              {{0, 0}, {3, 0.2}, {7, 0.5}, {9, 0.6}, {12, 0.8}},
              {0, 0.2, 0.5, 0.6}},
             {"a word without its own event: halfway", {{0, 0}, {3, 0.2}, {9, 0.6}}, {0, 0.2, 0.4, 0.6}},
             {"the last word without one: halfway to the end",
              {{0, 0}, {3, 0.2}, {7, 0.5}},
              {0, 0.2, 0.5, 0.75}},
             {"no events at all: spread over the sound", {}, {0, 0.5, 0.75, 0.875}},
         })
        EXPECT_EQ(WordStarts(words, c.events, 1.0), c.starts) << c.name;
}

// Runs the real synthesiser, so it checks order and loose bounds instead of exact times: words
// start more than 0.05 s apart, and the last one more than 0.1 s before the end.
TEST(CourseSpeech, SpeaksEachWordInOrderWithinTheSound) {
    Speech speech;
    std::string error;
    ASSERT_TRUE(Speak("I see a red cat.", false, &speech, &error)) << error;
    const double seconds = static_cast<double>(speech.samples.size()) / speech.rate;
    ASSERT_EQ(speech.wordStarts.size(), 5u);
    EXPECT_LT(speech.wordStarts.front(), 0.05);  // the lead silence is trimmed
    for (size_t i = 1; i < 5; ++i) EXPECT_GT(speech.wordStarts[i], speech.wordStarts[i - 1] + 0.05) << i;
    EXPECT_LT(speech.wordStarts.back(), seconds - 0.1);
}

// The chant's timing, as built: each slide cues its word twice, then every word of its sentence,
// in order and inside the slide.
TEST(CourseVideo, FixtureChantCuesEveryWordItSays) {
    std::vector<std::string> errors;
    auto course = LoadCourse(std::string(COURSE_SOURCE_DIR) + "/books", true, &errors);
    ASSERT_TRUE(course) << errors.size();
    const Unit& unit = course->books.front().units.front();
    const auto timing = ReadTiming(std::string(COURSE_FIXTURE_DIR) + "/work/tracks/l1/u1/chant.txt");
    // One entry for the title and one for each word, the same rule that MakeVideo checks before it
    // draws.
    ASSERT_EQ(timing.size(), unit.words.size() + 1);
    EXPECT_TRUE(timing.front().cues.empty());  // the title is silent
    for (size_t i = 0; i < unit.words.size(); ++i) {
        const auto& slide = timing[i + 1];
        const size_t parts = SplitWords(unit.words[i].word).size();
        // A one-part word with a five-word sentence needs 2 + 5 = 7 cues. The video splits cues by
        // position, so one too few or too many would light the wrong words from there on.
        EXPECT_EQ(slide.cues.size(), 2 * parts + SplitWords(unit.words[i].sentence).size())
            << unit.words[i].word;
        for (size_t c = 0; c < slide.cues.size(); ++c) {
            EXPECT_LT(slide.cues[c], slide.seconds);
            // Strictly later: two words may not share a cue.
            if (c > 0) {
                EXPECT_GT(slide.cues[c], slide.cues[c - 1]) << unit.words[i].word << " cue " << c;
            }
        }
    }
}

TEST(CourseVideo, CardEntersHopsOnItsCuesAndLeaves) {
    const std::vector<double> cues = {0.5, 1.5};
    const float seconds = 3;
    // The card comes in from the right (positive dx) and leaves to the left, nearly transparent at
    // both ends.
    const Pose first = CardPose(0, seconds, cues), last = CardPose(seconds, seconds, cues);
    EXPECT_GT(first.dx, 300);
    EXPECT_LT(first.alpha, 0.05);
    EXPECT_LT(last.dx, -300);
    EXPECT_LT(last.alpha, 0.05);
    // Just before the cue at 0.5 the card is exactly at rest height. 0.15 s after it the card is
    // up, which is a negative dy, and by 1.0 it has landed again, ready for the cue at 1.5.
    EXPECT_EQ(CardPose(0.45f, seconds, cues).dy, 0);
    EXPECT_LT(CardPose(0.65f, seconds, cues).dy, -5);  // up, just after the word starts
    EXPECT_EQ(CardPose(1.0f, seconds, cues).dy, 0);
    EXPECT_LT(CardPose(1.65f, seconds, cues).dy, -5);
    // Nothing rests: within any half second the card has moved.
    for (float t = 0; t + 0.5f <= seconds; t += 0.1f) {
        const Pose a = CardPose(t, seconds, cues), b = CardPose(t + 0.5f, seconds, cues);
        // The scale is weighted by 100 so that a change of 0.01 counts as much as one pixel of
        // movement.
        EXPECT_GT(std::abs(a.dx - b.dx) + std::abs(a.dy - b.dy) + 100 * std::abs(a.scale - b.scale), 1) << t;
    }
}

// The frames reach ffmpeg as I420 in x264's range: Y plane, then U, then V, each 2x2 block's chroma
// from its four pixels.
TEST(CourseVideo, FramesAreSentAsLimitedRangeI420) {
    struct Case {
        const char* name;
        Rgb colour;
        std::array<int, 3> yuv;
    };
    // The expected values follow from the integer formulas. Blue's Y is (25 * 255 + 128) >> 8 =
    // 25, plus 16 is 41. Its V is (-18 * 1020 + 512) >> 10 = -18, plus 128 is 110, where 1020 is
    // the sum over four pixels.
    for (const auto& c : std::vector<Case>{{"white", {255, 255, 255}, {235, 128, 128}},
                                           {"black", {0, 0, 0}, {16, 128, 128}},
                                           {"red", {255, 0, 0}, {82, 90, 240}},
                                           {"blue", {0, 0, 255}, {41, 240, 110}}}) {
        // A 4x2 frame: the left block in the colour, the right one black and white in columns.
        std::vector<uint8_t> rgba;
        for (int row = 0; row < 2; ++row)
            for (int x = 0; x < 4; ++x) {
                const Rgb p = x < 2 ? c.colour : x == 2 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
                rgba.insert(rgba.end(), {p.r, p.g, p.b, 255});
            }
        // Twelve bytes: Y in 0 to 7, U in 8 and 9, V in 10 and 11.
        std::vector<uint8_t> i420(4 * 2 * 3 / 2);
        RgbaToI420(rgba.data(), 4, 2, i420.data());
        // Bytes 0 and 5 are opposite corners of the left block, one in each row; 2 and 7 are a
        // black and a white pixel of the right block. A mix-up of rows or columns would show here.
        EXPECT_EQ(i420[0], c.yuv[0]) << c.name;
        EXPECT_EQ(i420[5], c.yuv[0]) << c.name;
        EXPECT_EQ(i420[2], 16) << c.name;
        EXPECT_EQ(i420[7], 235) << c.name;
        EXPECT_EQ(i420[8], c.yuv[1]) << c.name << ": U";
        EXPECT_EQ(i420[10], c.yuv[2]) << c.name << ": V";
        // Black and white columns sum to 510 in each channel, and the chroma weights cancel for
        // equal channels.
        EXPECT_EQ(i420[9], 128) << c.name << ": a grey block has no colour";
        EXPECT_EQ(i420[11], 128) << c.name;
    }
}

// Small videos made by ffmpeg's own sources: a still picture, a moving one, a slide show.
TEST(CourseVideo, MotionCheckFailsStillAndSlowVideos) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("course_video_check_" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* name;
        std::string source;
        bool passes;
        std::string problem;
    };
    std::vector<std::string> made;
    // The last case moves for 1 s, then repeats its final frame for 5 s. That still lasts until
    // the video ends, so it also covers a freeze that has a start but no end in the log. The third
    // case fails on its rate, which is checked before stillness.
    for (const auto& c : std::vector<Case>{
             {"moving", "testsrc2=s=160x90:r=25:d=6", true, ""},
             {"still", "color=c=pink:s=160x90:r=25:d=6", false, "still for"},
             {"four a second", "testsrc2=s=160x90:r=4:d=6", false, "4.0 pictures a second"},
             {"still for the most part",
              "testsrc2=s=160x90:r=25:d=6,trim=0:1,tpad=stop_mode=clone:stop_duration=5", false, "still for"},
         }) {
        const std::string mp4 = (dir / (std::string(c.name) + ".mp4")).string();
        std::string error;
        ASSERT_TRUE(RunTool({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", c.source,
                             "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", mp4},
                            &error))
            << error;
        VideoMotion motion;
        ASSERT_TRUE(MeasureVideo(mp4, &motion, &error)) << error;
        const std::string problem = VideoMotionProblem(motion);
        EXPECT_EQ(problem.empty(), c.passes) << c.name << ": " << problem;
        // The passing case has an empty text, which is found in any string; the check above is the
        // one that proves it has no problem.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
        made.push_back(mp4);
    }
    // The course check names each bad file, and one it cannot read.
    made.push_back((dir / "none.mp4").string());
    const auto problems = CheckVideoMotion(made);
    // Three bad videos and the missing file; the moving one must not appear.
    ASSERT_EQ(problems.size(), 4u);
    for (const char* name :
         {"still.mp4: ", "four a second.mp4: ", "still for the most part.mp4: ", "none.mp4: "})
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            // The name has to open the message, as CheckVideoMotion puts the file name and a colon
            // before the reason.
            return p.rfind(name, 0) == 0;
        })) << name;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace course
