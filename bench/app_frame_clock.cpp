/*
 * Splits each frame's thread CPU time by two alternating readings: OnUpdateEnd closes the update
 * and pushes the mark, and OnFrameStart, on seeing it, closes the draw and opens the next frame.
 * Both must run on the same thread, since the clock is per thread.
 */
#include "bench/app_frame_clock.h"

#include <SDL_events.h>

#include <ctime>

#include "engine/platform/application.h"

namespace bench {
namespace {

double CpuMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

double ThreadCpuMs() {
    return CpuMs(CLOCK_THREAD_CPUTIME_ID);
}

double ProcessCpuMs() {
    return CpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

AppFrameClock::AppFrameClock(engine::Application& app) : app_(app), markEvent_(SDL_RegisterEvents(1)) {
    frameHook_ = app_.AddFrameHook([this] { OnUpdateEnd(); });
    eventHook_ = app_.AddEventHook([this](const SDL_Event& event) {
        if (event.type == markEvent_) OnFrameStart();
    });
}

AppFrameClock::~AppFrameClock() {
    app_.RemoveHook(frameHook_);
    app_.RemoveHook(eventHook_);
}

void AppFrameClock::OnFrameStart() {
    const double now = ThreadCpuMs();
    // The first mark has no earlier start, so it records nothing. With a start at 10 ms, update
    // end at 14 and next mark at 20, the frame gets update 4 and draw 6.
    if (updateEnd_ && frameStart_) {
        current_.drawMs = now - *updateEnd_;
        done_.push_back(current_);
    }
    frameStart_ = now;
    updateEnd_.reset();
}

void AppFrameClock::OnUpdateEnd() {
    const double now = ThreadCpuMs();
    if (frameStart_) current_.updateMs = now - *frameStart_;
    updateEnd_ = now;
    SDL_Event mark{};
    mark.type = markEvent_;
    SDL_PushEvent(&mark);
}

std::vector<FrameCost> AppFrameClock::Take() {
    std::vector<FrameCost> taken;
    taken.swap(done_);
    return taken;
}

}  // namespace bench
