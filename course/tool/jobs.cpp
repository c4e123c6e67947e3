/*
 * Shares a list of jobs among worker threads, which take the next index from one atomic counter,
 * so no two get the same job. A worker computes the job's key, skips it if outputs and stamp
 * agree, and otherwise runs it and writes the stamp.
 */
#include "course/tool/jobs.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "course/tool/files.h"
#include "engine/core/logger.h"

namespace course {
namespace fs = std::filesystem;

namespace {

// Named by the output's place relative to the stamps, so that a course copied elsewhere is still
// up to date (the sanitizer build reuses the test course the first build made).
std::string StampPath(const std::string& stampDir, const Job& job) {
    // A job needs at least one output, as the first one names the stamp.
    return stampDir + "/" + Hex(Hash(fs::path(job.outputs.front()).lexically_relative(stampDir).string()));
}

bool OutputsExist(const Job& job) {
    for (const auto& out : job.outputs)
        if (!fs::exists(out)) return false;
    return true;
}

}  // namespace

JobStats RunJobs(const std::vector<Job>& jobs, const std::string& stampDir, int workers) {
    MakeFolders(stampDir);
    std::atomic<size_t> next{0};
    std::atomic<int> ran{0}, skipped{0}, failed{0};
    std::mutex logMutex;
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            const std::string stamp = StampPath(stampDir, job);
            const std::string key = Hex(Hash(job.key()));
            // A stamp that cannot be read equals no key, so the job runs.
            if (OutputsExist(job) && ReadText(stamp) == key) {
                ++skipped;
                continue;
            }
            std::string error;
            for (const auto& out : job.outputs) MakeFolders(fs::path(out).parent_path().string());
            // The stamp is written last; a run that breaks off earlier is not taken for finished.
            if (job.run(&error) && OutputsExist(job) && WriteFileAtomic(stamp, key, &error)) {
                ++ran;
                continue;
            }
            ++failed;
            std::lock_guard lock(logMutex);
            engine::Logger::Error("course: " + job.name + " failed: " + error);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too.
    for (int w = 1; w < workers; ++w) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return {ran.load(), skipped.load(), failed.load()};
}

}  // namespace course
