#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

struct VideoFrame {
    std::vector<uint8_t> planes;  // the picture, as the decoder writes it
    int64_t number = 0;
    uint64_t generation = 0;  // which seek (or start) the frame belongs to
};

// A few preallocated pictures handed from the decode thread to the main thread in order. The
// decode thread waits for a free slot; the main thread never waits, it only takes the lock.
class FrameQueue {
public:
    FrameQueue(int slots, size_t pictureBytes);

    // Decode thread: a free slot to fill, waiting for one; null once Interrupt was called
    // (until the next ClearInterrupt).
    VideoFrame* AcquireFree();
    void Publish(VideoFrame* frame);
    void Interrupt();
    void ClearInterrupt();

    // Main thread: the i-th ready frame (0 = oldest), or null.
    const VideoFrame* Peek(int i) const;
    // Main thread: the oldest ready frame, to take its picture (by swapping, same size) before
    // PopFront; null when none.
    VideoFrame* Front();
    // Gives the oldest ready frame back to the decode thread.
    void PopFront();

private:
    mutable std::mutex lock_;
    std::condition_variable freed_;
    std::vector<VideoFrame> slots_;
    std::vector<int> free_;   // slot indices, used as a stack
    std::vector<int> ready_;  // slot indices, a ring in decode order
    int readyHead_ = 0;
    int readyCount_ = 0;
    bool interrupted_ = false;
};

}  // namespace engine
