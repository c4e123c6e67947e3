// One page dot of the book list: full colour on the shown page, half transparent elsewhere.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"

class BookListIndicator : public engine::UINode {
public:
    explicit BookListIndicator(std::string nodeName = "BookListIndicator") : UINode(std::move(nodeName)) {}
    const char* ClassName() const override { return "BookListIndicator"; }

    void Initialize();
    void SetScale(engine::Vec2 scale) { localScale = scale; }
    void Activate();
    void Deactivate();
    // A new dot like this one (its size and picture), as the last child of `parent`.
    BookListIndicator* MakeCopy(engine::UINode* parent, std::string copyName) const;

    engine::Image* IndicatorImage() const { return indicatorImage; }

private:
    friend struct BookListIndicatorLayout;

    void ApplyAlpha(float alpha);

    engine::UINode* indicatorTf = nullptr;
    engine::Image* indicatorImage = nullptr;
    engine::Color indicatorColor;
};
