// One card object of the flash card carousel: a picture side and a word side that turn about
// the vertical axis (the side facing the user at 0°, the other edge-on at -90°), and a listen
// button that speaks the word.
#pragma once

#include <memory>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/ease.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "model/enums.h"

class FlashCardComponent : public engine::UINode {
public:
    explicit FlashCardComponent(std::string nodeName = "FlashCardComponent") : UINode(std::move(nodeName)) {}
    const char* ClassName() const override { return "FlashCardComponent"; }

    engine::Callback<> ON_END_MOVE;
    engine::Callback<int> ON_PLAY_WORD_SOUND;

    void Initialize(int index);
    void SetCardDataIndex(int index) { cardDataIndex = index; }
    int GetCardDataIndex() const { return cardDataIndex; }
    int GetCardIndex() const { return cardIndex; }
    void SetPosition(engine::Vec2 position) { SetAnchoredPosition(position); }
    engine::Vec2 GetPosition() const { return AnchoredPosition(); }
    float GetPrevTargetX() const { return prevTargetPosX; }
    void Move(float targetX);
    void ForcedMove(engine::Vec2 position);
    void EndMove();
    void ShowText();
    void ShowImage();
    void EndShowText();
    void EndShowIamge();
    bool GetIsShowText() const { return isShowText; }
    void SetCardText(std::string text);
    void SetCardImage(std::shared_ptr<engine::Texture> sprite);
    void SetTextFontOption(int textLength, BookType book);
    void OnClickListen();

    // The font size every card of a set uses, by the length of the set's longest word.
    static float FontSizeFor(int longestWordLength);

    const engine::UINode* CardImageGroup() const { return cardImageGroup; }
    const engine::UINode* CardTextGroup() const { return cardTextGroup; }
    const engine::Text* CardText() const { return cardText; }

private:
    friend struct FlashCardPopupLayout;
    void FollowTurn();
    void TurnSides(float pictureAngle, engine::Ease pictureEase, float wordAngle, engine::Ease wordEase,
                   engine::Callback<> onTurned);

    engine::UINode* cardImageGroup = nullptr;
    engine::Image* cardImage = nullptr;
    engine::Button* listenButton = nullptr;
    engine::UINode* cardTextGroup = nullptr;
    engine::Text* cardText = nullptr;
    // The sides' soft shadows, and where the listen button stands on a card facing the child.
    engine::Image* cardImageShadow = nullptr;
    engine::Image* cardTextShadow = nullptr;
    engine::Vec2 listenButtonPosition;
    int cardIndex = -1;
    int cardDataIndex = -1;
    engine::UINode* cardTf = this;
    float prevTargetPosX = 0;
    bool isShowText = false;
};
