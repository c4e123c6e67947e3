// A button that asks for one clip to be played: a click hands its clip name to ON_SELECT.
#pragma once

#include <string>

#include "engine/core/callback.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_node.h"

class ListenButton : public engine::UINode, public engine::PointerClickHandler {
public:
    ListenButton() : UINode("ListenButton") { raycastTarget = true; }
    const char* ClassName() const override { return "ListenButton"; }

    engine::Callback<const std::string&> ON_SELECT;

    void Initialize(std::string clip) { clipName = std::move(clip); }
    void OnPointerClick(const engine::PointerEvent&) override { ON_SELECT(clipName); }

    const std::string& ClipName() const { return clipName; }

private:
    std::string clipName;
};
