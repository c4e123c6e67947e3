/*
 * Fills one track row and reports clicks on it: the button's listener and OnPointerClick both
 * raise ON_CLICK_CARD with the row itself. Disabling the row drops that callback, so its owner has
 * to set it again afterwards.
 */
#include "media/audio_track_unit.h"

#include <charconv>

#include "engine/core/logger.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

void AudioTrackUnit::SetCardIndex(int index) {
    cardIndex = index;
    // A listener id of 0 means none is registered yet. Removing the old one keeps a row that gets
    // a new index from firing twice per click.
    if (listener) listBtn->RemoveListener(listener);
    listener = listBtn->AddListener([this] { OnClickPlay(); });
}

void AudioTrackUnit::SetCardText(std::string text) {
    trackListText->text = std::move(text);
}

void AudioTrackUnit::setTextColor(engine::Color color) {
    trackListText->color = color;
}

void AudioTrackUnit::SetPictures(std::string_view kindIcon, const std::string& themePicture) {
    kindImage->sprite = kindIcon.empty() ? nullptr : UiArt::Load(kindIcon);
    kindImage->SetActive(!kindIcon.empty());
    themeImage->text = themePicture;
}

void AudioTrackUnit::SetPlaying(bool playing, engine::Color color) {
    listBtn->color = playing ? color : ShellStyle::NAVY;
}

std::string_view AudioTrackUnit::KindIconOf(std::string_view trackName) {
    // The last word decides: "U03 Toys Song" gives "Song", and a name without spaces is compared
    // whole.
    const size_t space = trackName.rfind(' ');
    const std::string_view kind = space == std::string_view::npos ? trackName : trackName.substr(space + 1);
    if (kind == "Song") return "icon_song";
    if (kind == "Chant") return "icon_chant";
    if (kind == "Story") return "icon_story";
    return {};
}

int AudioTrackUnit::UnitOf(std::string_view trackName) {
    if (trackName.size() < 3 || trackName[0] != 'U') return 0;
    int unit = 0;
    // Both characters after the U must be used up: "U03 Toys" gives 3, but "U3 Toys" stops at the
    // space and gives 0.
    const auto [end, error] = std::from_chars(trackName.data() + 1, trackName.data() + 3, unit);
    return error == std::errc{} && end == trackName.data() + 3 ? unit : 0;
}

void AudioTrackUnit::OnPointerClick(const engine::PointerEvent&) {
    engine::Logger::Log("track list click");
    ON_CLICK_CARD(this);
}

void AudioTrackUnit::OnClickPlay() {
    ON_CLICK_CARD(this);
}

void AudioTrackUnit::Remove() {
    ON_CLICK_CARD.Reset();
    Destroy();
}
