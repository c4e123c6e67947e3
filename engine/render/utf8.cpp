/*
 * Turns bytes into code points, and code points into the characters a reader sees. DecodeUtf8 is
 * the step everything rests on: CharacterEnd calls it until a code point no longer belongs to the
 * first one, SplitCharacters and CharacterCount hop from one such end to the next, and the
 * validity functions call it directly. Each decode moves at least one byte forward, so the loops
 * end on broken input too. No state is kept between calls.
 */
#include "engine/render/utf8.h"

namespace engine {
namespace {

constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";

// Code points drawn together with the one before them.
bool JoinsPrevious(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) ||    // combining diacritical marks
           (cp >= 0x1AB0 && cp <= 0x1AFF) ||    // their extension
           (cp >= 0x1DC0 && cp <= 0x1DFF) ||    // their supplement
           (cp >= 0x20D0 && cp <= 0x20FF) ||    // marks for symbols, the keycap among them
           (cp >= 0xFE00 && cp <= 0xFE0F) ||    // variation selectors
           (cp >= 0xFE20 && cp <= 0xFE2F) ||    // half marks
           (cp >= 0x1F3FB && cp <= 0x1F3FF) ||  // skin tones
           (cp >= 0xE0020 && cp <= 0xE007F);    // tag sequences
}

constexpr char32_t kZeroWidthJoiner = 0x200D;

bool IsRegionalIndicator(char32_t cp) {
    return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}

}  // namespace

// `pos` must be below text.size(): the lead byte is read before any length is checked.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    // Without the cast, a signed char would make 0xE9 negative and the range tests below would
    // miss it.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // The lead byte gives the length and the range of the second byte that keeps the form shortest
    // and inside U+0000..U+10FFFF without surrogates.
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 AF would spell "/" in three bytes, ED A0 80 would give the surrogate U+D800, and
        // F4 90 80 80 would give 0x110000; the narrowed second-byte ranges reject all three.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    // The size test stands before the reads of the second byte, so a sequence cut at the end of
    // the text is never read past.
    if (length == 0 || pos + length > text.size() || byte(pos + 1) < low || byte(pos + 1) > high) {
        ++pos;
        return kReplacementCharacter;
    }
    // Keeps the lead's payload bits: for length 3 the mask is 0x0F. E2 80 99 goes 0x2, then 0x80,
    // then 0x2019.
    char32_t cp = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            // Skips the lead alone, so in E2 80 "x" the 80 is judged by itself next and the "x"
            // survives.
            ++pos;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    pos += length;
    return cp;
}

size_t CharacterEnd(std::string_view text, size_t pos) {
    const char32_t first = DecodeUtf8(text, pos);
    bool joinNext = false;
    bool pairedFlag = false;
    while (pos < text.size()) {
        size_t next = pos;
        const char32_t cp = DecodeUtf8(text, next);
        // Once a flag has its second half, a third indicator starts a new character: four in a row
        // make two flags.
        const bool flagHalf = IsRegionalIndicator(first) && IsRegionalIndicator(cp) && !pairedFlag;
        // After a joiner the next code point is taken whatever it is; `next` is only a trial
        // position until this test passes.
        if (!joinNext && !JoinsPrevious(cp) && cp != kZeroWidthJoiner && !flagHalf) break;
        pairedFlag = pairedFlag || flagHalf;
        joinNext = cp == kZeroWidthJoiner;
        pos = next;
    }
    return pos;
}

std::vector<std::string> SplitCharacters(std::string_view text) {
    std::vector<std::string> characters;
    for (size_t pos = 0; pos < text.size();) {
        const size_t end = CharacterEnd(text, pos);
        characters.emplace_back(text.substr(pos, end - pos));
        pos = end;
    }
    return characters;
}

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) pos = CharacterEnd(text, pos);
    return count;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        // A U+FFFD really present in the text takes three bytes, so only a step of one byte marks
        // a broken one.
        if (DecodeUtf8(text, pos) == kReplacementCharacter && pos - start == 1) return false;
    }
    return true;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const bool broken = DecodeUtf8(text, pos) == kReplacementCharacter && pos - start == 1;
        // A broken byte grows from one byte to three, so the result can outgrow the reserved size.
        valid += broken ? kReplacementBytes : text.substr(start, pos - start);
    }
    return valid;
}

}  // namespace engine
