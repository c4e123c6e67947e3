// The same scroll view as AudioListScrollRect, under the name the other lists use.
#pragma once

#include "media/audio_list_scroll_rect.h"

class EbookScrollRect : public AudioListScrollRect {
public:
    explicit EbookScrollRect(std::string nodeName = "EbookScrollRect")
        : AudioListScrollRect(std::move(nodeName)) {}
    const char* ClassName() const override { return "EbookScrollRect"; }
};
