/*
 * Grows one private mapping in whole steps of kPage and appends to its end; Clear unmaps it and
 * leaves the buffer ready for reuse.
 */
#include "engine/net/body_buffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr size_t kPage = size_t{2} << 20;  // huge-page size, so every step is a whole huge page

size_t RoundUp(size_t size) {
    // Rounds up: 3 MB becomes 4 MB, while exactly 2 MB stays 2 MB.
    return (size + kPage - 1) / kPage * kPage;
}

}  // namespace

BodyBuffer::~BodyBuffer() {
    Clear();
}

void BodyBuffer::Clear() {
    if (data_) munmap(data_, capacity_);
    data_ = nullptr;
    size_ = capacity_ = 0;
}

bool BodyBuffer::Reserve(size_t capacity) {
    if (capacity <= capacity_) return true;
    capacity = RoundUp(capacity);
    // Growing may move the mapping, so spans taken from Bytes() earlier must not be used
    // afterwards.
    void* memory = data_
                       ? mremap(data_, capacity_, capacity, MREMAP_MAYMOVE)
                       : mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return false;
    madvise(memory, capacity, MADV_HUGEPAGE);
    data_ = static_cast<uint8_t*>(memory);
    capacity_ = capacity;
    return true;
}

bool BodyBuffer::Append(const uint8_t* data, size_t size) {
    // At least doubling keeps the number of remaps small over many little appends.
    if (size_ + size > capacity_ && !Reserve(std::max(size_ + size, capacity_ * 2))) return false;
    std::memcpy(data_ + size_, data, size);
    size_ += size;
    return true;
}

}  // namespace engine
