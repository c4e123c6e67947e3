// The look shared by the navigator and the dialogs: white rounded panels with a soft shadow,
// big pill buttons, Comic Neue Bold in dark navy.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace ShellStyle {

inline constexpr engine::Color NAVY = engine::Color::FromRGBA8(0x1B, 0x2A, 0x4A);
inline constexpr engine::Color SOFT_NAVY = engine::Color::FromRGBA8(0x4A, 0x5A, 0x7A);
inline constexpr engine::Color OK_GREEN = engine::Color::FromRGBA8(0x3C, 0xC1, 0x6E);
inline constexpr engine::Color CANCEL_CORAL = engine::Color::FromRGBA8(0xFF, 0x7A, 0x6B);
inline constexpr engine::Color DIM = engine::Color::FromRGBA8(0x1B, 0x2A, 0x4A, 0x8C);

// Stretches a node over its parent.
void Stretch(engine::UINode* node);
// A full-screen dimmer that also keeps taps from reaching the screens below.
engine::Image* AddDimmer(engine::UINode* parent);
// A white rounded panel over a soft shadow, centred at `position`.
engine::Image* AddPanel(engine::UINode* parent, engine::Vec2 size, engine::Vec2 position);
engine::Text* AddLabel(engine::UINode* parent, std::string name, float fontSize, engine::Color color,
                       engine::Vec2 size, engine::Vec2 position);
// A big colour emoji (or any short text) as a label that taps pass through to what it decorates.
engine::Text* AddEmoji(engine::UINode* parent, std::string name, std::string_view emoji, float size,
                       engine::Vec2 position);
// A label whose text may be long (messages with a path in them): it wraps inside its rectangle
// and, when still too tall, shrinks down to minFontSize.
void FitInside(engine::Text* label, float minFontSize);
// A big pill button in `color` with a white label.
engine::Button* AddPillButton(engine::UINode* parent, std::string name, std::string_view label,
                              engine::Color color, engine::Vec2 position);

}  // namespace ShellStyle
