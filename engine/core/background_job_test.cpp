#include "engine/core/background_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>

namespace engine {
namespace {

TEST(BackgroundJobTest, CountsFromBeginToTheFirstEnd) {
    const int before = BackgroundJob::InFlight();
    {
        BackgroundJob job;
        EXPECT_EQ(BackgroundJob::InFlight(), before + 1);
        BackgroundJob moved = std::move(job);  // still one job, ended once
        EXPECT_EQ(BackgroundJob::InFlight(), before + 1);
        moved.End();
        moved.End();
        EXPECT_EQ(BackgroundJob::InFlight(), before);
    }
    EXPECT_EQ(BackgroundJob::InFlight(), before);
    {
        BackgroundJob first;
        BackgroundJob second;
        first = std::move(second);  // the job `first` held ends, `second`'s lives on in it
        EXPECT_EQ(BackgroundJob::InFlight(), before + 1);
    }
    EXPECT_EQ(BackgroundJob::InFlight(), before);
}

TEST(BackgroundJobTest, WaitReturnsWhenAnotherThreadEndsTheJob) {
    bool resultReady = false;
    std::thread worker([&resultReady, job = BackgroundJob()]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        resultReady = true;
        job.End();
    });
    EXPECT_TRUE(BackgroundJob::WaitForNone(30));
    EXPECT_TRUE(resultReady);  // the end of the job publishes what the worker wrote before it
    worker.join();
}

TEST(BackgroundJobTest, WaitGivesUpAfterItsCap) {
    BackgroundJob stuck;
    EXPECT_FALSE(BackgroundJob::WaitForNone(0.01));
}

}  // namespace
}  // namespace engine
