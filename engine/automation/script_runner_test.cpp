/*
 * Runs scripts against a real headless application and checks exit codes, stderr, dumped JSON and
 * answer lines. SetUp starts the app with BuildScene, whose names, sizes and child order the tests
 * rely on. Run writes its text to a file, passes it to RunScript and keeps what stderr received in
 * `errors`. The app lives through a whole test, so a later run continues from the state the
 * earlier one left, but each RunScript call makes a new runner with an empty log.
 */
#include "engine/automation/script_runner.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/logger.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// A card whose class drives one button.
class CardMenu : public UINode, public ButtonDriver {
public:
    // Null until BuildScene points it at a child of this node.
    Button* button = nullptr;
    const char* ClassName() const override { return "CardMenu"; }
    const Button* DrivenButton() const override { return button; }
};

// The dump tests index children by position: under the canvas AlertPopup is 0, CardMenu0 is 1 and
// OtherPopup is 2, and under AlertPopup the label comes before the button. Add new nodes after
// these.
void BuildScene(Application& app) {
    auto* canvas = app.Root().AddChild<Canvas>("Canvas");
    auto* popup = canvas->AddChild<UINode>("AlertPopup");
    // Anchors from 0 to 1 with no size delta fill the canvas, so positions inside the popup are
    // canvas positions too.
    popup->SetAnchors({0, 0}, {1, 1});
    popup->SetSizeDelta({0, 0});
    auto* label = popup->AddChild<Text>("alertText");
    label->text = "Hello";
    auto* ok = popup->AddChild<Button>("okButton");
    ok->SetAnchors({0, 0}, {0, 0});
    // This is the button's center. With the size below it spans 300 - 100 to 300 + 100 across and
    // 200 - 60 to 200 + 60 up.
    ok->SetAnchoredPosition({300, 200});
    ok->SetSize({200, 120});
    // A click leaves two marks, one for `expect ... text` and one for `expect-log`.
    ok->AddListener([label] {
        label->text = "Tapped";
        Logger::Log("okButton clicked");
    });
    uint8_t white[4] = {255, 255, 255, 255};
    // One white pixel is enough; the name given here is what the dump reports as the sprite.
    ok->sprite = Texture::FromPixels(1, 1, white, "button_ok");
    auto* card = canvas->AddChild<CardMenu>("CardMenu0");
    card->button = card->AddChild<Button>("cardButton");
    // Disabled so that a question put to CardMenu0 has to be answered from the button it drives.
    card->button->interactable = false;
    auto* other = canvas->AddChild<UINode>("OtherPopup");
    // Shares its name with the popup's button, so a bare "okButton" is ambiguous. It stays active
    // itself and is hidden only through its parent.
    other->AddChild<Button>("okButton");
    other->SetActive(false);
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options options;
        options.headless = true;
        options.width = 960;  // half the reference size: canvas units are half pixels
        options.height = 540;
        app = std::make_unique<Application>(options);
        ASSERT_TRUE(app->Start(BuildScene));
    }
    void TearDown() override {
        app.reset();
        // Removing a folder that was never made is not an error, so tests that write no file end
        // normally too.
        std::filesystem::remove_all(dir);
    }

    // Runs `text` as a script; returns the exit code, stderr in `errors`.
    int Run(const std::string& text) {
        std::filesystem::create_directories(dir);
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before RunScript opens it.
        std::ofstream(dir / "s.txt") << text;
        ::testing::internal::CaptureStderr();
        int code = RunScript(*app, (dir / "s.txt").string());
        errors = ::testing::internal::GetCapturedStderr();
        return code;
    }

    // One folder per test and process: CTest runs them side by side, other runs may too.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tobalo_script_runner_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(getpid()));
    std::unique_ptr<Application> app;
    std::string errors;
};

// The label is read before and after the tap, so "Tapped" can only come from the listener. The log
// check has to be in the same script as the tap, because another Run would start with an empty
// log.
TEST_F(ScriptRunnerTest, TapAndExpectationsPass) {
    EXPECT_EQ(Run("expect alertText text \"Hello\"\n"
                  "expect AlertPopup/okButton visible\n"
                  "expect OtherPopup/okButton hidden\n"
                  "expect NoSuchPopup missing\n"
                  "expect AlertPopup/okButton interactable\n"
                  "expect CardMenu0 not-interactable\n"
                  "tap AlertPopup/okButton\n"
                  "expect alertText text \"Tapped\"\n"
                  "expect-log \"okButton clicked\"\n"),
              0)
        << errors;
}

TEST_F(ScriptRunnerTest, TapAtUsesReferenceCanvasUnits) {
    // The button covers 200..400 x 140..260 in canvas units whatever the screen's pixels.
    EXPECT_EQ(Run("tap-at 410 250\nexpect alertText text \"Hello\"\n"), 0) << errors;
    // The button's right edge is at 400: 410 misses by 10 units and 390 hits by 10. On this screen
    // they are pixels 205 and 195; numbers taken as pixels would miss both times.
    EXPECT_EQ(Run("tap-at 390 250\nexpect alertText text \"Tapped\"\n"), 0) << errors;
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndStopTheRun) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The cases share one app. The first has a tap on the button's center after its failing line,
    // and a later case still finds the label at "Hello", which shows that the run stopped.
    const Case cases[] = {
        {"frames 1\ntap okButton\ntap-at 300 200",
         ":2: tap okButton: okButton matches 2 nodes: Scene/Canvas/AlertPopup/okButton, "
         "Scene/Canvas/OtherPopup/okButton\n"},
        {"tap cancelButton",
         ":1: tap cancelButton: no node matches cancelButton (none is named "
         "'cancelButton')\n"},
        {"expect CardMenu0/okButton visible",
         ":1: expect CardMenu0/okButton visible: no node matches CardMenu0/okButton; nodes named "
         "'okButton': Scene/Canvas/AlertPopup/okButton, Scene/Canvas/OtherPopup/okButton\n"},
        {"tap OtherPopup/okButton",
         ":1: tap OtherPopup/okButton: Scene/Canvas/OtherPopup/okButton is hidden\n"},
        {"expect alertText text \"Bye\"", ":1: expect alertText text \"Bye\": text is \"Hello\"\n"},
        {"expect AlertPopup interactable",
         ":1: expect AlertPopup interactable: Scene/Canvas/AlertPopup (UINode) is not a button\n"},
        {"expect CardMenu0 interactable",
         ":1: expect CardMenu0 interactable: Scene/Canvas/CardMenu0 is not interactable\n"},
        {"expect AlertPopup missing",
         ":1: expect AlertPopup missing: AlertPopup is there: Scene/Canvas/AlertPopup\n"},
        {"expect-log \"never said\"",
         ":1: expect-log \"never said\": no trace or error line contains "
         "\"never said\"\n"},
        {"wait 1\nfly away", ":2: fly away: unknown command\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), 1) << c.script;
        // Compares the whole of stderr, so an extra line or a second failure would fail the test
        // as well.
        EXPECT_EQ(errors, (dir / "s.txt").string() + c.error) << c.script;
    }
}

TEST_F(ScriptRunnerTest, DumpWritesTheTree) {
    // No frame has run when the dump is written, so its geometry comes from the layout Run does
    // before each command. The screenshot then runs the first frame itself.
    ASSERT_EQ(Run("dump " + (dir / "scene.json").string() + "\nscreenshot " + (dir / "shot.png").string()), 0)
        << errors;
    nlohmann::json root = nlohmann::json::parse(std::ifstream(dir / "scene.json"));
    EXPECT_EQ(root["name"], "Scene");
    const nlohmann::json& canvas = root["children"][0];
    EXPECT_EQ(canvas["class"], "Canvas");
    const nlohmann::json& popup = canvas["children"][0];
    const nlohmann::json& text = popup["children"][0];
    EXPECT_EQ(text["text"], "Hello");
    // The braces make a JSON array holding one string, not a plain string.
    EXPECT_EQ(text["lines"], (nlohmann::json{"Hello"}));
    EXPECT_EQ(text["fits"], true);
    EXPECT_EQ(text["color"], (nlohmann::json{1.0, 1.0, 1.0, 1.0}));
    const nlohmann::json& ok = popup["children"][1];
    EXPECT_EQ(ok["class"], "Button");
    EXPECT_EQ(ok["sprite"], "button_ok");
    EXPECT_EQ(ok["interactable"], true);
    EXPECT_EQ(ok["pos"], (nlohmann::json{300.0, 200.0}));
    EXPECT_EQ(ok["size"], (nlohmann::json{200.0, 120.0}));
    // Facts that do not apply to a node are left out of its object and not written as null.
    EXPECT_FALSE(ok.contains("text"));
    EXPECT_FALSE(ok.contains("lines"));
    EXPECT_FALSE(ok.contains("fill"));
    const nlohmann::json& card = canvas["children"][1];
    EXPECT_EQ(card["class"], "CardMenu");
    EXPECT_EQ(card["interactable"], false);
    const nlohmann::json& other = canvas["children"][2];
    EXPECT_EQ(other["visible"], false);
    EXPECT_EQ(other["active"], false);
    // `active` is the node's own flag, while `visible` also takes its parents into account: this
    // button is active under an inactive popup.
    EXPECT_EQ(other["children"][0]["visible"], false);
    EXPECT_EQ(other["children"][0]["active"], true);
    EXPECT_TRUE(std::filesystem::file_size(dir / "shot.png") > 0);
}

// A node's text or name holding bytes that are not UTF-8 (a Latin-1 "é", a cut emoji) is dumped
// with U+FFFD in their place, to a file and on the answer line alike; the run goes on.
TEST_F(ScriptRunnerTest, DumpReplacesBytesThatAreNotUtf8) {
    auto* label = static_cast<Text*>(app->Root().FindChild("Canvas/AlertPopup/alertText"));
    // E9 followed by a space is not valid UTF-8, and F0 9F is the first half of a four-byte
    // sequence.
    label->text = "caf\xE9 \xF0\x9F";
    // The escape ends after FF because T is not a hex digit. The rename comes after FindChild,
    // which looked the node up by its old name.
    label->name = "alert\xFFText";
    ASSERT_EQ(Run("dump " + (dir / "scene.json").string() + "\nexpect AlertPopup/okButton visible"), 0)
        << errors;
    const nlohmann::json root = nlohmann::json::parse(std::ifstream(dir / "scene.json"));
    const nlohmann::json& text = root["children"][0]["children"][0]["children"][0];
    // The two bytes of the cut sequence become one replacement character together, not one each.
    EXPECT_EQ(text["text"], "caf\uFFFD \uFFFD");
    EXPECT_EQ(text["name"], "alert\uFFFDText");

    std::istringstream in("dump\n");
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(ScriptRunner(*app).RunInteractive(in, out), 0);
    // The same stream was just written to; C requires a reposition before it may be read.
    std::rewind(out);
    // The dump has to fit in this buffer whole: fgets would cut a longer line, and the piece would
    // not parse.
    char line[1 << 16] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    std::fclose(out);
    EXPECT_EQ(nlohmann::json::parse(line)["children"][0]["children"][0]["children"][0]["text"],
              "caf\uFFFD \uFFFD");
}

// Commands from a pipe: one answer line each, a dump on one line before its "ok", the first
// error ends the run and nothing after it runs.
TEST_F(ScriptRunnerTest, InteractiveAnswersEachCommand) {
    // Makes a new runner for each call on the same app, so what a tap changed is still there in
    // the next call.
    auto answers = [this](const std::string& input, int expectedCode) {
        std::istringstream in(input);
        std::FILE* out = std::tmpfile();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ScriptRunner(*app).RunInteractive(in, out), expectedCode) << input;
        errors = ::testing::internal::GetCapturedStderr();
        std::rewind(out);
        std::vector<std::string> lines;
        char buffer[1 << 16];
        while (std::fgets(buffer, sizeof buffer, out)) lines.emplace_back(buffer);
        std::fclose(out);
        return lines;
    };
    auto lines =
        answers("dump\n# thinking\n\ntap AlertPopup/okButton\nexpect alertText text \"Tapped\"\n", 0);
    // Three commands give four lines, the dump's own line and three times "ok". The comment and
    // the blank line add none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "Scene");
    EXPECT_EQ(lines[1], "ok\n");
    EXPECT_EQ(lines[3], "ok\n");

    const uint64_t before = Time::FrameCount();
    lines = answers("frames 2\nfly away\nframes 5\n", 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"ok\n", "error: fly away: unknown command\n"}));
    // The frame counter shows what the answers alone cannot: had "frames 5" run after the error,
    // it would stand at before + 7.
    EXPECT_EQ(Time::FrameCount(), before + 2);
    lines = answers("expect alertText text \"Bye\"\n", 1);
    // The label still says "Tapped" from the first call.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"error: expect alertText text \"Bye\": text is \"Tapped\"\n"}));
}

TEST(ScriptRunner, ARunnerMadeBeforeStartHearsTheStartUpTraces) {
    Options options;
    options.headless = true;
    options.width = 320;
    options.height = 180;
    Application app(options);
    // Declared after the app, so it is destroyed first and its reference to the app stays valid
    // throughout.
    ScriptRunner runner(app);
    ASSERT_TRUE(app.Start([](Application&) { Logger::Log("scene built at start-up"); }));
    auto path = std::filesystem::temp_directory_path() /
                ("tobalo_start_up_trace_" + std::to_string(getpid()) + ".txt");
    std::ofstream(path) << "expect-log \"scene built at start-up\"\n";
    // Called on the runner made above; RunScript would make a new one here, too late to hear the
    // trace.
    EXPECT_EQ(runner.RunFile(path.string()), 0);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
