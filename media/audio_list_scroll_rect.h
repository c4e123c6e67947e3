// A scroll view whose dragging passes through only while isEnableDrag is set (authored).
#pragma once

#include "engine/ui/scroll_view.h"

class AudioListScrollRect : public engine::ScrollView {
public:
    explicit AudioListScrollRect(std::string nodeName = "AudioListScrollRect")
        : ScrollView(std::move(nodeName)) {}
    const char* ClassName() const override { return "AudioListScrollRect"; }

    bool isEnableDrag = true;

    bool AcceptsDrag() const override { return isEnableDrag && ScrollView::AcceptsDrag(); }
};
