// A transparent surface over a list that tells a horizontal swipe from a tap. Only the horizontal
// distance between press and release counts.
#pragma once

#include "engine/core/callback.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_node.h"
#include "model/enums.h"

class EbookSwipeComponent : public engine::UINode,
                            public engine::PointerDownHandler,
                            public engine::PointerUpHandler,
                            public engine::PointerExitHandler {
public:
    explicit EbookSwipeComponent(std::string nodeName = "EbookSwipeComponent");
    const char* ClassName() const override { return "EbookSwipeComponent"; }

    engine::Callback<EbookSwipeType> ON_SWIPE_ACTION;
    engine::Callback<const engine::PointerEvent&> ON_NONE_SWIPE_ACTION;

    // `distance` is in reference units of a 1920-wide screen.
    void Initialize(int distance);
    void CheckSwipeDistance();

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    // A press that leaves the surface still ends with its release.
    void OnPointerExit(const engine::PointerEvent&) override {}

    int CheckDistance() const { return checkDistance; }

private:
    engine::Vec2 mouseDownVector;
    bool onPointerDown = false;
    int swipeDistance = 400;
    int checkDistance = 0;
    float displayWidthRate = 1;
};
