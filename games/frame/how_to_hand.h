// A small animated hand on a start panel that shows a child who cannot read the game's first
// move, again and again until the game starts: a drag across a row of cells (or leaves), or a
// tap on the thing to tap.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"

class HowToHand : public engine::UINode {
public:
    HowToHand() : UINode("howToHand") {}
    const char* ClassName() const override { return "HowToHand"; }

    enum class Move { None, Drag, Tap };

    // Shows `move` over copies of the picture `targetArt`; Move::None hides the hand.
    void Play(Move move, std::shared_ptr<engine::Texture> targetArt);
    void Stop();
    Move CurrentMove() const { return move; }

    static constexpr int CELLS = 3;
    static constexpr float CELL_SIZE = 130;
    static constexpr float CELL_GAP = 190;
    static constexpr engine::Color LIT = engine::Color::FromRGBA8(0xFF, 0xD8, 0x4D);

private:
    friend struct HowToHandLayout;

    engine::Routine CoDrag();
    engine::Routine CoTap();
    void Reset();

    engine::Image* tray = nullptr;
    engine::Image* hand = nullptr;
    std::array<engine::Image*, CELLS> cells{};
    Move move = Move::None;
};

struct HowToHandLayout {
    static HowToHand* Build(engine::UINode* parent, engine::Vec2 position);
};
