/*
 * Turns button presses and cell edits into calls on CrosswordGrid, then shows the grid's state on
 * screen. The component at position i of `wordList` stands for grid cell i, and the redraw relies
 * on that pairing. Most actions end in `Redraw`, which copies letters, locks and visibility into
 * the components, fits their size and shows the last refusal. Enabling connects the buttons;
 * disabling disconnects them, drops the cells and resets the grid, so a make is needed before
 * cells appear again.
 */
#include "tools/crossword_tool_main.h"

#include <algorithm>
#include <cmath>

#include "engine/core/logger.h"
#include "engine/platform/application.h"
#include "tools/crossword_component.h"

using engine::Logger;

namespace {
constexpr float kMaxCellSide = 130;
constexpr float kSpacingRatio = 0.08f;  // of a cell's side
}  // namespace

// The grid keeps a reference to `random`, which must therefore outlive this screen.
CrosswordToolMain::CrosswordToolMain(engine::Random& random)
    : engine::UINode("CrosswordToolMain"), grid(random) {}

void CrosswordToolMain::OnEnable() {
    InitializeButtonEvent();
}

void CrosswordToolMain::OnDisable() {
    Remove();
}

void CrosswordToolMain::InitializeButtonEvent() {
    makeButton->AddListener([this] { ClickMakeButton(); });
    lockButton->AddListener([this] { ClickLockButton(); });
    fillButton->AddListener([this] { ClickFillButton(); });
    resetButton->AddListener([this] { ClickResetButton(); });
    copyButton->AddListener([this] { ClickCopyButton(); });
    randomButton->AddListener([this] { ClickRandomButton(); });
}

void CrosswordToolMain::ReleaseButtonEvent() {
    // Without this, disabling and enabling the screen again would add a second set of listeners,
    // and one press would act twice.
    for (engine::Button* button : {makeButton, lockButton, fillButton, resetButton, copyButton, randomButton})
        button->RemoveAllListeners();
}

void CrosswordToolMain::Remove() {
    ReleaseButtonEvent();
    // The template stays (hidden) so that a later start can make cells again.
    for (CrosswordComponent* cell : wordList) {
        if (cell == templateCell) {
            cell->Initialize();
            cell->SetActive(false);
        } else {
            cell->Destroy();
        }
    }
    // Some of these pointers now refer to destroyed cells. An empty list also makes the next make
    // start from the template again.
    wordList.clear();
    grid.ResetCrossword();
}

void CrosswordToolMain::ClickMakeButton() {
    Logger::Log("ClickMakeButton");
    MakeCorssword();
}

void CrosswordToolMain::ClickLockButton() {
    Logger::Log("ClickLockButton");
    LockCrossword();
}

void CrosswordToolMain::ClickFillButton() {
    Logger::Log("ClickFillButton");
    FillCorssword();
}

void CrosswordToolMain::ClickResetButton() {
    Logger::Log("ClickResetButton");
    ResetCrossword();
}

void CrosswordToolMain::ClickCopyButton() {
    Logger::Log("ClickCopyButton");
    CopyCrossword();
}

void CrosswordToolMain::ClickRandomButton() {
    Logger::Log("ClickRandom");
    RandomCorssword();
}

void CrosswordToolMain::MakeCorssword() {
    // A refused make leaves the layout as it was, like the grid.
    if (grid.MakeCorssword(rowInputText->text, colInputText->text)) {
        gridLayoutGroup->constraintCount = grid.Row();
        // Components are only added here. Going from 6 x 6 to 4 x 4 keeps all 36, and the redraw
        // hides the last 20.
        while (wordList.size() < grid.Cells().size()) {
            AddCell(wordList.empty() ? templateCell : makeCell(gridLayoutGroup, wordList.size()));
        }
        for (CrosswordComponent* cell : wordList) cell->Initialize();
    }
    // Runs after a refusal too, since the message has to appear.
    Redraw();
}

void CrosswordToolMain::AddCell(CrosswordComponent* cell) {
    // Taken before the push below, so it equals the cell's position in the list and its index in
    // the grid.
    cell->cellIndex = wordList.size();
    cell->SetScale({1, 1});
    cell->ON_LOCK = [this](CrosswordComponent* c) { OnLockWord(c); };
    cell->ON_UNLOCK = [this](CrosswordComponent* c) { OnUnLockWord(c); };
    cell->ON_CHANGE_WORD = [this](CrosswordComponent* c) { OnChangeWord(c); };
    wordList.push_back(cell);
}

void CrosswordToolMain::LockCrossword() {
    grid.LockCrossword();
    Redraw();
}

void CrosswordToolMain::FillCorssword() {
    grid.FillCorssword();
    Redraw();
}

void CrosswordToolMain::ResetCrossword() {
    grid.ResetCrossword();
    Redraw();
}

void CrosswordToolMain::CopyCrossword() {
    engine::Application::SetClipboardText(grid.CopyCrossword());
    // Copying changes no cell, so only the message needs updating.
    ShowRefusal();
}

void CrosswordToolMain::RandomCorssword() {
    grid.RandomCorssword(wordInputText->text);
    Redraw();
}

void CrosswordToolMain::OnLockWord(CrosswordComponent* cell) {
    grid.Lock(cell->cellIndex);
}

void CrosswordToolMain::OnUnLockWord(CrosswordComponent* cell) {
    grid.Unlock(cell->cellIndex);
}

// A refused letter is taken back out of the cell.
void CrosswordToolMain::OnChangeWord(CrosswordComponent* cell) {
    if (!grid.SetWord(cell->cellIndex, cell->GetWord())) cell->SetWord(grid.GetWord(cell->cellIndex));
    ShowRefusal();
}

void CrosswordToolMain::Redraw() {
    const auto& cells = grid.Cells();
    // Both sizes bound the loop, as the list is empty until the first make and after `Remove`.
    for (size_t i = 0; i < wordList.size() && i < cells.size(); ++i)
        wordList[i]->ShowCell(cells[i].word, cells[i].isLock, cells[i].active);
    FitCells();
    ShowRefusal();
}

void CrosswordToolMain::ShowRefusal() {
    const std::string& refusal = grid.Refusal();
    messageText->text = refusal;
    messageText->SetActive(!refusal.empty());
    helpText->SetActive(refusal.empty());
}

void CrosswordToolMain::FitCells() {
    const float columns = static_cast<float>(gridLayoutGroup->constraintCount);
    // n cells and n - 1 gaps of kSpacingRatio cells fill the room.
    const float side = std::min(kMaxCellSide, presetRoom / (columns + (columns - 1) * kSpacingRatio));
    gridLayoutGroup->cellSize = {side, side};
    gridLayoutGroup->spacing = {side * kSpacingRatio, side * kSpacingRatio};
    const auto& cells = grid.Cells();
    const auto shown = std::count_if(cells.begin(), cells.end(), [](const auto& c) { return c.active; });
    const float rows = std::ceil(static_cast<float>(shown) / columns);
    const auto extent = [side](float count) { return side * count + side * kSpacingRatio * (count - 1); };
    // With no cell shown, `rows` is 0 and its extent would be negative, one gap below zero; at
    // least one row is assumed instead. Six cells of side 130 take 780 plus five gaps of 10.4, 832
    // in all.
    gridLayoutGroup->SetSizeDelta({extent(columns), extent(std::max(rows, 1.0f))});
    for (CrosswordComponent* cell : wordList) cell->Resize(side);
}
