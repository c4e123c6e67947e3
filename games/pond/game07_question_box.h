// The question box of the sentence pond: the sentence's picture and the button that plays it
// again.
#pragma once

#include <memory>

#include "engine/core/callback.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "model/enums.h"

// Keeps separate groups for the high and the low level, starting as high, and forwards
// OnClickListen to ON_CLICK_LISTEN, so what a press does is up to whoever set that callback.
class Game07QuestionBox : public engine::UINode {
public:
    const char* ClassName() const override { return "Game07QuestionBox"; }

    engine::Callback<> ON_CLICK_LISTEN;

    void Initialize(GameTypeLevel level);
    void SetQuestionImage(std::shared_ptr<engine::Texture> picture);
    void OnClickListen() { ON_CLICK_LISTEN(); }
    void Dispose();

private:
    friend struct Game07MainLayout;

    // Null until assigned, which Game07MainLayout can do directly as a friend.
    engine::UINode* highLevelGroup = nullptr;
    engine::Image* highLevelQuestionImage = nullptr;
    engine::Button* highLevelListenButton = nullptr;
    engine::UINode* lowLevelGroup = nullptr;
    GameTypeLevel gameTypeLevel = GameTypeLevel::HIGH;
};
