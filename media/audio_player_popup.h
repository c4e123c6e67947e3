// The audio track player's screen (its player arrives with the media work): it is given the
// book and, once loaded, the book's tracks.
#pragma once

#include "app/model/enums.h"
#include "app/shell/coming_soon_popup.h"

namespace engine {
class Camera;
}
class EbookTrackAudioClips;

class AudioPlayerPopup : public ComingSoonPopup {
public:
    const char* ClassName() const override { return "AudioPlayerPopup"; }

    engine::Camera* mainCamera = nullptr;

    void SetBookType(BookType book) { currentBookType = book; }
    void SetData(EbookTrackAudioClips* library);
    void Initialize() override;
    void Show() override;
    void ShowWithMotion(MotionType motionType) override;

    EbookTrackAudioClips* TrackAudioClips() const { return trackAudioClips; }

private:
    BookType currentBookType = BookType::L1;
    EbookTrackAudioClips* trackAudioClips = nullptr;
};
