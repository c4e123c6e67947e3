// Bytes held by the engine's big consumers, by kind, so a run can show what it holds and that
// nothing grows without bound. Counts are kept by the holders themselves (an AccountedBytes member)
// and read from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

enum class MemoryKind { Pictures, TextPictures, VideoPictures, SoundClips, FontFaces };
inline constexpr int kMemoryKinds = 5;

struct MemoryFigure {
    int64_t bytes = 0;
    int64_t items = 0;
};

class MemoryAccount {
public:
    static MemoryFigure Of(MemoryKind kind);
    static std::string_view Name(MemoryKind kind);
    static std::array<MemoryKind, kMemoryKinds> Kinds();

private:
    friend class AccountedBytes;
    static void Add(MemoryKind kind, int64_t bytes, int64_t items);
};

// One item's entry in the account: counted while it lives.
class AccountedBytes {
public:
    AccountedBytes(MemoryKind kind, int64_t bytes);
    ~AccountedBytes();
    AccountedBytes(const AccountedBytes&) = delete;
    AccountedBytes& operator=(const AccountedBytes&) = delete;

    void Set(MemoryKind kind, int64_t bytes);
    MemoryKind Kind() const { return kind_; }
    int64_t Bytes() const { return bytes_; }

private:
    MemoryKind kind_;
    int64_t bytes_;
};

}  // namespace engine
