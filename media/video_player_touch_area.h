// The tap surface over the video picture: a tap shows or hides the control panel.
#pragma once

#include "engine/core/callback.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_node.h"

class VideoPlayerTouchArea : public engine::UINode, public engine::PointerClickHandler {
public:
    explicit VideoPlayerTouchArea(std::string nodeName = "VideoPlayerTouchArea")
        : UINode(std::move(nodeName)) {
        raycastTarget = true;
    }
    const char* ClassName() const override { return "VideoPlayerTouchArea"; }

    engine::Callback<> ON_TOUCH_AREA;

    void OnPointerClick(const engine::PointerEvent&) override { ON_TOUCH_AREA(); }
};
