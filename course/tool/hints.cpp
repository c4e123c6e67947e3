/*
 * Works out where a sentence game must place the cover over a word, and checks such covers.
 * MeasureHint lays the sentence out in the game's style, finds the word's glyphs and turns their
 * extent into a Hint; HintInsideSentence repeats the same layout and tests a given hint against
 * its lines. Both go through DisplayedSentence and LayoutStyle, so measuring and checking agree
 * only while they share these.
 */
#include "course/tool/hints.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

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
    // Baseline plus ascent is the top of the line. Half a line height down from there is its
    // middle, and taking off half the box height moves the origin to the box's centre.
    return line.baseline + r.ascent - r.lineHeight * 0.5f - r.box.y * 0.5f;
}

bool IsWordChar(char c) {
    // Apostrophes and hyphens belong to a word, so "cat" is not found in "cat's".
    return std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || c == '-';
}

// Byte offset of `word` standing alone in `text`.
std::optional<size_t> FindWholeWord(const std::string& text, const std::string& word) {
    // After a refused match the search moves on by one byte: in "caterpillar cat" offset 0 is
    // refused and offset 12 accepted.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        bool startOk = at == 0 || !IsWordChar(text[at - 1]);
        size_t end = at + word.size();
        bool endOk = end == text.size() || !IsWordChar(text[end]);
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
        if (g.byteOffset < *at || g.byteOffset >= *at + word.size()) continue;
        if (!first) first = &g;
        last = &g;
    }
    if (!first || r.lines.empty()) return std::nullopt;
    const float left = first->x;
    const float right = last->x + last->advance;
    Hint hint;
    // In a box 1000 wide, a word drawn from 300 to 400 gets x = 350 - 500 = -150 and width 100 +
    // 16 = 116.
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
    std::istringstream in(text);
    Hint h;
    char c1 = 0, c2 = 0;
    if (!(in >> h.x >> c1 >> h.y >> c2 >> h.width) || c1 != ',' || c2 != ',') return std::nullopt;
    // Trailing spaces are skipped first; anything still left makes the text invalid.
    if (in >> std::ws; !in.eof()) return std::nullopt;
    return h;
}

bool HintInsideSentence(GameType game, const std::string& sentence, const Hint& hint, std::string* why) {
    auto r = engine::TextLayout::Layout(DisplayedSentence(sentence), LayoutStyle(game));
    const float tolerance = 1;
    for (const auto& line : r.lines) {
        // The hint holds whole numbers while the layout has fractions, so one unit of slack
        // absorbs the rounding.
        if (std::abs(LineCentre(r, line) - hint.y) > tolerance) continue;
        const float lineLeft = line.x - r.box.x * 0.5f - kHintMargin - tolerance;
        const float lineRight = line.x + line.width - r.box.x * 0.5f + kHintMargin + tolerance;
        if (hint.width > 0 && hint.x - hint.width * 0.5f >= lineLeft &&
            hint.x + hint.width * 0.5f <= lineRight)
            return true;
        *why = fmt::format("hint {} leaves its line [{:.0f}, {:.0f}]", hint.Text(), lineLeft, lineRight);
        // The first line at the hint's height decides; later lines are not tried.
        return false;
    }
    *why = fmt::format("hint {} lies on no line of the sentence", hint.Text());
    return false;
}

}  // namespace course
