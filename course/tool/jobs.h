// Runs the course build's jobs on a pool of workers. A job is skipped when its outputs exist and
// its key (the recipe and the hashes of its inputs) matches the stamp of its last successful run,
// so a second build with nothing changed runs nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace course {

struct Job {
    std::string name;                  // for the log
    std::vector<std::string> outputs;  // every file the job makes; the first names its stamp
    // Computed in the worker, after earlier phases made the inputs it hashes.
    std::function<std::string()> key;
    // Makes the outputs whole (temp file + rename); false with a reason on failure.
    std::function<bool(std::string* error)> run;
};

struct JobStats {
    int ran = 0;
    int skipped = 0;
    int failed = 0;
};

// Runs every job of one phase (jobs of a phase do not depend on each other); logs each failure.
JobStats RunJobs(const std::vector<Job>& jobs, const std::string& stampDir, int workers);

}  // namespace course
