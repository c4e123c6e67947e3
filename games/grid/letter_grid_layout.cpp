/*
 * Builds the node tree of a letter grid screen and hands the screen pointers to the parts it
 * drives. Decorate adds the children from back to front: backdrop, sentence with its cover, board,
 * picture, marker line, then the frame. The board gets its measurements and a cell maker here,
 * along with a hidden template cell that it shows once a game opens. BuildTurnOver adds the
 * board's back and the animator whose states start its tweens.
 */
#include "games/grid/letter_grid_layout.h"

#include <string>
#include <string_view>

#include "engine/core/tween.h"
#include "engine/world/animator.h"
#include "games/frame/word_game_frame_layout.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace {

constexpr engine::Vec2 kSentencePanel{1180, 170};
constexpr engine::Vec2 kSentencePosition{0, 340};
// The course measures its hints in this box and font (the sentence above the board).
constexpr engine::Vec2 kSentenceBox{1000, 150};
constexpr float kSentenceFont = 60;
constexpr float kHintHeight = 78;
constexpr engine::Vec2 kPictureCard{420, 420};
constexpr engine::Vec2 kPictureSize{340, 340};
constexpr engine::Vec2 kListenButtonSize{140, 140};
constexpr float kBoardMargin = 44;
constexpr engine::Vec2 kStepsPosition{0, 475};
constexpr int kBoardCells = 6;  // the board's square holds 6 x 6 cells of the authored size

// Sliced drawing keeps the 60-wide borders unstretched, so the corners stay round at whatever size
// is asked for.
engine::Image* AddRounded(engine::UINode* parent, std::string name, engine::Color color, engine::Vec2 size) {
    auto* image = parent->AddChild<engine::Image>(std::move(name));
    image->sprite = UiArt::Load("panel");
    image->type = engine::ImageType::Sliced;
    image->borders = {60, 60, 60, 60};
    image->color = color;
    image->SetSizeDelta(size);
    return image;
}

// (104 + 12) x 6 = 696. Boards of more than 6 columns keep this square and get smaller cells from
// FitCells.
float BoardSide() {
    return (LetterGridLayout::CELL_SIZE + LetterGridLayout::CELL_SPACING) * kBoardCells;
}

}  // namespace

// Tile and label are both stretched over the box, so they follow the cell size that the grid gives
// it.
void LetterGridLayout::DecorateBox(LetterGridWordBox* box, const GridLook& look) {
    box->boxImage = box->AddChild<engine::Image>("boxImage");
    ShellStyle::Stretch(box->boxImage);
    box->boxImage->sprite = UiArt::Load(look.cellArt);
    box->boxImage->color = look.cell;
    box->wordText = ShellStyle::AddLabel(box, "wordText", 64, look.letter, {0, 0}, {0, 4});
    ShellStyle::Stretch(box->wordText);
}

// The board and the hint arrive already made as the game's own classes; AdoptChild moves them into
// the tree, which owns them from then on. The pointers kept on the screen are plain references
// into that tree.
void LetterGridLayout::Decorate(LetterGridMain* screen, const GridLook& look,
                                std::unique_ptr<LetterGridCrossWords> board,
                                std::unique_ptr<LetterGridHint> hint,
                                LetterGridCrossWords::BoxMaker makeBox) {
    ShellStyle::Stretch(screen);
    auto* backdrop = screen->AddChild<engine::Image>("backdrop");
    ShellStyle::Stretch(backdrop);
    backdrop->color = look.backdrop;

    engine::Image* sentencePanel = ShellStyle::AddPanel(screen, kSentencePanel, kSentencePosition);
    sentencePanel->name = "sentencePanel";
    screen->sentenceText = ShellStyle::AddLabel(sentencePanel, "sentenceText", kSentenceFont,
                                                ShellStyle::NAVY, kSentenceBox, {0, 0});
    screen->sentenceText->wordWrap = true;
    // As a child of the sentence label, the cover is placed in the label's own space and moves
    // with it.
    auto* cover = static_cast<LetterGridHint*>(screen->sentenceText->AdoptChild(std::move(hint)));
    // Square-ended, so that it hides the word's first and last letters whole.
    cover->sprite = UiArt::Load("grid_tile");
    cover->type = engine::ImageType::Sliced;
    cover->borders = {26, 26, 26, 26};
    cover->color = look.hintCover;
    cover->SetSizeDelta({200, kHintHeight});
    ShellStyle::AddEmoji(cover, "picture", "\xE2\x9D\x93", 44, {0, 2});  // question mark
    screen->hintButton = cover;

    // 696 + 44 gives a 740 square with a margin of 22 on each side. Centred at y -160 it reaches
    // up to 210, leaving 45 below the sentence panel, whose lower edge is at 340 - 85 = 255.
    engine::Image* boardPanel = ShellStyle::AddPanel(
        screen, {BoardSide() + kBoardMargin, BoardSide() + kBoardMargin}, look.boardPosition);
    boardPanel->name = "boardPanel";
    boardPanel->color = look.boardPanel;
    BuildTurnOver(screen, boardPanel, look);
    auto* crossWords = static_cast<LetterGridCrossWords*>(boardPanel->AdoptChild(std::move(board)));
    crossWords->raycastTarget = true;  // a press between cells still starts a trace
    crossWords->authoredCellSize = {CELL_SIZE, CELL_SIZE};
    crossWords->authoredSpacing = {CELL_SPACING, CELL_SPACING};
    crossWords->boardSide = BoardSide();
    // Needs the three values above. There are no columns yet, so the scale is 1 and the board has
    // the authored cell size before its first Initialize.
    crossWords->FitCells();
    crossWords->makeBox = makeBox;
    // The template is made once, as index 0, and stays hidden until Make labels and activates it
    // as the first cell; Make calls the stored maker for the other indices.
    crossWords->wordBox = makeBox(crossWords, 0);
    crossWords->wordBox->SetActive(false);
    screen->crossWords = crossWords;

    engine::Image* pictureCard = ShellStyle::AddPanel(screen, kPictureCard, look.picturePosition);
    pictureCard->name = "pictureCard";
    screen->wordImage = pictureCard->AddChild<engine::Image>("wordImage");
    screen->wordImage->SetSizeDelta(kPictureSize);
    screen->wordImage->raycastTarget = false;
    screen->listenButton = screen->AddChild<engine::Button>("listenButton");
    screen->listenButton->sprite = UiArt::Load("round_button");
    screen->listenButton->SetSizeDelta(kListenButtonSize);
    // The card ends 210 below its centre and the button starts at 330 - 70 = 260, so 50 stays free
    // between them.
    screen->listenButton->SetAnchoredPosition(look.picturePosition + engine::Vec2{0, -330});
    auto* speaker = screen->listenButton->AddChild<engine::Image>("picture");
    speaker->sprite = UiArt::Load("icon_listen");
    speaker->SetSizeDelta({84, 84});
    speaker->SetAnchoredPosition({0, 4});
    // Lets a tap on the icon reach the button beneath it.
    speaker->raycastTarget = false;

    // Over the board, under the panels.
    screen->markerLine = screen->AddChild<GridMarkerLine>("markerLine");
    ShellStyle::Stretch(screen->markerLine);
    // The correct/wrong mark stands over the picture, leaving the traced word in sight.
    screen->frame = WordGameFrameLayout::Build(screen, kStepsPosition, look.picturePosition);
}

// The board's back: shown while the board turns over between two words, flipped by the
// animator's "isShow". Card and picture are one group, so that they fade out together.
void LetterGridLayout::BuildTurnOver(LetterGridMain* screen, engine::UINode* panel, const GridLook& look) {
    auto* back = panel->AddChild<engine::UINode>("boardBack");
    back->SetSizeDelta({BoardSide(), BoardSide()});
    AddRounded(back, "card", look.boardBack, {BoardSide(), BoardSide()})->raycastTarget = false;
    ShellStyle::AddEmoji(back, "picture", look.backEmoji, 220, {0, 0});
    back->SetActive(false);
    auto* animator = screen->AddChild<engine::Animator>("boardShowAnimator");
    animator->AddState({"idle", {}, 12});
    animator->AddState({"show", {}, 12, false});
    animator->AddState({"hide", {}, 12, false});
    animator->AddTransition({"", "show", {{"isShow", engine::AnimatorCondition::IsTrue}}});
    // Hide is reached only from show, so a false "isShow" before the first show starts no tween.
    animator->AddTransition({"show", "hide", {{"isShow", engine::AnimatorCondition::IsFalse}}});
    const float half = LetterGridMain::TURN_WAIT;
    // `half` is a local and is captured by value; `back` is a plain pointer into the same screen
    // tree that holds the animator.
    animator->ON_STATE_ENTER = [back, half](const std::string& state) {
        if (state == "show") {
            // An earlier hide may still be scaling or fading; left running, its last step would
            // deactivate the back in the middle of this turn. Opacity and scale are then reset,
            // since a finished hide leaves the opacity at 0.
            engine::Tweens::Kill(back);
            back->SetActive(true);
            back->SetOpacity(1);
            back->localScale = {1, 1};
            // Narrowing x to 0 while y stays 1 looks like a card turning edge-on. It speeds up
            // towards the edge, and the hide slows down from it, so the two halves read as one
            // turn.
            engine::Tweens::Scale(back, engine::Vec2{0, 1}, half).Ease(engine::Ease::InQuad);
        } else if (state == "hide") {
            engine::Tweens::Scale(back, engine::Vec2{1, 1}, half)
                .Ease(engine::Ease::OutQuad)
                .OnComplete([back] {
                    // The fade waits for the full width, and the back is deactivated only once it
                    // is invisible, so a whole hide takes TURN_WAIT plus SHOW_WAIT.
                    engine::Tweens::Fade(back, 0, LetterGridMain::SHOW_WAIT).OnComplete([back] {
                        back->SetActive(false);
                    });
                });
        }
    };
    screen->boardShowAnimator = animator;
}
