/*
 * Loops a hand animation with a coroutine that starts tweens and waits out their time. Play ends
 * whatever ran before, fits the picture into the cells and starts one of two endless loops, and
 * Reset restores the starting look at the beginning of each round. Both loops work on the same
 * hand and cells, so nothing of the old move may still run when a new one begins.
 */
#include "games/frame/how_to_hand.h"

#include <algorithm>
#include <string>

#include "engine/core/tween.h"
#include "shell/ui_art.h"

namespace {

constexpr float kPress = 0.15f;
constexpr float kStep = 0.45f;
constexpr engine::Vec2 kHandSize{110, 128};
// The fingertip, as a fraction of the hand's picture from its bottom left.
constexpr engine::Vec2 kFingertip{50.0f / 120, 1 - 4.0f / 140};

// Centres the row on 0: three cells 190 apart have their centres at -190, 0 and 190.
float CellX(int i) {
    return (i - (HowToHand::CELLS - 1) / 2.0f) * HowToHand::CELL_GAP;
}

// The picture's own shape, as large as a cell holds.
engine::Vec2 FitInCell(const engine::Texture* art) {
    // Without a usable picture the cell keeps its full square, which also keeps the division below
    // away from zero. A 260 by 130 picture scales by 0.5 to 130 by 65.
    if (!art || art->Width() <= 0 || art->Height() <= 0) return {HowToHand::CELL_SIZE, HowToHand::CELL_SIZE};
    const float scale = HowToHand::CELL_SIZE / static_cast<float>(std::max(art->Width(), art->Height()));
    return {art->Width() * scale, art->Height() * scale};
}

}  // namespace

void HowToHand::Play(Move newMove, std::shared_ptr<engine::Texture> targetArt) {
    Stop();
    // Set before Reset, which reads it to place the hand.
    move = newMove;
    SetActive(move != Move::None);
    if (move == Move::None) return;
    for (int i = 0; i < CELLS; ++i) {
        engine::Image* cell = cells[static_cast<size_t>(i)];
        cell->sprite = targetArt;
        cell->SetSizeDelta(FitInCell(targetArt.get()));
        // A tap has one thing to tap, in the middle.
        cell->SetActive(move == Move::Drag || i == CELLS / 2);
    }
    const float across = move == Move::Drag ? CellX(CELLS - 1) * 2 + CELL_SIZE : CELL_SIZE * 1.4f;
    tray->SetSizeDelta({across + 80, CELL_SIZE + 50});
    Reset();
    StartRoutine(move == Move::Drag ? CoDrag() : CoTap());
}

// The tweens run beside the coroutine, so they are killed as well; otherwise an old slide or hop
// would go on changing what Reset has just restored. The node stays visible: hiding it is left to
// Play with Move::None.
void HowToHand::Stop() {
    StopAllRoutines();
    engine::Tweens::Kill(hand);
    for (engine::Image* cell : cells) engine::Tweens::Kill(cell);
}

void HowToHand::Reset() {
    hand->localScale = {1, 1};
    hand->SetOpacity(1);
    // A tap lands low on the thing, so the hand leaves it in sight.
    hand->SetAnchoredPosition(move == Move::Drag ? engine::Vec2{CellX(0), 0}
                                                 : engine::Vec2{0, -CELL_SIZE * 0.3f});
    for (engine::Image* cell : cells) {
        cell->color = engine::Color::White();
        cell->localScale = {1, 1};
    }
}

// Press on the first cell, slide across the row lighting each cell, let go, and again.
engine::Routine HowToHand::CoDrag() {
    while (true) {
        Reset();
        co_await engine::Seconds(0.4f);
        engine::Tweens::Scale(hand, 0.85f, kPress);
        cells[0]->color = LIT;
        co_await engine::Seconds(kPress);
        for (int i = 1; i < CELLS; ++i) {
            engine::Tweens::MoveLocalX(hand, CellX(i), kStep).Ease(engine::Ease::InOutQuad);
            // The wait equals the slide's time, so a cell lights up when the fingertip arrives,
            // not when the hand sets off.
            co_await engine::Seconds(kStep);
            cells[static_cast<size_t>(i)]->color = LIT;
        }
        engine::Tweens::Scale(hand, 1.0f, kPress);
        co_await engine::Seconds(0.8f);
        // Fades out before the next round, so the hand's jump from the last cell back to the first
        // goes unseen.
        engine::Tweens::Fade(hand, 0.0f, 0.3f);
        co_await engine::Seconds(0.3f);
    }
}

// Press on the thing, which hops, then let go; and again.
engine::Routine HowToHand::CoTap() {
    engine::Image* target = cells[CELLS / 2];
    while (true) {
        Reset();
        co_await engine::Seconds(0.5f);
        engine::Tweens::Scale(hand, 0.8f, kPress);
        co_await engine::Seconds(kPress);
        engine::Tweens::Scale(target, 1.15f, 0.2f)
            .Ease(engine::Ease::OutQuad)
            .Loops(2, engine::LoopType::Yoyo);
        engine::Tweens::Scale(hand, 1.0f, kPress);
        // The hop takes 2 * 0.2 = 0.4 seconds, so this wait lets it finish before Reset sets the
        // target's scale again.
        co_await engine::Seconds(0.9f);
    }
}

HowToHand* HowToHandLayout::Build(engine::UINode* parent, engine::Vec2 position) {
    auto* guide = parent->AddChild<HowToHand>("howToHand");
    guide->SetSizeDelta({CellX(HowToHand::CELLS - 1) * 2 + HowToHand::CELL_SIZE, HowToHand::CELL_SIZE + 60});
    guide->SetAnchoredPosition(position);
    guide->raycastTarget = false;
    // A soft tray, so that white cells show on the white panel.
    auto* tray = guide->tray = guide->AddChild<engine::Image>("tray");
    tray->sprite = UiArt::Load("panel");
    tray->type = engine::ImageType::Sliced;
    tray->borders = {60, 60, 60, 60};
    tray->color = engine::Color::FromRGBA8(0xDC, 0xE9, 0xF7);
    tray->SetSizeDelta(
        {CellX(HowToHand::CELLS - 1) * 2 + HowToHand::CELL_SIZE + 80, HowToHand::CELL_SIZE + 50});
    tray->raycastTarget = false;
    for (int i = 0; i < HowToHand::CELLS; ++i) {
        auto* cell = guide->AddChild<engine::Image>("cell" + std::to_string(i));
        cell->SetSizeDelta({HowToHand::CELL_SIZE, HowToHand::CELL_SIZE});
        cell->SetAnchoredPosition({CellX(i), 0});
        cell->raycastTarget = false;
        guide->cells[static_cast<size_t>(i)] = cell;
    }
    // Added after the tray and the cells so that it is drawn over them.
    guide->hand = guide->AddChild<engine::Image>("hand");
    guide->hand->sprite = UiArt::Load("how_to_hand");
    guide->hand->SetSizeDelta(kHandSize);
    // With the fingertip as pivot, a position says where the finger points, and the press shrinks
    // the hand toward that point.
    guide->hand->SetPivot(kFingertip);
    guide->hand->raycastTarget = false;
    guide->SetActive(false);
    return guide;
}
