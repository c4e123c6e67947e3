// The hint numbers of the sentence games, measured with the engine's own text layout in the font
// and size each game draws its sentence in (the games use the same styles; see course/README.md).
//
// A game draws the sentence centred (both ways) in its sentence text box, wrapping at spaces to
// the box width. Its cover is a child of that box, anchored and pivoted at the box's centre:
// the hint "x,y,width" is the covered word's centre relative to the box's centre (y up) and the
// word's drawn width plus a margin on each side.
#pragma once

#include <optional>
#include <string>

#include "engine/render/text_layout.h"
#include "model/enums.h"

namespace course {

struct SentenceStyle {
    float fontSize;
    float boxWidth;
};

// The style a game draws its sentence (or GAME07 its hint text) in.
SentenceStyle StyleOf(GameType game);

constexpr float kHintMargin = 8;        // cover overlap on each side of the word
constexpr int kGame07HintPadding = 90;  // the tab's own padding beside its text

// The sentence as the game shows it: commas become spaces.
std::string DisplayedSentence(const std::string& sentence);

struct Hint {
    int x = 0;
    int y = 0;
    int width = 0;
    std::string Text() const;  // "x,y,width"
};

// The cover of the first whole-word occurrence of `word` in the displayed sentence; nothing when
// the sentence does not contain it.
std::optional<Hint> MeasureHint(GameType game, const std::string& sentence, const std::string& word);

// The hint tab width of a GAME07 sentence: its measured width plus the tab's padding.
int MeasureGame07HintSize(const std::string& sentence);

// Parses "x,y,width" as the games read it (RecordNumbers::ReadHint).
std::optional<Hint> ParseHint(const std::string& text);

// Whether the cover lies on one of the sentence's drawn lines and within its ends (the margin
// allowed); `why` says how it leaves the sentence.
bool HintInsideSentence(GameType game, const std::string& sentence, const Hint& hint, std::string* why);

}  // namespace course
