/*
 * Moves slot indices between a stack of free slots and a ring of ready ones, while the pictures
 * stay where they are. A slot goes from AcquireFree to Publish to PopFront, and between the first
 * two it is in neither list, so the decode thread can fill it without the lock.
 */
#include "engine/video/frame_queue.h"

namespace engine {

// The ring has room for every slot, so Publish cannot overflow it.
FrameQueue::FrameQueue(int slots, size_t pictureBytes)
    : slots_(static_cast<size_t>(slots)), ready_(slots_.size()) {
    free_.reserve(slots_.size());
    for (int i = 0; i < slots; ++i) {
        slots_[static_cast<size_t>(i)].planes.resize(pictureBytes);
        free_.push_back(i);
    }
}

VideoFrame* FrameQueue::AcquireFree() {
    std::unique_lock guard(lock_);
    freed_.wait(guard, [&] { return interrupted_ || !free_.empty(); });
    if (interrupted_) return nullptr;
    int slot = free_.back();
    free_.pop_back();
    return &slots_[static_cast<size_t>(slot)];
}

void FrameQueue::Publish(VideoFrame* frame) {
    std::lock_guard guard(lock_);
    auto slot = static_cast<int>(frame - slots_.data());
    // With 4 slots, head 3 and 2 ready, the new entry goes to (3 + 2) % 4 = 1.
    ready_[static_cast<size_t>((readyHead_ + readyCount_) % static_cast<int>(ready_.size()))] = slot;
    ++readyCount_;
}

void FrameQueue::Interrupt() {
    {
        std::lock_guard guard(lock_);
        // Set under the lock, so a waiter cannot miss it between checking and sleeping.
        interrupted_ = true;
    }
    freed_.notify_all();
}

void FrameQueue::ClearInterrupt() {
    std::lock_guard guard(lock_);
    interrupted_ = false;
}

const VideoFrame* FrameQueue::Peek(int i) const {
    std::lock_guard guard(lock_);
    if (i >= readyCount_) return nullptr;
    return &slots_[static_cast<size_t>(
        ready_[static_cast<size_t>((readyHead_ + i) % static_cast<int>(ready_.size()))])];
}

VideoFrame* FrameQueue::Front() {
    std::lock_guard guard(lock_);
    if (readyCount_ == 0) return nullptr;
    return &slots_[static_cast<size_t>(ready_[static_cast<size_t>(readyHead_)])];
}

void FrameQueue::PopFront() {
    {
        std::lock_guard guard(lock_);
        if (readyCount_ == 0) return;
        free_.push_back(ready_[static_cast<size_t>(readyHead_)]);
        readyHead_ = (readyHead_ + 1) % static_cast<int>(ready_.size());
        --readyCount_;
    }
    freed_.notify_one();
}

}  // namespace engine
