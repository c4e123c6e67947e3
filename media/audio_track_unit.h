// One row of the audio player's track list: the track's name on a button, after pictures of its
// kind (song, chant, story) and of its unit's theme; the playing row wears the book's colour.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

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
    // The kind's icon and the unit's theme picture (an emoji).
    void SetPictures(std::string_view kindIcon, const std::string& themePicture);
    // The playing row stands out in `color`; the others keep the list's navy.
    void SetPlaying(bool playing, engine::Color color);
    // The kind's icon of a track named "U03 Toys Song" ("icon_song"); empty for another name.
    static std::string_view KindIconOf(std::string_view trackName);
    // The unit of a track named "U03 ..." (3); 0 for another name.
    static int UnitOf(std::string_view trackName);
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
    engine::Image* kindImage = nullptr;
    engine::Text* themeImage = nullptr;
    // Stays -1 until SetCardIndex runs.
    int cardIndex = -1;
    // Zero means that no listener has been added yet.
    engine::Button::ListenerId listener = 0;
};
