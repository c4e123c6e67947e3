// The audio player: the book's tracks as a playlist that wraps around, with the book's picture,
// the track list, the current track's label and title, its play time and progress, and play/
// pause, stop, previous and next.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "media/audio_list_scroll_rect.h"
#include "media/audio_player_progress_bar.h"
#include "media/audio_track_unit.h"
#include "model/enums.h"
#include "shell/audio_source_node.h"
#include "shell/ebook_track_audio_clips.h"
#include "shell/ui_popup.h"

namespace engine {
class Camera;
}
class AudioPlayerPopup : public UIPopup {
public:
    const char* ClassName() const override { return "AudioPlayerPopup"; }

    engine::Camera* mainCamera = nullptr;

    void SetBookType(BookType book);
    // The book's units' theme pictures, in unit order: each track row shows its unit's.
    void SetThemeImages(std::vector<std::string> pictures);
    void SetData(EbookTrackAudioClips* library);
    void Initialize() override;
    void Show() override;
    void ShowWithMotion(MotionType motionType) override;

    void OnClickPlay();
    void OnClickStop();
    void OnClickPrev();
    void OnClickNext();
    void onClickTrack(AudioTrackUnit* row);

    void PlayMusic();
    void NextTitle();
    void PrevTitle();
    void Pause();
    void StopMusic();
    void MuteMusic();

    void ShowCurrentTitle();
    void InitCurrentTitle();
    void ShowPlayTime();
    void InitPlayTimeInit();
    void chkNowList();

    EbookTrackAudioClips* TrackAudioClips() const { return trackAudioClips; }
    int CurrentTrack() const { return currentTrack; }
    bool IsPlay() const { return isPlay; }
    bool IsPause() const { return isPause; }
    // The chosen track is still being decoded: shown, but not yet playing.
    bool IsTrackDecoding() const { return trackDecoding; }
    engine::AudioChannel& Source() { return source->channel; }
    const std::vector<AudioTrackUnit*>& AudioTrackList() const { return audioTrackList; }

protected:
    void OnDisable() override;

private:
    friend struct AudioPlayerPopupLayout;

    void MakeTrackList();
    void RemoveAll();
    void Dispose();
    void InitializeButtonEvent();
    void ReleaseButtonEvent();
    // Shows track `currentTrack` at once and plays it from its beginning once it is decoded (next
    // and previous after their step).
    void StartCurrentTrack();
    void StopRoutines();
    // Drops the chosen track still being decoded: it will not play.
    void StopTrackDecoding();
    bool HasTracks(const char* what) const;
    engine::Routine WaitForMusicEnd();
    engine::Routine CoPlay();
    engine::Routine CoStartTrack(std::string name, EbookTrackAudioClips::TrackDecoding track);

    std::vector<engine::UINode*> bookImgGrp;
    std::vector<std::string> musicClips;
    AudioSourceNode* source = nullptr;
    int currentTrack = 0;
    AudioPlayerProgressBar* progressBar = nullptr;
    engine::Button* playButton = nullptr;
    engine::Button* stopButton = nullptr;
    engine::Button* prevButton = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Text* cdNumText = nullptr;
    engine::Text* clipTitleText = nullptr;
    engine::Text* clipTimeText = nullptr;
    int fullLength = 0;
    int playTime = 0;
    int seconds = 0;
    int minutes = 0;
    engine::Image* playButtonImage = nullptr;
    std::shared_ptr<engine::Texture> playSprite, pauseSprite;
    bool isPlay = false;
    bool isPause = false;
    bool isSeek = false;
    bool isSeekStop = false;
    bool trackDecoding = false;  // the current track has not arrived from the loading thread
    float totalProgress = 0;
    engine::UINode* trackListGroup = nullptr;
    AudioListScrollRect* trackScrollRect = nullptr;
    AudioTrackUnit* firstTrack = nullptr;
    std::vector<AudioTrackUnit*> audioTrackList;
    BookType currentBookType = BookType::L1;
    int nowBookNum = 1;
    EbookTrackAudioClips* trackAudioClips = nullptr;
    std::vector<engine::Button::ListenerId> buttonListeners;
    std::vector<std::string> unitPictures;
};
