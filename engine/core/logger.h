// The debug trace and the error log. Every line also reaches the registered sinks, so the
// automation can check what was printed.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Trace, Error };

class Logger {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Debug trace: printed to stderr only when verbose; always passed to the sinks.
    static void Log(std::string_view message);
    // Always printed to stderr, and passed to the sinks.
    static void Error(std::string_view message);

    static void SetVerbose(bool verbose);
    static bool Verbose();

    // Returns an id for RemoveSink. Sinks may be called from any thread (one at a time).
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace engine
