/*
 * Keeps a running total of bytes and items per memory kind in atomic counters. An AccountedBytes
 * adds itself when built, moves its entry in Set and takes it off when destroyed, so the totals
 * follow object lifetimes. Of reads them without a lock.
 */
#include "engine/core/memory_account.h"

#include <atomic>

namespace engine {
namespace {

struct Counters {
    std::atomic<int64_t> bytes{0};
    std::atomic<int64_t> items{0};
};

// The kind's numeric value is the index, so the enumerators must stay consecutive from 0 and
// kMemoryKinds must match their number.
std::array<Counters, kMemoryKinds>& All() {
    static std::array<Counters, kMemoryKinds> counters;
    return counters;
}

}  // namespace

MemoryFigure MemoryAccount::Of(MemoryKind kind) {
    const Counters& counters = All()[static_cast<size_t>(kind)];
    // Two separate relaxed loads: while another thread is in Add, the bytes and items may be from
    // different moments.
    return {counters.bytes.load(std::memory_order_relaxed), counters.items.load(std::memory_order_relaxed)};
}

std::string_view MemoryAccount::Name(MemoryKind kind) {
    switch (kind) {
        case MemoryKind::Pictures:
            return "pictures";
        case MemoryKind::TextPictures:
            return "text pictures";
        case MemoryKind::VideoPictures:
            return "video pictures";
        case MemoryKind::SoundClips:
            return "sound clips";
        case MemoryKind::FontFaces:
            return "font faces";
    }
    return "?";
}

std::array<MemoryKind, kMemoryKinds> MemoryAccount::Kinds() {
    return {MemoryKind::Pictures, MemoryKind::TextPictures, MemoryKind::VideoPictures, MemoryKind::SoundClips,
            MemoryKind::FontFaces};
}

void MemoryAccount::Add(MemoryKind kind, int64_t bytes, int64_t items) {
    Counters& counters = All()[static_cast<size_t>(kind)];
    counters.bytes.fetch_add(bytes, std::memory_order_relaxed);
    counters.items.fetch_add(items, std::memory_order_relaxed);
}

AccountedBytes::AccountedBytes(MemoryKind kind, int64_t bytes) : kind_(kind), bytes_(bytes) {
    MemoryAccount::Add(kind_, bytes_, 1);
}

AccountedBytes::~AccountedBytes() {
    MemoryAccount::Add(kind_, -bytes_, -1);
}

// The old entry must come off before the fields change, as it is removed by their values. Going
// from 100 to 250 bytes of one kind adds -100 then 250, and the item count ends where it was.
void AccountedBytes::Set(MemoryKind kind, int64_t bytes) {
    MemoryAccount::Add(kind_, -bytes_, -1);
    kind_ = kind;
    bytes_ = bytes;
    MemoryAccount::Add(kind_, bytes_, 1);
}

}  // namespace engine
