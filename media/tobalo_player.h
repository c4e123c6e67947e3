// The full-screen player of a unit's song, chant and story videos: the picture with its sound,
// a control panel that slides in from the bottom (play/pause, stop, progress, mute, volume,
// repeat) and hides itself after 3 s. Progress and seeks are counted in video frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "media/video_player_progress_bar.h"
#include "media/video_player_sound_bar.h"
#include "media/video_player_touch_area.h"
#include "shell/audio_source_node.h"
#include "shell/ui_popup.h"

namespace engine {
class Camera;
}

class TobaloPlayer : public UIPopup {
public:
    const char* ClassName() const override { return "TobaloPlayer"; }

    engine::Camera* mainCamera = nullptr;

    void SetVideoPath(std::string video);
    const std::string& VideoPath() const { return videoPath; }
    void Initialize() override;
    void Show() override;
    void ShowWithMotion(MotionType motionType) override;

    void OnClickPlay();
    void OnClickStop();
    void OnClickVolume();
    void OnClickOpen();
    void OnClickRepeat();
    void OnTouchArea();

    void Play();
    void Pause();
    // A drag on the progress bar begins: a playing video pauses, a paused one stays paused, so
    // the fill follows the finger until the release seeks and plays.
    void PauseForDrag();
    void Stop();
    void ContinuePlay();
    void OnSeekPlayer(float seekRate);

    void ShowController();
    void HideController();
    void EndHideController();
    void CheckOpenController();
    void ShowRepeatButton();

    // For tests and the look: the state the screen is in.
    bool IsPlay() const { return isPlay; }
    bool IsPause() const { return isPause; }
    bool IsRepeat() const { return isRepeat; }
    bool IsSeek() const { return isSeek; }
    bool IsSeekStop() const { return isSeekStop; }
    bool IsOpenController() const { return isOpenController; }
    bool IsProgressRunning() const;
    engine::VideoPlayer* GetVideoPlayer() const { return videoPlayer; }
    // Null while no audio node is set, so a caller has to check the result.
    engine::AudioChannel* GetAudioSource() const { return audioSource ? &audioSource->channel : nullptr; }
    VideoPlayerProgressBar* GetProgressBar() const { return progressBar; }
    VideoPlayerSoundBar* GetSoundBar() const { return soundBar; }
    // In frames; 0 after Initialize until CoPlay first runs and reads the count from the prepared
    // video.
    float TotalProgress() const { return totalProgress; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The class never assigns its node pointers and sprites itself; friendship lets the layout
    // struct reach them.
    friend struct TobaloPlayerLayout;

    void InitializeVideoPlayer();
    void InitializeButtonEvent();
    void ReleaseButtonEvent();
    void StartProgress();
    void StopProgress();
    engine::Routine CoPlay();
    engine::Routine CoContinueSeekStop();
    engine::Routine CoSeekStop();
    engine::Routine CoCheckOpenController();

    void OnPrepareCompleted(engine::VideoPlayer* source);
    void OnLoopPointReached(engine::VideoPlayer* source);
    void OnSeekCompleted(engine::VideoPlayer* source);
    void OnPrepareCompletedForContinuePlay(engine::VideoPlayer* source);
    void OnSeekCompletedForContinuePlay(engine::VideoPlayer* source);
    void OnPrepareCompletedForSeekStop(engine::VideoPlayer* source);
    void OnSeekStopCompleted(engine::VideoPlayer* source);
    // A video that cannot play, said on the player's card; the panel and back key keep working.
    // Only a broken file is deleted, never one this machine cannot decode.
    void OnVideoError(engine::VideoPlayer* source);
    void SetErrorShown(bool shown);
    void ShowVideoTexture();

    engine::VideoPlayer* videoPlayer = nullptr;
    engine::Image* videoImage = nullptr;
    engine::Image* backdrop = nullptr;  // black: before the picture, and the bars beside it
    AudioSourceNode* audioSource = nullptr;
    engine::UINode* bottomGroup = nullptr;
    engine::UINode* controllerGroupRectTf = nullptr;
    VideoPlayerProgressBar* progressBar = nullptr;
    VideoPlayerSoundBar* soundBar = nullptr;
    engine::Button* playButton = nullptr;
    engine::Button* stopButton = nullptr;
    engine::Button* volumeButton = nullptr;
    engine::Button* repeatButton = nullptr;
    engine::Button* openButton = nullptr;
    VideoPlayerTouchArea* touchArea = nullptr;
    engine::Image* playButtonImage = nullptr;
    std::shared_ptr<engine::Texture> playSprite, pauseSprite;
    engine::Image* volumeButtonImage = nullptr;
    std::shared_ptr<engine::Texture> volumeSprite, muteSprite;
    engine::Image* repeatButtonImage = nullptr;
    std::shared_ptr<engine::Texture> repeatOnSprite, repeatOffSprite;
    engine::UINode* errorGroup = nullptr;
    engine::Text* errorText = nullptr;

    std::string videoPath;
    std::string cannotPlayReason;  // the machine's fault last said in the log
    // True from Play until Stop, an error or closing, through pauses as well, so it decides
    // whether the play button pauses or starts.
    bool isPlay = false;
    bool isPause = false;
    bool isRepeat = false;
    // Set from an accepted seek until the player reports it done; further seeks are ignored
    // meanwhile.
    bool isSeek = false;
    // Set while Stop's routine and the rewind after it are at work; play and stop taps are ignored
    // meanwhile.
    bool isSeekStop = false;
    bool isOpenController = false;
    bool stopPressed = false;
    // Kept so that a repeated start replaces or skips the running routine, and so that OnDisable
    // can end all four.
    engine::RoutineHandle playRoutine;
    engine::RoutineHandle checkOpenControllerRoutine;
    engine::RoutineHandle continueSeekStopRoutine;
    engine::RoutineHandle seekStopRoutine;

    engine::UINode* bottomGroupRectTf = nullptr;
    engine::Vec2 bottomInitVector;
    engine::Vec2 bottomTargetVector;
    engine::Vec2 controllerWithRepeatVector;
    float hideWait = 0;
    std::vector<engine::UINode*> raycastResultList;
    // Lives from Initialize to OnDisable and remembers the pointer position between two auto-hide
    // checks.
    std::unique_ptr<engine::PointerEvent> pointEventData;
    float totalProgress = 0;
    float seekPoint = 0;
    // Carries the target of a backward seek across the new preparation to the callback that
    // performs it.
    float continueFrame = 0;
    float seekStopWait = 0;
    // Ids in the order play, stop, volume, open, repeat; empty while no listener is registered.
    std::vector<engine::Button::ListenerId> buttonListeners;
};
