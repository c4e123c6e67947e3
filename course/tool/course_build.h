// The whole course build: records first, then four phases of jobs (pictures and speech; tracks,
// packages and contact sheets; videos and track packages; the server's archives and the videos'
// contact frames).
#pragma once

#include <string>

namespace course {

struct BuildOptions {
    std::string source;  // the authored books and art (course/)
    std::string out;
    bool fixture = false;
    int jobs = 1;
};

// Returns the process exit code: 0 when everything was made.
int BuildCourse(const BuildOptions& options);

}  // namespace course
