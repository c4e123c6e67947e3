/*
 * Runs routines on nodes of a small tree, one virtual frame at a time, and checks when they
 * resume, what they hand back and what stops them. A routine takes its first step inside
 * StartRoutine; Frames then moves the clock and lets the scheduler resume whatever is due.
 * Coroutines report through references to the test's own log or counters, so those must outlive
 * the routine, and the order of the entries is what gets compared. Scheduler and clock are static
 * and outlive a test, hence the reset in SetUp.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/test_frame.h"

namespace engine {
namespace {

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Puts the clock back to frame 0. RunFrame begins a frame before it resumes routines, so
        // the first resume after this happens on frame 1.
        testkit::ResetCore();
        root = Node::CreateRoot("root");
        owner = root->AddChild("owner");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) testkit::RunFrame(root.get());
    }
    std::unique_ptr<Node> root;
    Node* owner = nullptr;
    std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("frame " + std::to_string(Time::FrameCount()));
    co_await NextFrame();
    log.push_back("frame " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    RoutineHandle handle = owner->StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(RoutineScheduler::Main().IsRunning(handle));
    // Two waits, two frames: the routine ends within frame 2, right after its last entry, and its
    // handle stops counting as running in that same frame.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame 1", "frame 2"}));
    EXPECT_FALSE(RoutineScheduler::Main().IsRunning(handle));
}

Routine WaitSeconds(float seconds, uint64_t& resumedOn) {
    co_await Seconds(seconds);
    resumedOn = Time::FrameCount();
}

TEST_F(RoutineTest, SecondsResumeOnTheFrameTheTimeHasPassed) {
    struct Case {
        float seconds;
        // From frame 7, 0.3 s is 18 frames, so 25. 0.01 s is shorter than a frame and ends on the
        // next one, and 0 s still waits for one frame. As a float, 0.3 lies a hair above 18/60, so
        // landing on 18 and not 19 needs a wait that tolerates the rounding.
        uint64_t startFrame, expectedFrame;
    } cases[] = {{0.3f, 0, 18}, {0.3f, 7, 25}, {1.0f, 3, 63}, {0.5f, 100, 130}, {0.01f, 0, 1}, {0.0f, 5, 6}};
    for (const Case& c : cases) {
        // Besides rewinding the clock, this stops a routine the previous case may have left
        // waiting, which would hold a reference to that case's dead resumedOn.
        testkit::ResetCore();
        Frames(static_cast<int>(c.startFrame));
        // 0 means not resumed yet, which is unambiguous because a wait ends on frame 1 at the
        // earliest. The loop gives up five frames late, so a lost wake-up fails the test and does
        // not hang it.
        uint64_t resumedOn = 0;
        owner->StartRoutine(WaitSeconds(c.seconds, resumedOn));
        while (resumedOn == 0 && Time::FrameCount() < c.expectedFrame + 5) Frames(1);
        EXPECT_EQ(resumedOn, c.expectedFrame) << c.seconds << " s from frame " << c.startFrame;
    }
}

Routine WaitEndOfFrame(std::vector<std::string>& log) {
    co_await EndOfFrame();
    log.push_back("end of frame " + std::to_string(Time::FrameCount()));
    co_await EndOfFrame();
    log.push_back("end of frame " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheFrameAndThenTheNextOne) {
    Frames(1);
    owner->StartRoutine(WaitEndOfFrame(log));
    RoutineScheduler::Main().ResumeFrame();  // not here
    EXPECT_TRUE(log.empty());
    // The passes are called by hand to stay on frame 1. The routine reaches its second wait during
    // this pass and must not be resumed by it again, so one entry is expected.
    RoutineScheduler::Main().ResumeEndOfFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"end of frame 1"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"end of frame 1", "end of frame 2"}));
}

Routine WaitUntil(bool& flag, std::vector<std::string>& log) {
    co_await Until([&] { return flag; });
    log.push_back("flag seen on " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, UntilChecksOncePerFrameAndGoesOnAtOnceWhenItHolds) {
    bool flag = false;
    owner->StartRoutine(WaitUntil(flag, log));
    Frames(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"flag seen on 4"}));

    log.clear();
    // The flag already holds, so the routine passes its wait inside StartRoutine; the entry still
    // says 4 because no frame has run.
    owner->StartRoutine(WaitUntil(flag, log));
    EXPECT_EQ(log, (std::vector<std::string>{"flag seen on 4"}));
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner start");
    co_await NextFrame();
    log.push_back("inner end");
}

Routine InnerWithoutWait(std::vector<std::string>& log) {
    log.push_back("quick inner");
    // Without a co_return this would not be a coroutine, as it has no wait.
    co_return;
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer start");
    co_await InnerWithoutWait(log);
    co_await Inner(log);
    log.push_back("outer end on " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItAndResumesWhenItEnds) {
    owner->StartRoutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "quick inner", "inner start"}));
    // Inner's end and Outer's continuation fall in the same frame: handing control back costs no
    // extra one.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "quick inner", "inner start", "inner end",
                                             "outer end on 1"}));
}

// Waits `frames` frames, then gives the frame count or, past `limit`, why not.
RoutineOf<Result<uint64_t>> CountFrames(int frames, uint64_t limit) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    // limit is compared with the clock's frame number, not with the number of frames waited here.
    if (Time::FrameCount() > limit)
        co_return Failure{"too late: frame " + std::to_string(Time::FrameCount())};
    co_return Time::FrameCount();
}

Routine AwaitResults(std::vector<std::string>& log) {
    // The first call never suspends and gives 0. The second ends on frame 2, within 5. The third
    // starts on frame 2, waits three frames and fails, as 5 is past 3.
    for (auto [frames, limit] : {std::pair{0, 0}, std::pair{2, 5}, std::pair{3, 3}}) {
        Result<uint64_t> result = co_await CountFrames(frames, limit);
        log.push_back(result ? "value " + std::to_string(*result) : "error " + result.error);
    }
    Result<> done = co_await [](int) -> RoutineOf<Result<>> { co_return Result<>{}; }(0);
    log.push_back(done ? "done" : "not done");
}

TEST_F(RoutineTest, AnAwaitedRoutineHandsItsValueOrItsErrorToTheAwaitingOne) {
    owner->StartRoutine(AwaitResults(log));
    EXPECT_EQ(log, (std::vector<std::string>{"value 0"})) << "one without a wait returns at once";
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"value 0", "value 2"}));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"value 0", "value 2", "error too late: frame 5", "done"}));
}

Routine Forever(int& ticks) {
    // The first tick comes at the start, so a routine left alone for n frames counts n + 1.
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, StoppedByHandleNameDeactivationAndDestroy) {
    int byHandle = 0, byName = 0, byDeactivation = 0, byDestroy = 0, other = 0;
    RoutineHandle handle = owner->StartRoutine(Forever(byHandle));
    owner->StartRoutine("CoPlay", Forever(byName));
    Node* hidden = root->AddChild("hidden");
    hidden->AddChild("child")->StartRoutine(Forever(byDeactivation));
    Node* doomed = root->AddChild("doomed");
    doomed->AddChild("child")->StartRoutine(Forever(byDestroy));
    root->AddChild("bystander")->StartRoutine("CoPlay", Forever(other));

    // All five have ticked once by now, so a count still at 1 after three frames proves the stop.
    // The bystander reaches 4 although it shares the name "CoPlay": stopping by name touches one
    // node's routines.
    owner->StopRoutine(handle);
    owner->StopRoutine("CoPlay");
    hidden->SetActive(false);
    doomed->Destroy();
    Frames(3);
    EXPECT_EQ(byHandle, 1);
    EXPECT_EQ(byName, 1);
    EXPECT_EQ(byDeactivation, 1);
    EXPECT_EQ(byDestroy, 1);
    EXPECT_EQ(other, 4);

    // An inactive node starts nothing.
    int neverRuns = 0;
    EXPECT_FALSE(hidden->StartRoutine(Forever(neverRuns)));
    EXPECT_EQ(neverRuns, 0);
}

Routine DeactivatesItsOwner(Node* self, std::vector<std::string>& log) {
    log.push_back("before");
    self->SetActive(false);  // stops this very routine: it ends at its next wait
    // Still logged, because a coroutine that is running cannot be cut off between two statements.
    log.push_back("after");
    co_await NextFrame();
    log.push_back("never");
}

TEST_F(RoutineTest, ARoutineThatStopsItselfFinishesItsStepOnly) {
    owner->StartRoutine(DeactivatesItsOwner(owner, log));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(RoutineScheduler::Main().RunningCount(), 0u);
}

struct Guard {
    std::vector<std::string>* log;
    ~Guard() { log->push_back("frame released"); }
};

Routine HoldsGuard(std::vector<std::string>& log) {
    // A local of a coroutine lives in its frame, so destroying the suspended frame runs this
    // destructor.
    Guard guard{&log};
    co_await Inner(log);
    log.push_back("never");
}

TEST_F(RoutineTest, StoppingANestedRoutineReleasesEveryFrame) {
    RoutineHandle handle = owner->StartRoutine(HoldsGuard(log));
    // No frame has run, so both routines are suspended in Inner's wait. Stopping the outer one
    // must release them before the call returns, without running the rest of either body.
    owner->StopRoutine(handle);
    EXPECT_EQ(log, (std::vector<std::string>{"inner start", "frame released"}));
}

Routine Throws() {
    // The wait moves the throw out of StartRoutine and into the scheduler's frame pass.
    co_await NextFrame();
    throw std::runtime_error("broken record");
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    RoutineHandle handle = owner->StartRoutine("CoLoad", Throws());
    Frames(1);
    EXPECT_FALSE(RoutineScheduler::Main().IsRunning(handle));
    // The scheduler must still work on the frame after the failure.
    Frames(1);
}

TEST_F(RoutineTest, SlotsAreReusedWithoutConfusingHandles) {
    int a = 0, b = 0;
    RoutineHandle first = owner->StartRoutine(Forever(a));
    owner->StopRoutine(first);
    Frames(1);
    RoutineHandle second = owner->StartRoutine(Forever(b));
    owner->StopRoutine(first);  // stale: must not touch the new routine
    EXPECT_TRUE(RoutineScheduler::Main().IsRunning(second));
    // Handles must differ even if both routines used the same slot, or the stale one could stop
    // the new routine.
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace engine
