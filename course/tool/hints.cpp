/*
 * Finds a word in its displayed sentence, lays that sentence out and turns the word's glyph
 * positions into the numbers of its cover. MeasureHint and HintInsideSentence both go through
 * DisplayedSentence, LayoutStyle and LineCentre, so a hint is checked against the same kind of
 * layout it was measured in. The word search and the glyphs meet through byte offsets into the
 * displayed text. GAME07 takes a separate path that yields only a width.
 */
#include "course/tool/hints.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/render/utf8.h"
#include "model/record_numbers.h"

namespace course {

namespace {

engine::TextStyle LayoutStyle(GameType game) {
    SentenceStyle s = StyleOf(game);
    engine::TextStyle style;
    style.fontSize = s.fontSize;
    style.box = {s.boxWidth, 0};
    style.wordWrap = true;
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    return style;
}

// Vertical centre of a line relative to the box's centre.
float LineCentre(const engine::TextLayoutResult& r, const engine::TextLine& line) {
    // Baseline plus ascent is the line's top; half a line height down is its middle, and half the
    // box moves the origin to the box's centre. Baseline 30, ascent 50, line height 70 and box
    // height 100 give -5.
    return line.baseline + r.ascent - r.lineHeight * 0.5f - r.box.y * 0.5f;
}

// Letters and digits (any outside ASCII too, with their accents), apostrophes and hyphens; of the
// punctuation outside ASCII only the apostrophe ’ belongs to a word.
bool IsWordCharacter(char32_t cp) {
    if (cp < 0x80) return std::isalnum(static_cast<int>(cp)) || cp == '\'' || cp == '-';
    return cp == U'\u2019' || cp < 0x2000 || cp > 0x206F;
}

// The code point that ends just before byte `at`.
char32_t CodePointBefore(std::string_view text, size_t at) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so stepping back over them reaches the lead
    // byte. `at` must be above 0.
    size_t start = at - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return engine::DecodeUtf8(text, start);
}

// Byte offset of `word` standing alone in `text`.
std::optional<size_t> FindWholeWord(const std::string& text, const std::string& word) {
    // A hit inside a longer word is passed over and the search goes on one byte later: in "The
    // cathedral cat", "cat" fails at 4 because an h follows, and is found at 14.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool startOk = at == 0 || !IsWordCharacter(CodePointBefore(text, at));
        size_t end = at + word.size();
        const bool endOk = end == text.size() || !IsWordCharacter(engine::DecodeUtf8(text, end));
        if (startOk && endOk) return at;
    }
    return std::nullopt;
}

}  // namespace

SentenceStyle StyleOf(GameType game) {
    switch (game) {
        case GameType::GAME02:
            return {56, 1000};  // the driving game's question box
        case GameType::GAME03:
            return {60, 1100};  // the escalator game's question box
        case GameType::GAME04:
        case GameType::GAME05:
            return {60, 1000};  // the sentence above the letter board
        default:
            return {56, 1800};  // GAME07's hint tab (one line, at most 1800 wide)
    }
}

// One byte replaces one byte, so length and byte offsets stay those of the original sentence.
std::string DisplayedSentence(const std::string& sentence) {
    std::string shown = sentence;
    for (char& c : shown)
        if (c == ',') c = ' ';
    return shown;
}

std::string Hint::Text() const {
    return fmt::format("{},{},{}", x, y, width);
}

std::optional<Hint> MeasureHint(GameType game, const std::string& sentence, const std::string& word) {
    const std::string shown = DisplayedSentence(sentence);
    auto at = FindWholeWord(shown, word);
    if (!at) return std::nullopt;
    auto r = engine::TextLayout::Layout(shown, LayoutStyle(game));
    const engine::LaidOutGlyph* first = nullptr;
    const engine::LaidOutGlyph* last = nullptr;
    for (const auto& g : r.glyphs) {
        // Keeps the glyphs whose bytes belong to the word; the first and last of them give its
        // drawn ends.
        if (g.byteOffset < *at || g.byteOffset >= *at + word.size()) continue;
        if (!first) first = &g;
        last = &g;
    }
    if (!first || r.lines.empty()) return std::nullopt;
    const float left = first->x;
    const float right = last->x + last->advance;
    Hint hint;
    // Moves the origin from the box's left edge to its centre. With ends at 400 and 520 in a box
    // 1000 wide, x is 460 - 500 = -40 and the width is 120 + 16 = 136.
    hint.x = static_cast<int>(std::lround((left + right) * 0.5f - r.box.x * 0.5f));
    hint.y = static_cast<int>(std::lround(LineCentre(r, r.lines[static_cast<size_t>(first->line)])));
    hint.width = static_cast<int>(std::lround(right - left + 2 * kHintMargin));
    return hint;
}

int MeasureGame07HintSize(const std::string& sentence) {
    engine::TextStyle style;
    style.fontSize = StyleOf(GameType::GAME07).fontSize;
    return static_cast<int>(std::lround(engine::TextLayout::Measure(sentence, style).x)) + kGame07HintPadding;
}

std::optional<Hint> ParseHint(const std::string& text) {
    const auto read = RecordNumbers::ReadHint(text);
    if (!read) return std::nullopt;
    return Hint{read->x, read->y, read->width};
}

bool HintInsideSentence(GameType game, const std::string& sentence, const Hint& hint, std::string* why) {
    auto r = engine::TextLayout::Layout(DisplayedSentence(sentence), LayoutStyle(game));
    const float tolerance = 1;
    for (const auto& line : r.lines) {
        // The tolerance absorbs the rounding of the hint to whole pixels. The first line at the
        // hint's height decides the result; later lines are not tried.
        if (std::abs(LineCentre(r, line) - hint.y) > tolerance) continue;
        // A line starting at 300 and 400 wide in a box 1000 wide allows -209 to 209: a cover at x
        // -100, 200 wide, fits, while one at x -150 reaches -250 and fails.
        const float lineLeft = line.x - r.box.x * 0.5f - kHintMargin - tolerance;
        const float lineRight = line.x + line.width - r.box.x * 0.5f + kHintMargin + tolerance;
        if (hint.width > 0 && hint.x - hint.width * 0.5f >= lineLeft &&
            hint.x + hint.width * 0.5f <= lineRight)
            return true;
        *why = fmt::format("hint {} leaves its line [{:.0f}, {:.0f}]", hint.Text(), lineLeft, lineRight);
        return false;
    }
    *why = fmt::format("hint {} lies on no line of the sentence", hint.Text());
    return false;
}

}  // namespace course
