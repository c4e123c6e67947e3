/*
 * Fills a track row and reports clicks on it, from the button or from the row itself, through
 * ON_CLICK_CARD.
 */
#include "media/audio_track_unit.h"

#include "engine/core/logger.h"

void AudioTrackUnit::SetCardIndex(int index) {
    cardIndex = index;
    // Numbering a row again must replace its listener, or one click would report the row twice.
    if (listener) listBtn->RemoveListener(listener);
    listener = listBtn->AddListener([this] { OnClickPlay(); });
}

void AudioTrackUnit::SetCardText(std::string text) {
    trackListText->text = std::move(text);
}

void AudioTrackUnit::setTextColor(engine::Color color) {
    trackListText->color = color;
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
