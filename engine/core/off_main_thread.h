// co_await CoRunOffMainThread(work): runs `work` on a worker thread while the frames go on and
// resumes once it has ended (slow disk work: deletes, syncs). It counts as background work, so a
// headless frame waits for it and runs stay frame-exact. A routine dropped early waits for it.
// Pass a named std::function, not a lambda written inside the co_await: GCC 12 destroys such a
// temporary twice, which double-releases whatever it captured by value.
#pragma once

#include <functional>
#include <stop_token>

#include "engine/core/routine.h"

namespace engine {

Routine CoRunOffMainThread(std::function<void()> work);
// The same for long work that can stop early: its token asks it to once the routine is dropped.
Routine CoRunOffMainThread(std::function<void(std::stop_token)> work);

}  // namespace engine
