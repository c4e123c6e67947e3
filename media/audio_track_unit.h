// One row of the audio player's track list: the track's name on a button.
#pragma once

#include <string>

#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

// A row holds its label, its button and its index, and tells its owner about a click by passing
// itself to ON_CLICK_CARD. AudioPlayerPopupLayout sets the label and button pointers, which must
// happen before the index or text is set, because those setters use them unchecked.
class AudioTrackUnit : public engine::UINode, public engine::PointerClickHandler {
public:
    explicit AudioTrackUnit(std::string nodeName = "AudioTrackUnit") : UINode(std::move(nodeName)) {}
    const char* ClassName() const override { return "AudioTrackUnit"; }

    engine::Callback<AudioTrackUnit*> ON_CLICK_CARD;

    int GetCardIndex() const { return cardIndex; }
    // Also makes the row's button play this track.
    void SetCardIndex(int index);
    void SetParent(engine::UINode* parent) { Node::SetParent(parent, false); }
    void SetScale(engine::Vec2 scale) { localScale = scale; }
    void SetCardText(std::string text);
    void setTextColor(engine::Color color);
    const engine::Text* TrackListText() const { return trackListText; }
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnClickPlay();
    void Remove();

protected:
    // Disabling a row drops its click callback, so the owner must assign it again before the row
    // is used once more.
    void OnDisable() override { ON_CLICK_CARD.Reset(); }

private:
    friend struct AudioPlayerPopupLayout;
    engine::Text* trackListText = nullptr;
    engine::Button* listBtn = nullptr;
    // Stays -1 until SetCardIndex runs.
    int cardIndex = -1;
    // Zero means that no listener has been added yet.
    engine::Button::ListenerId listener = 0;
};
