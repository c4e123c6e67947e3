// Runs an external tool (sox, espeak-ng, ffmpeg) from an argument vector: course text reaches
// the tool as one argument each, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace course {

// Waits for the tool; false with the tool's last error lines on a non-zero exit.
bool RunTool(const std::vector<std::string>& argv, std::string* error);

// Runs the tools one after another, stopping at the first failure.
bool RunTools(const std::vector<std::vector<std::string>>& commands, std::string* error);

}  // namespace course
