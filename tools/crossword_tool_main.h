// The crossword layout tool's screen: size fields and the make button build a square grid of
// cells; letters are typed or placed at random on a path, cells locked one by one or all at
// once, the rest filled with random letters, and the grid copied to the clipboard as `preset`
// rows. The rules live in CrosswordGrid; this screen turns presses into them and redraws.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "tools/crossword_grid.h"

class CrosswordComponent;

namespace engine {
class Random;
}

class CrosswordToolMain : public engine::UINode {
public:
    explicit CrosswordToolMain(engine::Random& random);
    const char* ClassName() const override { return "CrosswordToolMain"; }

    void ClickMakeButton();
    void ClickLockButton();
    void ClickFillButton();
    void ClickResetButton();
    void ClickCopyButton();
    void ClickRandomButton();

    void MakeCorssword();
    void LockCrossword();
    void FillCorssword();
    void ResetCrossword();
    void CopyCrossword();
    void RandomCorssword();

    void OnLockWord(CrosswordComponent* cell);
    void OnUnLockWord(CrosswordComponent* cell);
    bool CheckEnableIndex(int checkIndex, int maxIndex, const std::vector<int>& free) const {
        return grid.CheckEnableIndex(checkIndex, maxIndex, free);
    }

    void InitializeButtonEvent();
    void ReleaseButtonEvent();
    void Remove();

    const CrosswordGrid& Grid() const { return grid; }
    const std::vector<CrosswordComponent*>& WordList() const { return wordList; }
    engine::InputField* RowInputText() const { return rowInputText; }
    engine::InputField* ColInputText() const { return colInputText; }
    engine::InputField* WordInputText() const { return wordInputText; }
    engine::Text* MessageText() const { return messageText; }
    engine::GridLayout* GridLayoutGroup() const { return gridLayoutGroup; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct CrosswordToolMainLayout;

    void AddCell(CrosswordComponent* cell);
    // Every cell shows its grid cell again; sizes follow the grid's column count.
    void Redraw();
    void FitCells();
    // The last refusal in place of the help line, until an action goes through.
    void ShowRefusal();
    void OnChangeWord(CrosswordComponent* cell);

    CrosswordGrid grid;
    engine::InputField* rowInputText = nullptr;
    engine::InputField* colInputText = nullptr;
    engine::InputField* wordInputText = nullptr;
    engine::Button* makeButton = nullptr;
    engine::Button* lockButton = nullptr;
    engine::Button* fillButton = nullptr;
    engine::Button* resetButton = nullptr;
    engine::Button* copyButton = nullptr;
    engine::Button* randomButton = nullptr;
    engine::Text* helpText = nullptr;
    engine::Text* messageText = nullptr;
    engine::UINode* presetGroup = nullptr;
    engine::GridLayout* gridLayoutGroup = nullptr;
    CrosswordComponent* templateCell = nullptr;
    // Builds a cell like the template under presetGroup (the layout knows its look).
    CrosswordComponent* (*makeCell)(engine::GridLayout* parent, size_t index) = nullptr;
    std::vector<CrosswordComponent*> wordList;
    // The largest side the grid may take on screen; cells shrink to fit bigger grids.
    float presetRoom = 0;
};
