// Test support: objects that land where the last freed one of their kind was, as a busy allocator
// puts them (and a sanitizer's allocator never does), so that a test shows whether a cache takes a
// new object for the freed one whose address it got.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine::testkit {

// Made with `new` (make_unique, AddChild), a T here takes the block of the last one deleted.
// Freed blocks are kept for that and never given back.
template <class T>
struct AtFreedAddress : T {
    using T::T;

    static void* operator new(std::size_t size) {
        auto& freed = Freed();
        if (freed.empty()) return ::operator new(size);
        void* block = freed.back();
        freed.pop_back();
        return block;
    }
    static void operator delete(void* block) noexcept { Freed().push_back(block); }

private:
    static std::vector<void*>& Freed() {
        static auto* freed = new std::vector<void*>;  // never destroyed: its blocks stay reachable
        return *freed;
    }
};

}  // namespace engine::testkit
