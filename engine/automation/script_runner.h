// Runs an automation script against the application on the virtual clock, one command after
// the other; the first failure prints "file:line: command: why" to stderr and ends the run.
#pragma once

#include <cstdio>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

#include "engine/automation/script.h"
#include "engine/core/math.h"

namespace engine {

class Application;
class Node;

class ScriptRunner {
public:
    // Starts hearing the log at once: make the runner before Application::Start so that
    // `expect-log` sees the start-up traces too.
    explicit ScriptRunner(Application& app);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // 0 when every command passed, 1 at the first failure.
    int Run(const Script& script);
    // Loads and runs the script file; a file that does not parse fails before anything runs.
    // "-" reads standard input instead (RunInteractive).
    int RunFile(const std::string& path);
    // Reads commands one line at a time as they arrive and answers each on `out` with "ok" or
    // "error: WHY" (then returns 1); the end of input returns 0. Nothing runs between commands, so
    // a driver that thinks for a while misses no frame. Blank and comment lines get no answer.
    int RunInteractive(std::istream& in, std::FILE* out);

private:
    // Returns why the command failed, or "" when it passed.
    std::string Execute(const ScriptCommand& command);
    // Where `dump` without a file prints.
    std::FILE* dumpOut_ = stdout;
    std::string Expect(const ScriptCommand& command);
    // The one node PATH names, or null with `why` set (listing the candidates).
    Node* FindOne(const std::string& path, std::string& why);
    void Frames(int count);
    Vec2 ToScreen(float x, float y) const;
    bool LogContains(const std::string& text);

    Application& app_;
    int sinkId_ = 0;
    std::mutex logMutex_;
    std::vector<std::string> log_;
    bool ranFrame_ = false;
};

// RunFile on a runner made now (it hears only what is logged from here on).
int RunScript(Application& app, const std::string& path);

}  // namespace engine
