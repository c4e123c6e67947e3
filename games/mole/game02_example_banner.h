// The sign a mole holds up: one candidate word, the sign sized to it (two lines when the word
// has a line break).
#pragma once

#include <string>

#include "engine/ui/ui_node.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Game02ExampleBanner : public engine::UINode {
public:
    static constexpr float MIN_WIDTH = 252;
    static constexpr float ONE_LINE_HEIGHT = 100;
    static constexpr float TWO_LINE_HEIGHT = 140;

    const char* ClassName() const override { return "Game02ExampleBanner"; }

    void SetWordText(const std::string& word);
    const std::string& Word() const;

    // The sign's size for a word: the wider line's letter widths (at least 252) by 100 or 140.
    static engine::Vec2 BannerSize(const std::string& word);

private:
    friend struct Game02MainLayout;
    engine::Text* wordText = nullptr;
    engine::Image* bannerImageRectTf = nullptr;
};
