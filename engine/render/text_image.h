// Text drawn into a Texture, re-rendered only when the text or its style changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/text_layout.h"

namespace engine {

class Texture;

struct TextImage {
    std::shared_ptr<Texture> texture;  // null when there is nothing to draw
    Rect rect;                         // where the texture goes, in the layout's box coordinates
};

// Colours are baked in (runs and the style's colour); draw it with a white tint and the opacity.
TextImage RenderText(const TextLayoutResult& layout);
// The same picture, its size and place known at once but its pixels made only when a frame first
// draws it (on the main thread: the fonts are not shared between threads).
TextImage RenderTextWhenDrawn(const TextLayoutResult& layout);

// One label's text picture. All of them together are kept within a byte budget: when a new one
// takes the total past it, pictures not drawn in the current frame are let go, the one drawn
// longest ago first (labels of screens not shown), and drawn again, with the same pixels, when
// next needed. Pictures of the frame being drawn always stay, so a screen whose text alone
// passes the budget never redraws its text frame after frame. Main thread only.
class RenderedText {
public:
    // The labels of the road from the book list to a unit's contents take 8.3 MB together: they
    // all stay, so going back never draws text again; a longer walk lets the oldest go.
    static constexpr int64_t kBudgetBytes = int64_t{12} << 20;

    RenderedText() = default;
    // A copy draws its own picture when it is first drawn.
    RenderedText(const RenderedText& other);
    RenderedText& operator=(const RenderedText& other);
    ~RenderedText();

    const TextImage& Update(std::string_view markup, const TextStyle& style);
    const TextLayoutResult& Layout() const { return layout_; }

    // The renderer calls this as each frame begins.
    static void NewFrame();
    // What every held text picture takes together.
    static int64_t HeldBytes();

private:
    void Render();
    void Touch();
    void Unlink();
    void LetGo();
    static void KeepWithinBudget();

    std::string markup_;
    TextStyle style_;
    bool rendered_ = false;
    TextLayoutResult layout_;
    TextImage image_;
    bool letGo_ = false;  // the picture was let go for the budget; the layout stays
    // Held pictures, drawn last first.
    RenderedText* newer_ = nullptr;
    RenderedText* older_ = nullptr;
    bool listed_ = false;
    int64_t bytes_ = 0;
    uint64_t drawnInFrame_ = 0;
};

}  // namespace engine
