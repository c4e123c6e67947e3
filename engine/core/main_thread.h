// Hands work from any thread to the frame loop (async loads, network results).
#pragma once

#include <functional>

namespace engine {

class MainThread {
public:
    // Callable from any thread; the task runs on the main thread at the next Drain.
    static void Post(std::function<void()> task);
    // Called by the frame loop once a frame. Tasks posted while draining run next frame.
    static void Drain();
    // Whether tasks wait for the next Drain.
    static bool HasPending();
    // Marks the calling thread as the main thread (the platform does it at start-up).
    static void BindToCurrentThread();
    static bool IsMainThread();
};

}  // namespace engine
