// One letter cell of a letter grid board: its picture (the element a trace hits) and its letter,
// with its row-major index, column and row.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

class LetterGridWordBox : public engine::UINode {
public:
    explicit LetterGridWordBox(std::string nodeName = "LetterGridWordBox")
        : engine::UINode(std::move(nodeName)) {}

    void Set(int index, int column, int rowIndex, const std::string& word);
    // The cell's centre in the main camera's world units.
    engine::Vec2 GetPosition() const;
    const std::string& GetWord() const { return wordText->text; }
    void SetWord(const std::string& word) { wordText->text = word; }
    int GetCol() const { return posX; }
    int GetRow() const { return posY; }
    int BoxIndex() const { return boxIndex; }
    engine::Image* BoxImage() const { return boxImage; }

private:
    friend struct LetterGridLayout;

    engine::Image* boxImage = nullptr;
    engine::Text* wordText = nullptr;
    int boxIndex = 0;
    int posX = 0;
    int posY = 0;
};

// The main camera's world point of a point on the canvas (screen pixels).
engine::Vec2 CanvasPointToWorld(engine::Vec2 screenPoint);
