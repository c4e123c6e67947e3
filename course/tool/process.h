// Runs an external tool (sox, espeak-ng, ffmpeg) from an argument vector: course text reaches
// the tool as one argument each, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace course {

// Waits for the tool; false with the tool's last error lines on a non-zero exit.
bool RunTool(const std::vector<std::string>& argv, std::string* error);

// As RunTool, with everything the tool wrote (stdout, then stderr, interleaved) in *output.
bool RunToolOutput(const std::vector<std::string>& argv, std::string* output, std::string* error);

// Runs the tools one after another, stopping at the first failure.
bool RunTools(const std::vector<std::vector<std::string>>& commands, std::string* error);

// A tool fed through its standard input (ffmpeg reading raw video frames).
class ToolPipe {
public:
    ToolPipe() = default;
    ~ToolPipe();  // closes the pipe and waits, if Finish was not called
    ToolPipe(const ToolPipe&) = delete;
    ToolPipe& operator=(const ToolPipe&) = delete;

    bool Start(const std::vector<std::string>& argv, std::string* error);
    // False when the tool has gone (its reason comes from Finish).
    bool Write(const void* bytes, size_t size);
    // Closes the input and waits; false with the tool's last error lines on a non-zero exit.
    bool Finish(std::string* error);

private:
    std::string name_;
    int pid_ = -1;
    int input_ = -1;
    int errFd_ = -1;
};

}  // namespace course
