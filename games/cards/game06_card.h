// One card of the pairs game: a down face (the cover) and an up face with the word or the
// picture. Turning is a turn about the vertical axis, drawn as the faces' width folding to an edge.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/tween.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

class Game06Card : public engine::UINode, public engine::PointerClickHandler {
public:
    Game06Card() { raycastTarget = true; }
    const char* ClassName() const override { return "Game06Card"; }

    static constexpr float TURN_TIME = 0.3f;
    static constexpr float EDGE_ANGLE = -90;
    static constexpr int LONG_WORD_LENGTH = 7;     // longer words get the smaller, tighter font
    static constexpr float PICTURE_SHARE = 0.86f;  // of the content's height: a margin inside the face

    engine::Callback<Game06Card*> ON_SELECT_CARD;
    engine::Callback<Game06Card*> ON_CLICK_CARD;

    void Initalize(int position);
    void setCardSprite(std::shared_ptr<engine::Texture> upFace, std::shared_ptr<engine::Texture> downFace);
    void SetNormalCardSize(engine::Vec2 size) { SetContentSize(size); }
    void SetWideCardSize(engine::Vec2 size) { SetContentSize(size); }
    void SetCardText(std::string_view text) { cardText->text = text; }
    const std::string& CardText() const { return cardText->text; }
    void SetCardImage(std::shared_ptr<engine::Texture> picture) { cardImage->sprite = std::move(picture); }
    void SetCardDataIndex(int index) { cardDataIndex = index; }
    // A word card shows its text; a picture card keeps the word as invisible text for matching.
    void ShowAsWord(bool isWord);
    void SetImageCoverVisible(bool visible) { cardImageCover->SetActive(visible); }
    void SetTextFontOption(size_t length);
    float FontSize() const { return cardText->fontSize; }
    float CharacterSpacing() const { return cardText->characterSpacing; }

    void Open() { DelayOpen(0); }
    void DelayOpen(float delay);
    void Close() { Turn(false, 0); }
    void DelayClose() { Turn(false, TURN_TIME); }
    void Remove();

    void OnPointerClick(const engine::PointerEvent&) override;

    int cardIndex = -1;
    int cardDataIndex = -1;
    bool isOpen = false;
    bool isTweening = false;
    bool isFindPair = false;

private:
    friend struct Game06CardLayout;

    void Turn(bool up, float delay);
    void EndOpen();
    void EndClose();
    void SetContentSize(engine::Vec2 size);
    // A face's turn about the vertical axis: 0 faces the child, -90 is edge-on.
    static void SetFaceAngle(engine::UINode* face, float degrees);
    void KillTurns();

    engine::UINode* coverObj = nullptr;
    engine::UINode* backObj = nullptr;
    engine::Image* cardImage = nullptr;
    engine::Text* cardText = nullptr;
    engine::Image* cardImageCover = nullptr;
    engine::Image* cardBackImg = nullptr;
    engine::Image* cardFrontImg = nullptr;
    float coverAngle = 0;
    float backAngle = EDGE_ANGLE;
    engine::Tween coverTurn;
    engine::Tween backTurn;
};
