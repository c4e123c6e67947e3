// The soak: the whole app on the fixture course, headless on the virtual clock, fed random input
// for a fixed seed (taps on random visible buttons and at random points, drags, swipes, back keys,
// in bursts and with pauses) while videos download from the real content server. After every event
// the navigator's stack must match the one screen shown; after every pause no tween may run on a
// closed screen. A failure names its seed and event; the same seed and event count replay it:
//
//   TOBALO_SOAK_SEED=7 TOBALO_SOAK_EVENTS=1234 BUILD/soak_tests --gtest_filter='*App*'
//
// TOBALO_SOAK_EVENTS sets the length of every run (bench/soak.sh runs long ones for many seeds).
// The main thread's own time per frame (headless waits and the time the machine kept it waiting
// for a core left out: the soak shares a loaded machine) is reported per screen; with
// TOBALO_SOAK_FRAME_BUDGET_MS set, a frame over that budget breaks the run like any rule. Timing
// depends on the machine, so only the long soak sets it. TOBALO_SOAK_TRACE=FILE writes one line
// an event (what was done, where, the screen then shown): two runs of one seed give the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/tobalo_scene.h"
#include "engine/automation/node_facts.h"
#include "engine/core/logger.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/net/local_content_server.h"
#include "engine/platform/application.h"
#include "engine/ui/pointer_event.h"
#include "menus/book_list_popup.h"
#include "shell/parent_gate_popup.h"
#include "shell/tobalo_navigator.h"
#include "shell/ui_popup.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(TOBALO_BINARY_DIR) / "fixture-course";

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Seconds this thread has waited, runnable, for a core (Linux's per-thread scheduler figures).
double RunQueueSeconds() {
    std::ifstream in("/proc/thread-self/schedstat");
    uint64_t onCpu = 0, waited = 0;
    in >> onCpu >> waited;
    return static_cast<double>(waited) / 1e9;
}

std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000);
    return text;
}

template <class F>
void ForEachNode(engine::Node& node, const F& visit) {
    visit(node);
    for (const auto& child : node.Children()) ForEachNode(*child, visit);
}

// One run of the app under random input; `Fail` texts carry the seed and the event number.
class Soak {
public:
    Soak(engine::Options options, AppOptions appOptions, uint64_t seed, double frameBudgetSeconds)
        : options_(std::move(options)),
          appOptions_(std::move(appOptions)),
          seed_(seed),
          frameBudgetSeconds_(frameBudgetSeconds),
          random_(seed) {
        options_.seed = seed;
    }

    // Runs `events` events; returns the first broken rule, or "" when none broke.
    std::string Run(uint64_t events) {
        if (!Start()) return Fail("the app did not start");
        const uint64_t firstFrame = engine::Time::FrameCount();  // the clock runs on from earlier runs
        for (event_ = 0; event_ < events; ++event_) {
            std::string broken = Step();
            if (broken.empty()) broken = overBudget_;
            if (broken.empty()) broken = CheckNavigator();
            if (broken.empty() && pausedLast_) broken = CheckNoTweenOnClosedScreens();
            if (!broken.empty()) return Fail(broken);
            trace += std::to_string(event_) + " frame " +
                     std::to_string(engine::Time::FrameCount() - firstFrame) + " " + lastVerb_ + " on " +
                     lastTarget_ + ", " + Shown() + "\n";
            if (app_->QuitRequested()) {
                ++quits_;
                if (!Start()) return Fail("the app did not start again after quitting");
            }
        }
        return {};
    }

    struct Longest {
        double seconds = 0;
        std::string at;
    };

    uint64_t quits_ = 0;
    Longest longestFrame;
    Longest longestWaitForACore;  // runnable, not running: the machine's load, not the app
    // The main thread's own part of a frame (the headless waits and the waits for a core left
    // out), per screen shown.
    std::map<std::string, Longest> longestOwnFrame;
    uint64_t ownFramesOverOneFrame = 0;
    std::set<std::string> screensSeen;
    std::map<std::string, int> verbs;
    std::string trace;  // one line an event

private:
    bool Start() {
        app_.reset();
        app_ = std::make_unique<engine::Application>(options_);
        screenOpened_ = false;
        return app_->Start(TobaloScene(appOptions_));
    }

    std::string Fail(const std::string& why) const {
        return "seed " + std::to_string(seed_) + " event " + std::to_string(event_) + " (" + lastVerb_ +
               " on " + lastTarget_ + "): " + why + "\n  replay: TOBALO_SOAK_SEED=" + std::to_string(seed_) +
               " TOBALO_SOAK_EVENTS=" + std::to_string(event_ + 1);
    }

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool Chance(int percent) { return Uniform(1, 100) <= percent; }

    // Screen pixels of a random point on the reference canvas.
    engine::Vec2 RandomPoint() {
        const float scale = engine::ReferenceScale();
        return {static_cast<float>(Uniform(0, 1920)) * scale, static_cast<float>(Uniform(0, 1080)) * scale};
    }

    // Where a child aims: mostly at something that answers a tap.
    engine::Vec2 Target() {
        std::vector<engine::Node*> buttons;
        ForEachNode(app_->Root(), [&buttons](engine::Node& node) {
            if (!node.ActiveInHierarchy()) return;
            // Whatever answers the pointer: buttons, list entries, game pieces.
            if (!dynamic_cast<engine::PointerHandlerBase*>(&node)) return;
            if (engine::InteractableOf(node).value_or(true)) buttons.push_back(&node);
        });
        if (buttons.empty() || Chance(25)) {
            lastTarget_ = "a random point";
            return RandomPoint();
        }
        engine::Node* button = buttons[static_cast<size_t>(Uniform(0, static_cast<int>(buttons.size()) - 1))];
        lastTarget_ = button->name;
        return engine::ScreenRect(*button).Center();
    }

    // Wall time is a figure, not a rule: headless frames also wait for the background work.
    void Frames(int count) {
        for (int i = 0; i < count && !app_->QuitRequested(); ++i) {
            // The screen the frame began on: a tap that opens one costs the frame of the old.
            const std::string shown = Shown();
            const double queuedBefore = RunQueueSeconds();
            const auto started = std::chrono::steady_clock::now();
            app_->RunFrame();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            const double queued = RunQueueSeconds() - queuedBefore;
            const double own = std::max(0.0, app_->LastFrameOwnSeconds() - queued);
            KeepIfLonger(seconds, shown, longestFrame);
            KeepIfLonger(queued, shown, longestWaitForACore);
            KeepIfLonger(own, shown, longestOwnFrame[shown]);
            if (own > 1.0 / engine::Time::kVirtualFramesPerSecond) ++ownFramesOverOneFrame;
            if (frameBudgetSeconds_ > 0 && own > frameBudgetSeconds_ && overBudget_.empty())
                overBudget_ = "the main thread's own frame took " + Milliseconds(own) + " (budget " +
                              Milliseconds(frameBudgetSeconds_) + ") on " + shown;
        }
    }

    static std::string Shown() {
        return TobaloNavigator::popupList.empty() ? std::string("BookListPopup")
                                                  : TobaloNavigator::popupList.back()->name;
    }

    void KeepIfLonger(double seconds, const std::string& shown, Longest& longest) const {
        if (seconds <= longest.seconds) return;
        longest.seconds = seconds;
        longest.at = "event " + std::to_string(event_) + " (" + lastVerb_ + " on " + lastTarget_ + ", " +
                     shown + " shown)";
    }

    std::string Step() {
        pausedLast_ = false;
        overBudget_.clear();
        const int roll = Uniform(1, 100);
        if (roll <= 45) {
            lastVerb_ = "tap";
            const engine::Vec2 at = Target();
            engine::Input::InjectPress(at);
            Frames(1);
            engine::Input::InjectRelease(at);
            Frames(Chance(60) ? 0 : 1);  // in bursts: the next tap often comes in the next frame
        } else if (roll <= 60) {
            lastVerb_ = "drag";
            engine::Vec2 at = Target();
            engine::Input::InjectPress(at);
            Frames(1);
            for (int i = Uniform(1, 8); i > 0; --i) {
                at = Chance(50) ? RandomPoint()
                                : at + engine::Vec2{static_cast<float>(Uniform(-200, 200)),
                                                    static_cast<float>(Uniform(-200, 200))};
                engine::Input::InjectMove(at);
                Frames(1);
            }
            engine::Input::InjectRelease(at);
            Frames(1);
        } else if (roll <= 70) {
            lastVerb_ = "swipe";
            const engine::Vec2 from = Target();
            const engine::Vec2 to = from + engine::Vec2{static_cast<float>(Uniform(-900, 900)), 0};
            engine::Input::InjectPress(from);
            Frames(1);
            for (int i = 1; i <= 6; ++i) {
                engine::Input::InjectMove(engine::Vec2::Lerp(from, to, static_cast<float>(i) / 6.0f));
                Frames(1);
            }
            engine::Input::InjectRelease(to);
            Frames(1);
        } else if (roll <= 77) {
            lastVerb_ = "back";
            engine::Input::InjectBackKey();
            Frames(Chance(50) ? 1 : 0);
        } else if (roll <= 95) {
            lastVerb_ = "frames";
            Frames(Uniform(1, 20));
        } else {
            lastVerb_ = "pause";
            Frames(Uniform(60, 180));
            pausedLast_ = true;
        }
        ++verbs[lastVerb_];
        return {};
    }

    // The screens shown: exactly the top of the navigator's stack, or the book list when it is empty.
    std::string CheckNavigator() {
        if (app_->QuitRequested()) return {};
        if (TobaloNavigator::popupList.size() != TobaloNavigator::backButtonActionList.size())
            return "the navigator holds " + std::to_string(TobaloNavigator::popupList.size()) +
                   " screens but " + std::to_string(TobaloNavigator::backButtonActionList.size()) +
                   " back actions";
        std::vector<UIPopup*> shown;
        UIPopup* bookList = nullptr;
        ForEachNode(app_->Root(), [&](engine::Node& node) {
            auto* popup = dynamic_cast<UIPopup*>(&node);
            if (!popup) return;
            if (dynamic_cast<BookListPopup*>(popup)) bookList = popup;
            if (popup->ActiveInHierarchy()) shown.push_back(popup);
        });
        UIPopup* expected = TobaloNavigator::popupList.empty() ? bookList : TobaloNavigator::popupList.back();
        // The grown-ups' question stands over the screen it was asked from, which stays shown.
        if (dynamic_cast<ParentGatePopup*>(expected) && shown.size() == 2) {
            const auto& stack = TobaloNavigator::popupList;
            UIPopup* under = stack.size() >= 2 ? stack[stack.size() - 2] : bookList;
            if (std::find(shown.begin(), shown.end(), under) != shown.end()) std::erase(shown, under);
        }
        if (shown.size() == 1 && shown.front() == expected) {
            screensSeen.insert(expected->name);
            if (expected != bookList) screenOpened_ = true;
            return {};
        }
        // A developer screen shows nothing until its game has loaded.
        if (shown.empty() && !appOptions_.devGame.empty() && !screenOpened_) return {};
        std::string names;
        for (UIPopup* popup : shown) names += " " + popup->name;
        return "the navigator's top is " + (expected ? expected->name : std::string("nothing")) +
               " but the screens shown are:" + (names.empty() ? " none" : names);
    }

    // After a pause every closing motion has ended: a tween still running below a closed screen
    // would run for ever.
    std::string CheckNoTweenOnClosedScreens() {
        std::string found;
        ForEachNode(app_->Root(), [&found](engine::Node& node) {
            auto* popup = dynamic_cast<UIPopup*>(&node);
            if (!found.empty() || !popup || popup->ActiveInHierarchy()) return;
            ForEachNode(*popup, [&](engine::Node& below) {
                if (found.empty() && engine::TweenManager::IsTweening(&below))
                    found = "a tween runs on " + below.name + " of the closed screen " + popup->name;
            });
        });
        return found;
    }

    engine::Options options_;
    AppOptions appOptions_;
    uint64_t seed_;
    double frameBudgetSeconds_;  // 0: none
    std::string overBudget_;     // the first frame of this event over the budget
    std::mt19937_64 random_;
    std::unique_ptr<engine::Application> app_;
    uint64_t event_ = 0;
    std::string lastVerb_ = "start";
    std::string lastTarget_ = "nothing";
    bool pausedLast_ = false;
    bool screenOpened_ = false;  // since the last start
};

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(kFixture / "resources")) << "the fixture course is built by CTest";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        work = fs::path(TOBALO_BINARY_DIR) / "tests" / "soak" / info->name();
        fs::remove_all(work);
        fs::create_directories(work);
        options.headless = true;
        options.width = 1920;
        options.height = 1080;
        options.resourcesDir = (kFixture / "resources").string();
        options.dataDir = (work / "data").string();
    }

    // The fixture course's videos and archives, served by nginx at a slow rate so that downloads
    // are under way while the child plays.
    void ServeTheCourse() {
        server = std::make_unique<engine::LocalContentServer>("tobalo_soak");
        ASSERT_TRUE(server->Ready());
        const fs::path served = kFixture / "server";
        for (const auto& entry : fs::recursive_directory_iterator(served))
            if (entry.is_regular_file())
                server->Serve(fs::relative(entry.path(), served).string(), ReadBytes(entry.path()));
        appOptions.settingsFile = (server->State() / "settings.json").string();
        ASSERT_EQ(ApplySettingsFile(appOptions), "");
        options.netRate = 2'000'000;
    }

    void RunSoak(uint64_t defaultEvents) {
        const uint64_t seed = EnvNumber("TOBALO_SOAK_SEED", 1);
        const uint64_t events = EnvNumber("TOBALO_SOAK_EVENTS", defaultEvents);
        std::vector<std::string> errors;
        const int sink = engine::Logger::AddSink([&errors](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        Soak run(options, appOptions, seed,
                 static_cast<double>(EnvNumber("TOBALO_SOAK_FRAME_BUDGET_MS", 0)) / 1000);
        const auto started = std::chrono::steady_clock::now();
        const std::string broken = run.Run(events);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        engine::Logger::RemoveSink(sink);
        EXPECT_EQ(broken, "");
        if (const char* traceFile = std::getenv("TOBALO_SOAK_TRACE"); traceFile && *traceFile)
            std::ofstream(traceFile, std::ios::app) << run.trace;
        std::string screens, verbs;
        for (const auto& screen : run.screensSeen) screens += " " + screen;
        for (const auto& [verb, count] : run.verbs) verbs += " " + verb + "=" + std::to_string(count);
        std::set<std::string> distinctErrors(errors.begin(), errors.end());
        std::cout << "soak seed " << seed << ": " << events << " events in " << seconds << " s," << verbs
                  << ", quits " << run.quits_ << ", errors logged " << errors.size() << " ("
                  << distinctErrors.size() << " distinct), longest frame "
                  << Milliseconds(run.longestFrame.seconds) << " at " << run.longestFrame.at
                  << ", longest wait for a core in a frame " << Milliseconds(run.longestWaitForACore.seconds)
                  << ", main-thread frames over one frame " << run.ownFramesOverOneFrame
                  << "\n  screens:" << screens << "\n";
        for (const auto& [screen, longest] : run.longestOwnFrame)
            std::cout << "  own frame: " << screen << " longest " << Milliseconds(longest.seconds) << " at "
                      << longest.at << "\n";
        size_t shownErrors = 0;
        for (const auto& error : distinctErrors)
            if (shownErrors++ < 5) std::cout << "  error: " << error << "\n";
    }

    fs::path work;
    engine::Options options;
    AppOptions appOptions;
    std::unique_ptr<engine::LocalContentServer> server;
};

TEST_F(SoakTest, AppUnderRandomInputWithDownloadsUnderWay) {
    ServeTheCourse();
    RunSoak(1200);
}

// Background answers that come at once (here: every download refused) land in the same frame on
// every run, so one seed gives one run, event for event.
TEST_F(SoakTest, TheSameSeedReplaysEventForEvent) {
    const uint64_t seed = EnvNumber("TOBALO_SOAK_SEED", 1);
    const uint64_t events = EnvNumber("TOBALO_SOAK_EVENTS", 300);
    std::vector<std::string> traces;
    for (int run = 0; run < 2; ++run) {
        fs::remove_all(options.dataDir);
        Soak soak(options, appOptions, seed, 0);
        ASSERT_EQ(soak.Run(events), "");
        traces.push_back(soak.trace);
    }
    const auto [first, second] =
        std::mismatch(traces[0].begin(), traces[0].end(), traces[1].begin(), traces[1].end());
    // The whole line each run was at where they part.
    const auto lineAt = [](const std::string& text, std::string::const_iterator at) {
        const size_t where = static_cast<size_t>(at - text.begin());
        const size_t from = where == 0 ? 0 : text.rfind('\n', where - 1) + 1;
        return text.substr(from, text.find('\n', from) - from);
    };
    EXPECT_TRUE(first == traces[0].end() && second == traces[1].end())
        << "seed " << seed << ": the runs part at\n  " << lineAt(traces[0], first) << "\n  "
        << lineAt(traces[1], second);
}

// The developer screens open a game straight away; the soak plays each one for a while.
struct DevScreen {
    const char* game;
    const char* book;
    int unit;
};

TEST_F(SoakTest, DeveloperScreensUnderRandomInput) {
    for (const DevScreen& screen : {DevScreen{"GAME01", "L1", 2}, DevScreen{"GAME02", "L1", 9},
                                    DevScreen{"GAME03", "L1", 3}, DevScreen{"MOLE", "L1", 9}}) {
        SCOPED_TRACE(screen.game);
        appOptions.devGame = screen.game;
        appOptions.devBook = screen.book;
        appOptions.devUnit = screen.unit;
        RunSoak(200);
    }
}

}  // namespace
