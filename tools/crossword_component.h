// One cell of the crossword layout tool: an input field holding the cell's letter and a small
// lock button (white unlocked, black locked). Locking by hand tells the tool through ON_LOCK /
// ON_UNLOCK; the tool's own rules redraw a cell with ShowCell, which tells nobody.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/callback.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

class CrosswordComponent : public engine::UINode {
public:
    explicit CrosswordComponent(std::string nodeName = "CrosswordComponent")
        : engine::UINode(std::move(nodeName)) {}
    const char* ClassName() const override { return "CrosswordComponent"; }

    engine::Callback<CrosswordComponent*> ON_LOCK;
    engine::Callback<CrosswordComponent*> ON_UNLOCK;
    // A letter typed into the cell.
    engine::Callback<CrosswordComponent*> ON_CHANGE_WORD;

    // Editable, unlocked and empty; sends nothing.
    void Initialize();
    bool GetActive() const { return ActiveSelf(); }
    void SetScale(engine::Vec2 scale) { localScale = scale; }
    bool GetIsLock() const { return isLock; }
    const std::string& GetWord() const;
    void SetWord(const std::string& word);
    void Lock();
    void Unlock();
    void OnClickLock();
    // Shows a cell of the tool's grid as it stands, without any callback.
    void ShowCell(const std::string& word, bool locked, bool active);

    // Sizes the letter and the lock button to a cell of `side` canvas units.
    void Resize(float side);

    // The cell's place in the tool's grid order.
    size_t cellIndex = 0;

    engine::InputField* InputText() const { return inputText; }
    engine::Button* LockButton() const { return lockButton; }

private:
    friend struct CrosswordComponentLayout;

    void ShowLock(bool locked);

    engine::InputField* inputText = nullptr;
    engine::Text* wordText = nullptr;
    engine::Button* lockButton = nullptr;
    engine::Image* lockImage = nullptr;
    bool isLock = false;
};
