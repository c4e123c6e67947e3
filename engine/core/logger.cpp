/*
 * Sends both trace and error lines through Write, which prints to stderr when asked and then calls
 * the registered sinks in the order they were added. One mutex covers the printing, the sink calls
 * and the sink list, so lines from different threads do not interleave.
 */
#include "engine/core/logger.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Logger::Sink>> sinks;
    int nextId = 1;
};

LogState& State() {
    static LogState state;
    return state;
}

std::atomic<bool> verbose{false};

void Write(LogLevel level, std::string_view message, bool print) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (print) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
    // Sinks run with the mutex held, so a sink must not log, add or remove sinks: the mutex is not
    // recursive.
    for (auto& [id, sink] : state.sinks) sink(level, message);
}

}  // namespace

void Logger::Log(std::string_view message) {
    Write(LogLevel::Trace, message, verbose.load());
}

void Logger::Error(std::string_view message) {
    Write(LogLevel::Error, message, true);
}

void Logger::SetVerbose(bool on) {
    verbose.store(on);
}

bool Logger::Verbose() {
    return verbose.load();
}

int Logger::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.emplace_back(state.nextId, std::move(sink));
    // Ids start at 1 and are not reused after a removal.
    return state.nextId++;
}

void Logger::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
