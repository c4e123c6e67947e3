// A response body of any size: one anonymous mapping that grows in place (mremap) and asks for
// huge pages, so a 200 MB download is neither copied on growth nor faulted in 4 KB at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class BodyBuffer {
public:
    BodyBuffer() = default;
    ~BodyBuffer();
    BodyBuffer(const BodyBuffer&) = delete;
    BodyBuffer& operator=(const BodyBuffer&) = delete;

    // False (nothing changed) when the memory cannot be had.
    bool Reserve(size_t capacity);
    bool Append(const uint8_t* data, size_t size);
    // Gives the memory back.
    void Clear();

    size_t Size() const { return size_; }
    std::span<const uint8_t> Bytes() const { return {data_, size_}; }

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

}  // namespace engine
