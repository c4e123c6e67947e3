#include "engine/core/off_main_thread.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

#include "engine/core/background_job.h"
#include "engine/core/test_frame.h"

namespace engine {
namespace {

Routine DeleteSomething(std::shared_future<void> release, std::thread::id& worker, bool& done) {
    // Named, not a temporary inside the co_await: GCC 12 destroys a lambda temporary of a
    // co_await expression twice, which releases its captured future twice.
    std::function<void()> work = [&worker, release] {
        worker = std::this_thread::get_id();
        release.wait();
    };
    co_await CoRunOffMainThread(std::move(work));
    done = true;
}

// Slow work held on a worker: the frames go on meanwhile, and the routine goes on in the first
// frame after the work ended, which a headless frame reaches by waiting for background work.
TEST(OffMainThreadTest, FramesGoOnWhileTheWorkRunsAndTheRoutineResumesAfterIt) {
    testkit::ResetCore();
    auto root = Node::CreateRoot("root");
    std::promise<void> release;
    std::thread::id worker;
    bool done = false;
    const int jobsBefore = BackgroundJob::InFlight();
    root->StartRoutine(DeleteSomething(release.get_future().share(), worker, done));
    EXPECT_EQ(BackgroundJob::InFlight(), jobsBefore + 1);
    for (int i = 0; i < 3; ++i) testkit::RunFrame(root.get());  // would hang if the work blocked them
    EXPECT_FALSE(done);
    release.set_value();
    ASSERT_TRUE(BackgroundJob::WaitForNone(10));
    testkit::RunFrame(root.get());
    EXPECT_TRUE(done);
    EXPECT_NE(worker, std::this_thread::get_id());
}

// However fast the work, its routine goes on in the next frame, never the one it began in: a
// headless run takes the same frames on any machine.
TEST(OffMainThreadTest, EvenWorkDoneAtOnceResumesItsRoutineInTheNextFrame) {
    testkit::ResetCore();
    auto root = Node::CreateRoot("root");
    std::promise<void> release;
    release.set_value();
    std::thread::id worker;
    bool done = false;
    root->StartRoutine(DeleteSomething(release.get_future().share(), worker, done));
    ASSERT_TRUE(BackgroundJob::WaitForNone(10));
    EXPECT_FALSE(done);
    testkit::RunFrame(root.get());
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine
