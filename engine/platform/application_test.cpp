/*
 * Steps a headless Application frame by frame on the virtual clock and checks what each frame did:
 * the order of its steps, what it drew, how long the loop may sleep, and how it restarts, quits
 * and takes input. ApplicationTest points the global `trace` at its own vector, which nodes,
 * routines, hooks and posted calls append to, so that a test can compare a whole frame's order at
 * once. DrawnFramesTest adds a started app with a small settled scene and compares the renderer's
 * frame counter before and after a change.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/background_job.h"
#include "engine/core/main_thread.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Global because TracedNode and EveryFrame have no reference to the fixture. It is null outside
// SetUp..TearDown, so nothing may push to it then.
std::vector<std::string>* trace = nullptr;

class TracedNode : public Node {
public:
    using Node::Node;
    // Shared by all instances, so it still counts after the nodes are gone; SetUp zeroes it for
    // the next test.
    static inline int destroyed = 0;

protected:
    void Update() override { trace->push_back("update"); }
    void OnDestroy() override { ++destroyed; }
};

// Starts with a wait, so it records nothing when started; after that one pass of the loop adds
// "routine" and "end of frame" within the same frame. It never returns by itself.
Routine EveryFrame() {
    for (;;) {
        co_await NextFrame();
        trace->push_back("routine");
        co_await EndOfFrame();
        trace->push_back("end of frame");
    }
}

Options Headless(int width = 320, int height = 180) {
    Options options;
    options.headless = true;
    options.width = width;
    options.height = height;
    return options;
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace = &events;
        TracedNode::destroyed = 0;
    }
    // An app local to a test body is gone by now, but the member app of DrawnFramesTest is
    // destroyed later, so its scene must not write to the trace.
    void TearDown() override { trace = nullptr; }
    std::vector<std::string> events;
};

TEST_F(ApplicationTest, FrameRunsItsStepsInOrder) {
    Application app(Headless());
    ASSERT_TRUE(app.Start([](Application& a) {
        auto* node = a.Root().AddChild<TracedNode>("traced");
        node->StartRoutine(EveryFrame());
    }));
    EXPECT_EQ(Application::Current(), &app);
    EXPECT_TRUE(Time::IsVirtual());
    // Added before the physics hook yet expected after it: the flag decides the order here, not
    // the order of adding.
    app.AddFrameHook([] { trace->push_back("service"); });
    app.AddFrameHook([] { trace->push_back("physics"); }, true);
    app.RunFrame();  // the routine's first wait ends on the next frame
    events.clear();
    MainThread::Post([] { trace->push_back("posted"); });
    app.RunFrame();
    const std::vector<std::string> expected = {"posted",  "update",  "routine",
                                               "physics", "service", "end of frame"};
    EXPECT_EQ(events, expected);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60);
}

TEST_F(ApplicationTest, HeadlessSizeFeedsScreenAndSurface) {
    Application app(Headless(640, 480));
    // A null factory is accepted; tests that need no scene start this way.
    ASSERT_TRUE(app.Start(nullptr));
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_EQ(Screen::Height(), 480);
    EXPECT_EQ(app.GetRenderer().Width(), 640);
    app.RunFrame();
    const auto path = std::filesystem::path(::testing::TempDir()) / "app_frame.png";
    EXPECT_TRUE(app.SaveScreenshot(path.string()));
    EXPECT_TRUE(std::filesystem::exists(path));
}

class CountedDraws : public UINode {
public:
    using UINode::UINode;
    static inline int draws = 0;
    void Draw(Renderer&, const DrawArgs&) override { ++draws; }
};

// Headless frames skip drawing; whoever asks for pixels gets the scene as it stands now.
TEST_F(ApplicationTest, HeadlessDrawsOnlyWhenPixelsAreAskedFor) {
    Application app(Headless(64, 36));
    Image* image = nullptr;
    ASSERT_TRUE(app.Start([&](Application& a) {
        auto* canvas = a.Root().AddChild<Canvas>("canvas");
        canvas->AddChild<CountedDraws>("counted");
        image = canvas->AddChild<Image>("image");
        // Stretched over the whole canvas, so the pixel read at the centre of the 64 by 36
        // surface, (32, 18), belongs to this image.
        image->SetAnchors({0, 0}, {1, 1});
        image->SetSizeDelta({0, 0});
        image->color = Color{1, 0, 0, 1};
    }));
    // Zeroed after Start, so that only the frames and pixel reads below are counted.
    CountedDraws::draws = 0;
    for (int i = 0; i < 30; ++i) app.RunFrame();
    EXPECT_EQ(CountedDraws::draws, 0);
    EXPECT_EQ(app.Pixels().At(32, 18), (Color{1, 0, 0, 1}));
    EXPECT_EQ(app.Pixels().At(32, 18), (Color{1, 0, 0, 1}));
    EXPECT_EQ(CountedDraws::draws, 1);  // the second read found the pixels current

    image->color = Color{0, 0, 1, 1};
    app.RunFrame();
    const auto path = std::filesystem::path(::testing::TempDir()) / "app_current.png";
    EXPECT_TRUE(app.SaveScreenshot(path.string()));
    // ReadPixels is asked directly instead of Pixels, which could draw by itself: blue here shows
    // that SaveScreenshot drew the changed scene.
    EXPECT_EQ(app.GetRenderer().ReadPixels().At(32, 18), (Color{0, 0, 1, 1}));

    app.DrawEveryFrame(true);
    app.RunFrame();
    app.RunFrame();
    // One draw came from the first Pixels and one from the screenshot, which leaves two for the
    // last two frames.
    EXPECT_EQ(CountedDraws::draws, 4);
}

// What a window's frame loop does, headless on the virtual clock: a frame is drawn when what it
// shows changed, and a still scene draws none.
class DrawnFramesTest : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        ASSERT_TRUE(app.Start([this](Application& a) {
            auto* canvas = a.Root().AddChild<Canvas>("canvas");
            canvas->scaler.referenceResolution = {64, 36};  // one unit a pixel
            auto* sky = canvas->AddChild<Image>("sky");
            sky->SetAnchors({0, 0}, {1, 1});
            sky->SetSizeDelta({0, 0});
            sky->color = Color{0.5f, 0.7f, 1, 1};
            box = Place<Image>(canvas, "box", {10, 10});
            label = Place<Text>(canvas, "label", {40, 10});
            label->text = "a";
            badge = Place<Image>(canvas, "badge", {30, 24});
            // Hidden from the start, so that the "node shown" case has something to change.
            badge->SetActive(false);
            const std::vector<uint8_t> black(2 * 2 * 4, 0);
            // Kept by the fixture as well as by the sprite, so that a test can replace the pixels
            // of a texture that is on screen.
            picture = Texture::FromPixels(2, 2, black.data(), "picture");
            Place<Image>(canvas, "video", {50, 24})->sprite = picture;
        }));
        app.DrawEveryFrame(true);
        // Lets the first drawing of the new scene pass, so that each test starts its count from a
        // scene at rest.
        Settle();
    }
    template <class T>
    T* Place(Canvas* canvas, const char* name, Vec2 at) {
        // Both anchors sit at the same corner, unlike those of the sky, so every placed node has a
        // fixed size of 8 by 8 and `at` alone tells the nodes apart.
        T* node = canvas->AddChild<T>(name);
        node->SetAnchors({0, 0}, {0, 0});
        node->SetSizeDelta({8, 8});
        node->SetAnchoredPosition(at);
        return node;
    }
    // Longer than the slow-motion interval, so that the next change is drawn at once.
    void Settle() {
        for (int i = 0; i < 10; ++i) app.RunFrame();
    }
    // Compared only as a difference, since setting up has already drawn frames.
    uint64_t Drawn() { return app.GetRenderer().FramesDrawn(); }

    Application app{Headless(64, 36)};
    // These raw pointers lead into the scene that `app` owns; they hold only until a restart or
    // the app's end.
    Image* box = nullptr;
    Text* label = nullptr;
    Image* badge = nullptr;
    std::shared_ptr<Texture> picture;
};

TEST_F(DrawnFramesTest, EachChangeIsDrawnInTheFrameItHappens) {
    const std::vector<uint8_t> white(2 * 2 * 4, 255);
    // The cases run on one scene and their changes add up: the fill case, for example, works on
    // the box that the colour case made red.
    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"tween step", [&] { Tweens::MoveLocalX(box, box->localPosition.x + 12, 0.1f); }},
        {"text", [&] { label->text = "b"; }},
        {"node shown", [&] { badge->SetActive(true); }},
        {"colour",
         [&] {
             box->color = Color{1, 0, 0, 1};
         }},
        {"fill", [&] { box->type = ImageType::Filled, box->fillAmount = 0.5f; }},
        {"video picture", [&] { picture->UpdatePixels(white.data(), 2 * 4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const uint64_t before = Drawn();
        c.make();
        app.RunFrame();
        EXPECT_EQ(Drawn(), before + 1);
        // Ends the case at rest. The tween of 0.1 seconds lasts about 6 frames, so the 10 frames
        // here outlast it and its later steps don't count towards the next case.
        Settle();
    }
}

TEST_F(DrawnFramesTest, AStillSceneDrawsNoFrameForASecond) {
    const uint64_t before = Drawn();
    // Sixty frames of 1/60 second make one second of the virtual clock.
    for (int i = 0; i < 60; ++i) app.RunFrame();
    EXPECT_EQ(Drawn(), before);
    // A screenshot still shows the scene as it stands.
    box->color = Color{1, 0, 0, 1};
    EXPECT_EQ(app.Pixels().At(10, 10), (Color{1, 0, 0, 1}));
}

// A slow drift moves a pixel at a time: drawn at the slow rate, never lost.
TEST_F(DrawnFramesTest, SlowMotionIsDrawnAtTheSlowRateAndCatchesUp) {
    // 20 units over 60 frames is on average a third of a pixel a frame, slow enough for the slow
    // drawing rate.
    Tweens::MoveLocalY(box, box->localPosition.y + 20, 1.0f);
    const uint64_t before = Drawn();
    for (int i = 0; i < 60; ++i) app.RunFrame();
    const uint64_t drawn = Drawn() - before;
    // Between 15 and 21 draws in 60 frames means about one in every three or four frames.
    EXPECT_GE(drawn, 15u);
    EXPECT_LE(drawn, 21u);
    Settle();
    // Must be read before Pixels is called: this copy holds what the partial draws left on the
    // surface, while Pixels may redraw the whole scene over it.
    const PixelBuffer shown = app.GetRenderer().ReadPixels();
    EXPECT_EQ(shown.rgba, app.Pixels().rgba);  // what was drawn in part is what a whole frame draws
}

// How long a window's loop may sleep after a frame.
TEST_F(ApplicationTest, TheLoopSleepsUntilSomethingIsDue) {
    // Its empty Update is enough to ask for every frame, whereas the ScrollView, which also has an
    // Update, lets the loop sleep while it rests.
    class Busy : public Node {
    protected:
        void Update() override {}
    };
    Application app(Headless());
    Node* node = nullptr;
    ASSERT_TRUE(app.Start([&](Application& a) { node = a.Root().AddChild<Node>("node"); }));
    const double cap = Time::kMaxDeltaTime;
    // Runs a frame first because the answer describes the wait after a frame. That frame also uses
    // up 1/60 second of any delay started just before.
    auto due = [&] {
        app.RunFrame();
        return app.SecondsUntilFrameNeeded();
    };
    EXPECT_DOUBLE_EQ(due(), cap);
    node->AddChild<ScrollView>("scroll");  // an Update at rest
    EXPECT_DOUBLE_EQ(due(), cap);
    auto* busy = node->AddChild<Busy>("busy");
    EXPECT_EQ(due(), 0);
    busy->Destroy();
    EXPECT_DOUBLE_EQ(due(), cap);

    Tweens::MoveLocalX(node, 10, 1).Delay(0.2f);
    // The delay of 0.2 less the frame just run leaves about 0.183 seconds, which is below the cap
    // and so is the answer.
    EXPECT_NEAR(due(), 0.2 - 1.0 / 60, 1e-5);
    TweenManager::Main().KillAll();
    // The lambda is a temporary that dies with this statement while its coroutine lives on; it may
    // capture nothing, or the routine would read dead captures.
    node->StartRoutine([]() -> Routine { co_await Seconds(0.1f); }());
    EXPECT_NEAR(due(), 0.1 - 1.0 / 60, 1e-5);
    node->StopAllRoutines();
    node->StartRoutine([]() -> Routine { co_await Until([] { return false; }); }());
    // A condition can turn true at any time, so it has to be asked in every frame.
    EXPECT_EQ(due(), 0);
    node->StopAllRoutines();
    MainThread::Post([] {});
    // Asked without due(), whose frame would drain the posted call before the question.
    EXPECT_DOUBLE_EQ(app.SecondsUntilFrameNeeded(), 0);
    app.RunFrame();
    EXPECT_DOUBLE_EQ(due(), cap);
}

TEST_F(ApplicationTest, RestartBuildsAFreshTreeAtTheEndOfTheFrame) {
    int builds = 0;
    Application app(Headless());
    ASSERT_TRUE(app.Start([&](Application& a) {
        ++builds;
        a.Root().AddChild<TracedNode>("traced")->AddChild<TracedNode>("child");
    }));
    Node* firstChild = app.Root().FindChild("traced/child");
    ASSERT_NE(firstChild, nullptr);
    // Moved off its default place, so that the (0, 0) found after the restart proves a new node
    // and not the old one.
    app.Root().FindChild("traced")->localPosition = {5, 5};
    int hookRuns = 0;
    app.AddFrameHook([&] { ++hookRuns; });

    app.Restart();
    EXPECT_EQ(builds, 1);  // not before the frame ends
    app.RunFrame();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(TracedNode::destroyed, 2);
    // Looked up again through Root(), because the restart destroyed the old nodes; `firstChild`
    // must not be used from here on.
    Node* traced = app.Root().FindChild("traced");
    ASSERT_NE(traced, nullptr);
    EXPECT_EQ(traced->localPosition, Vec2(0, 0));
    EXPECT_EQ(app.Root().ChildCount(), 1);
    app.RunFrame();
    EXPECT_EQ(hookRuns, 2);  // services outlive the scene
}

TEST_F(ApplicationTest, RunEndsWithTheQuitCodeAndRemovedHooksStop) {
    Application app(Headless());
    ASSERT_TRUE(app.Start(nullptr));
    int frames = 0, removedRuns = 0;
    int removed = app.AddFrameHook([&] { ++removedRuns; });
    app.AddFrameHook([&] {
        // Removes a hook while the hooks are being run. The removed one was added earlier, so it
        // has already run in frame 1, and its count must stay at 1.
        if (++frames == 1) app.RemoveHook(removed);
        if (frames == 3) app.Quit(7);
    });
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(removedRuns, 1);
}

TEST_F(ApplicationTest, InjectedInputReachesTheFrameAndClipboardWorksHeadless) {
    Application app(Headless());
    ASSERT_TRUE(app.Start(nullptr));
    Input::InjectPress({10, 20});
    app.RunFrame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
    // Quotes and commas must come back unchanged.
    Application::SetClipboardText("\"A,B,\"");
    EXPECT_EQ(Application::ClipboardText(), "\"A,B,\"");
}

// A background result that takes real time arrives in the next virtual frame, however slow the
// machine: the headless loop waits for the job before it moves the clock on.
TEST_F(ApplicationTest, HeadlessFrameWaitsForBackgroundJobsInFlight) {
    Application app(Headless());
    ASSERT_TRUE(app.Start(nullptr));
    std::atomic<uint64_t> deliveredAtFrame{0};
    // The job is created in the capture, on the main thread, so it counts as in flight before
    // RunFrame starts, however late the worker gets going.
    std::thread worker([&deliveredAtFrame, job = BackgroundJob()]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Posted before the job ends: once the frame stops waiting, the result is already queued
        // for its Drain. The other way round, the frame could drain first and miss it.
        MainThread::Post([&deliveredAtFrame] { deliveredAtFrame = Time::FrameCount(); });
        job.End();
    });
    // The frame about to run has the next number, and the result must arrive in that very frame.
    const uint64_t first = Time::FrameCount() + 1;
    app.RunFrame();
    // Joined before the check, as the worker refers to a local and a thread destroyed while
    // joinable ends the process.
    worker.join();
    EXPECT_EQ(deliveredAtFrame.load(), first);
}

}  // namespace
}  // namespace engine
