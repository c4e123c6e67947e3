// The hint tab on the right of the pond: a tap pulls it in to show the whole sentence for a
// while, then it slides back.
#pragma once

#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

class Game07Hint : public engine::UINode {
public:
    const char* ClassName() const override { return "Game07Hint"; }

    static constexpr float hintMaxSize = 1800;
    static constexpr float REST_X = 688;
    static constexpr float TEXT_PADDING = 90;  // the tab's handle and margins around the text
    static constexpr float SLIDE_TIME = 0.5f;
    static constexpr float SHOW_TIME = 3;

    void Initialize();
    // Back in its place at once, hidden, no slide left running.
    void Stop();
    void SetHintText(std::string_view text);
    void SetHintTextWithSize(std::string_view text, float width);
    void OnClickHint();

    bool isShow = false;
    float HintWidth() const { return hintSizeVector.x; }

private:
    friend struct Game07MainLayout;
    void SetHintWidth(float width);

    engine::Button* hintButton = nullptr;
    engine::Text* hintText = nullptr;
    engine::Image* hintBgGroup = nullptr;
    engine::Vec2 initPositionVector;
    engine::Vec2 initHintSizeVector;
    engine::Vec2 hintSizeVector;
    bool hasLayout = false;
};
