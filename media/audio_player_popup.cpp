#include "media/audio_player_popup.h"

#include <fmt/format.h>

void AudioPlayerPopup::SetData(EbookTrackAudioClips* library) {
    trackAudioClips = library;
    Initialize();
}

void AudioPlayerPopup::Initialize() {
    const int level = static_cast<int>(currentBookType) + 1;
    SetDetail(trackAudioClips ? fmt::format("Level {} tracks are ready", level)
                              : fmt::format("Level {} tracks are loading", level));
}

void AudioPlayerPopup::Show() {
    UIPopup::Show();
    Initialize();
}

void AudioPlayerPopup::ShowWithMotion(MotionType motionType) {
    UIPopup::ShowWithMotion(motionType);
    Initialize();
}
