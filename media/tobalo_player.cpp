/*
 * Plays one stored video and runs the panel that controls it. Showing the screen calls Initialize,
 * which wires the callbacks and starts Play; preparing the video is asynchronous, so the picture
 * starts in a prepared callback, and CoPlay then moves the progress bar each frame. Stop, or the
 * end of the video, leads to CoContinueSeekStop, which replays or rewinds silently to an early
 * picture. Normal play, backward seeks and the rewind take turns with the same onPrepared slot,
 * and the flags isPlay, isPause, isSeek and isSeekStop decide which actions are accepted.
 * OnDisable undoes what Initialize set up.
 */
#include "media/tobalo_player.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/logger.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/storage/files.h"
#include "engine/ui/event_system.h"
#include "shell/tobalo_application.h"

using engine::Logger;

namespace {
constexpr float kPanelSlideSeconds = 0.5f;
constexpr const char* kBrokenVideoText = "Oops! This video cannot play.";
constexpr const char* kCannotPlayVideosText = "This device cannot play videos";
// Lets a tween read and write a node's anchored position. The casts are unchecked, so it may be
// used only on a UINode.
constexpr engine::TweenProperty kAnchoredPosition{
    [](const engine::Node& n) { return static_cast<const engine::UINode&>(n).AnchoredPosition(); },
    [](engine::Node& n, engine::Vec2 v) { static_cast<engine::UINode&>(n).SetAnchoredPosition(v); }};
}  // namespace

// Call this before showing the screen, because Initialize starts playback of whatever source is
// set. The path is also the file OnVideoError deletes when the video proves broken, so it must
// name a stored copy that can be fetched again.
void TobaloPlayer::SetVideoPath(std::string video) {
    videoPath = std::move(video);
    videoPlayer->SetSource(videoPath);
    InitializeVideoPlayer();
}

void TobaloPlayer::InitializeVideoPlayer() {
    // The sound goes through the same channel that soundBar and the mute button change.
    videoPlayer->SetAudioOutput(&audioSource->channel);
    videoPlayer->SetAudioTrackEnabled(true);
}

void TobaloPlayer::Show() {
    UIPopup::Show();
    Initialize();
}

void TobaloPlayer::ShowWithMotion(MotionType motionType) {
    UIPopup::ShowWithMotion(motionType);
    Initialize();
}

// Puts the screen in its starting state and begins playback. It does not reset isOpenController:
// OnDisable does, and without that ShowController below would return early and leave the panel
// down.
void TobaloPlayer::Initialize() {
    isPlay = isPause = isRepeat = isSeek = isSeekStop = false;
    seekPoint = 0;
    totalProgress = 0;
    SetErrorShown(false);

    progressBar->Initialize();
    progressBar->SetMainCamera(mainCamera);
    progressBar->ON_SEEK_PLAYER = [this](float rate) { OnSeekPlayer(rate); };
    progressBar->ON_PAUSE_PLAYER = [this] { PauseForDrag(); };
    soundBar->Initialize(&audioSource->channel);
    soundBar->SetMainCamera(mainCamera);
    InitializeButtonEvent();

    bottomInitVector = {0, 0};
    // As high as the panel itself: at y 0 it hangs just below the screen, at 158 it is fully in
    // view.
    bottomTargetVector = {0, 158};
    controllerWithRepeatVector = {0, 0};
    hideWait = 3;
    seekStopWait = 0.1f;
    raycastResultList.clear();
    // Made anew for each showing, since OnDisable frees it.
    pointEventData = std::make_unique<engine::PointerEvent>();

    playButtonImage->sprite = playSprite;
    volumeButtonImage->sprite = volumeSprite;
    repeatButtonImage->sprite = repeatOffSprite;
    ShowRepeatButton();
    touchArea->ON_TOUCH_AREA = [this] { OnTouchArea(); };
    videoPlayer->onError = [this](engine::VideoPlayer* source) { OnVideoError(source); };

    ShowController();
    Play();
}

void TobaloPlayer::InitializeButtonEvent() {
    // Drops earlier listeners first, so a second Initialize cannot make one click act twice.
    ReleaseButtonEvent();
    buttonListeners = {
        playButton->AddListener([this] { OnClickPlay(); }),
        stopButton->AddListener([this] { OnClickStop(); }),
        volumeButton->AddListener([this] { OnClickVolume(); }),
        openButton->AddListener([this] { OnClickOpen(); }),
        repeatButton->AddListener([this] { OnClickRepeat(); }),
    };
}

void TobaloPlayer::ReleaseButtonEvent() {
    if (buttonListeners.empty()) return;
    // Must keep the order in which InitializeButtonEvent adds the listeners: ids are matched by
    // index, so id 1 is taken off stopButton.
    engine::Button* buttons[] = {playButton, stopButton, volumeButton, openButton, repeatButton};
    for (size_t i = 0; i < buttonListeners.size(); ++i) buttons[i]->RemoveListener(buttonListeners[i]);
    buttonListeners.clear();
}

// Playback.

void TobaloPlayer::Play() {
    // isPlay is set before the video is ready; the picture itself starts in OnPrepareCompleted.
    isPlay = true;
    isPause = false;
    SetErrorShown(false);
    // The silent rewind turns the audio track off, so it is turned on again here.
    if (!videoPlayer->AudioTrackEnabled()) videoPlayer->SetAudioTrackEnabled(true);
    if (videoPlayer->IsPrepared()) return;
    videoPlayer->onPrepared = [this](engine::VideoPlayer* source) { OnPrepareCompleted(source); };
    videoPlayer->Prepare();
}

void TobaloPlayer::OnPrepareCompleted(engine::VideoPlayer*) {
    videoPlayer->onPrepared.Reset();
    // Set on each start, because OnLoopPointReached clears it.
    videoPlayer->onEndReached = [this](engine::VideoPlayer* source) { OnLoopPointReached(source); };
    ShowVideoTexture();
    videoPlayer->Play();
    progressBar->SetInteractable(true);
    playButtonImage->sprite = pauseSprite;
    CheckOpenController();
    // Started only now, as CoPlay reads the frame count once, at its beginning, and needs a
    // prepared video.
    StartProgress();
}

void TobaloPlayer::OnVideoError(engine::VideoPlayer* source) {
    if (source->LastFailure() == engine::VideoFailure::BrokenFile) {
        Logger::Error(fmt::format("TobaloPlayer cannot play {}: {}", videoPath, source->LastError()));
        // A broken stored video (cut, overwritten) is dropped: its entry is covered again and a
        // tap fetches it anew instead of failing the same way for ever.
        std::string deleteError;
        if (!engine::Files::Delete(videoPath, &deleteError)) Logger::Error(deleteError);
        errorText->text = kBrokenVideoText;
    } else {
        // Any copy would fail the same way here: the download is kept for a machine that can.
        // Said once: every video fails alike on this machine.
        if (source->LastError() != cannotPlayReason) {
            // Not cleared between showings, so reopening the screen does not log the same reason
            // again.
            cannotPlayReason = source->LastError();
            Logger::Error(fmt::format("{}: {}", kCannotPlayVideosText, cannotPlayReason));
        }
        errorText->text = std::string(kCannotPlayVideosText) + ".";
    }
    // Neither a pending prepare nor a pending seek may carry on playback after the failure.
    videoPlayer->onPrepared.Reset();
    videoPlayer->onSeekCompleted.Reset();
    StopProgress();
    // With isPlay off, the next tap on play tries again. isSeekStop must go too: a failure during
    // the rewind would otherwise leave play and stop ignoring taps.
    isPlay = isPause = isSeek = isSeekStop = false;
    progressBar->SetInteractable(false);
    playButtonImage->sprite = playSprite;
    SetErrorShown(true);
    CheckOpenController();
}

void TobaloPlayer::ShowVideoTexture() {
    // Also called after the texture is released, so that the image does not hold on to the old
    // one. With no texture the image is hidden.
    videoImage->sprite = videoPlayer->OutputTexture();
    videoImage->SetActive(videoImage->sprite != nullptr);
}

void TobaloPlayer::SetErrorShown(bool shown) {
    errorGroup->SetActive(shown);
    // Hiding the card does not bring the picture back; ShowVideoTexture does that once a video is
    // prepared.
    if (!shown) return;
    // The card on black, not over the last picture of a video that stopped.
    videoImage->SetActive(false);
    backdrop->SetActive(true);
}

bool TobaloPlayer::IsProgressRunning() const {
    return engine::RoutineScheduler::Main().IsRunning(playRoutine);
}

void TobaloPlayer::StartProgress() {
    // A running CoPlay is kept, so two never drive the bar at once.
    if (!IsProgressRunning()) playRoutine = StartRoutine("CoPlay", CoPlay());
    TobaloApplication::SetScreenNeverSleep();
}

void TobaloPlayer::StopProgress() {
    if (IsProgressRunning()) StopRoutine(playRoutine);
    playRoutine = {};
    // Runs even when no routine was active, so each way out of playback gives the screen its
    // normal timeout back.
    TobaloApplication::SetScreenSystemTimeout();
}

engine::Routine TobaloPlayer::CoPlay() {
    totalProgress = static_cast<float>(videoPlayer->FrameCount());
    while (isPlay) {
        const auto frame = static_cast<float>(videoPlayer->CurrentFrame());
        // Checked before the division: with 0 frames and the current frame at 0 it stops instead
        // of dividing by zero. Frame 150 of 600 sets the bar to 0.25.
        if (totalProgress <= frame) {
            Stop();
            co_return;
        }
        progressBar->SetProgress(frame / totalProgress);
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

void TobaloPlayer::Pause() {
    // Works as a toggle: a paused video resumes. Callers that want one direction must test isPause
    // first, as PauseForDrag does.
    if (isPause) {
        StartProgress();
        isPause = false;
        videoPlayer->Play();
        playButtonImage->sprite = pauseSprite;
    } else {
        StopProgress();
        isPause = true;
        videoPlayer->Pause();
        playButtonImage->sprite = playSprite;
    }
    CheckOpenController();
}

void TobaloPlayer::PauseForDrag() {
    if (isPlay && !isPause) Pause();
}

// Buttons.

void TobaloPlayer::OnClickPlay() {
    // During the rewind isPlay is already false, so a tap would reach Play and replace the
    // rewind's onPrepared callback.
    if (isSeekStop) return;
    if (isPlay) {
        Pause();
    } else {
        Play();
    }
}

void TobaloPlayer::OnClickStop() {
    if (isSeekStop) return;
    stopPressed = true;  // a stop the child asked for: no replay, even with repeat on
    Stop();
}

void TobaloPlayer::OnClickVolume() {
    engine::AudioChannel& channel = audioSource->channel;
    channel.SetMute(!channel.Mute());
    volumeButtonImage->sprite = channel.Mute() ? muteSprite : volumeSprite;
    CheckOpenController();
}

void TobaloPlayer::OnClickRepeat() {
    isRepeat = !isRepeat;
    repeatButtonImage->sprite = isRepeat ? repeatOnSprite : repeatOffSprite;
    Logger::Log(std::string("isRepeat : ") + (isRepeat ? "True" : "False"));
}

void TobaloPlayer::OnClickOpen() {
    if (openButton->ActiveSelf()) ShowController();
}

// Stop, the end, and the silent rewind to the first picture.

void TobaloPlayer::Stop() {
    StopProgress();
    progressBar->SetInteractable(false);
    progressBar->SetProgress(0);
    playButtonImage->sprite = playSprite;
    // Play becomes possible again from here, but OnClickPlay still waits for isSeekStop to drop.
    isPlay = false;
    isPause = false;
    CheckOpenController();
    // The end can be noticed both by CoPlay and by onEndReached. A later Stop replaces the waiting
    // routine, so two rewinds do not run side by side.
    StopRoutine(continueSeekStopRoutine);
    continueSeekStopRoutine = StartRoutine(CoContinueSeekStop());
}

void TobaloPlayer::OnLoopPointReached(engine::VideoPlayer*) {
    // Cleared so that one ending stops the video once; the next prepare sets it again.
    videoPlayer->onEndReached.Reset();
    Stop();
}

engine::Routine TobaloPlayer::CoContinueSeekStop() {
    const bool replay = isRepeat && !std::exchange(stopPressed, false);
    // Blocks the play and stop buttons until the replay starts or CoSeekStop finishes.
    isSeekStop = true;
    videoPlayer->Stop();
    co_await engine::EndOfFrame();
    if (replay) {
        isSeekStop = false;
        Play();
        co_return;
    }
    // The rewind has to load the video again, and this keeps it from being heard.
    if (videoPlayer->AudioTrackEnabled()) videoPlayer->SetAudioTrackEnabled(false);
    if (!videoPlayer->IsPrepared()) {
        // Takes the place of the normal callback, so this prepare leads to a seek and not to
        // playback.
        videoPlayer->onPrepared = [this](engine::VideoPlayer* source) {
            OnPrepareCompletedForSeekStop(source);
        };
        co_await engine::EndOfFrame();
        videoPlayer->Prepare();
    }
}

void TobaloPlayer::OnPrepareCompletedForSeekStop(engine::VideoPlayer*) {
    videoPlayer->onPrepared.Reset();
    videoPlayer->onSeekCompleted = [this](engine::VideoPlayer* source) { OnSeekStopCompleted(source); };
    ShowVideoTexture();
    // A seek shows its picture without playing on: the rewind ends on frame 1, silent.
    videoPlayer->Seek(1);
}

void TobaloPlayer::OnSeekStopCompleted(engine::VideoPlayer*) {
    videoPlayer->onSeekCompleted.Reset();
    StopRoutine(seekStopRoutine);
    seekStopRoutine = StartRoutine(CoSeekStop());
}

engine::Routine TobaloPlayer::CoSeekStop() {
    // Waits 0.1 s after the seek before stopping the player, and only then lets play and stop taps
    // count again.
    co_await engine::Seconds(seekStopWait);
    videoPlayer->Stop();
    isSeekStop = false;
}

// Seeking.

void TobaloPlayer::OnSeekPlayer(float seekRate) {
    // One seek at a time: isSeek stays set until a completion callback, an error or OnDisable
    // clears it.
    if (!isPlay || isSeek) return;
    isSeek = true;
    // With 600 frames a rate of 0.5 gives frame 300. From frame 450 that is backward, so the video
    // is stopped and prepared again; from frame 120 it is a direct seek. A rate of 1 gives 600,
    // which is past the last frame and counts as the end.
    seekPoint = totalProgress * seekRate;
    Logger::Log(fmt::format("OnSeekPlayer >>> seekPoint : {}", seekPoint));
    if (seekPoint < static_cast<float>(videoPlayer->CurrentFrame())) {
        videoPlayer->Stop();
        isPlay = false;
        isPause = false;
        continueFrame = seekPoint;
        ContinuePlay();
    } else if (seekPoint < totalProgress) {
        videoPlayer->onSeekCompleted = [this](engine::VideoPlayer* source) { OnSeekCompleted(source); };
        videoPlayer->Seek(static_cast<int64_t>(seekPoint));
    } else {
        // No seek is started on this branch, so no callback would clear the flag.
        isSeek = false;
        Stop();
    }
}

void TobaloPlayer::ContinuePlay() {
    isPlay = true;
    isPause = false;
    if (videoPlayer->IsPrepared()) return;
    // Like Play, but the prepared callback first jumps to continueFrame.
    videoPlayer->onPrepared = [this](engine::VideoPlayer* source) {
        OnPrepareCompletedForContinuePlay(source);
    };
    videoPlayer->Prepare();
}

void TobaloPlayer::OnPrepareCompletedForContinuePlay(engine::VideoPlayer*) {
    videoPlayer->onPrepared.Reset();
    videoPlayer->onSeekCompleted = [this](engine::VideoPlayer* source) {
        OnSeekCompletedForContinuePlay(source);
    };
    videoPlayer->onEndReached = [this](engine::VideoPlayer* source) { OnLoopPointReached(source); };
    ShowVideoTexture();
    // Progress is not started here but when the seek completes, so that CoPlay does not read a
    // frame from before the jump.
    videoPlayer->Seek(static_cast<int64_t>(continueFrame));
    videoPlayer->Play();
    playButtonImage->sprite = pauseSprite;
    CheckOpenController();
}

void TobaloPlayer::OnSeekCompletedForContinuePlay(engine::VideoPlayer*) {
    videoPlayer->onSeekCompleted.Reset();
    StartProgress();
    isSeek = false;
}

void TobaloPlayer::OnSeekCompleted(engine::VideoPlayer*) {
    // A completion that comes after an error or OnDisable has cleared isSeek is ignored.
    if (!isSeek) return;
    videoPlayer->onSeekCompleted.Reset();
    isSeek = false;
    // A drag begun meanwhile holds the video until its own release seeks.
    if (isPause && !progressBar->IsDragging()) Pause();
}

// The control panel.

void TobaloPlayer::ShowController() {
    // The flag is set as the panel starts to rise but cleared only when it is fully down. While it
    // slides out it still counts as open, and this call does nothing.
    if (isOpenController) return;
    isOpenController = true;
    openButton->SetActive(false);
    engine::Tweens::Kill(bottomGroupRectTf);
    engine::Tweens::To(bottomGroupRectTf, kAnchoredPosition, bottomTargetVector, kPanelSlideSeconds);
    CheckOpenController();
}

void TobaloPlayer::HideController() {
    engine::Tweens::Kill(bottomGroupRectTf);
    engine::Tweens::To(bottomGroupRectTf, kAnchoredPosition, bottomInitVector, kPanelSlideSeconds)
        .OnComplete([this] { EndHideController(); });
}

void TobaloPlayer::EndHideController() {
    isOpenController = false;
    // The open button returns only once the panel is out of sight.
    openButton->SetActive(true);
}

void TobaloPlayer::OnTouchArea() {
    if (!isOpenController) {
        ShowController();
    } else {
        // Without this the old countdown would call HideController a second time.
        StopRoutine(checkOpenControllerRoutine);
        HideController();
    }
}

void TobaloPlayer::ShowRepeatButton() {
    controllerGroupRectTf->SetAnchoredPosition(controllerWithRepeatVector);
    repeatButton->SetActive(true);
}

void TobaloPlayer::CheckOpenController() {
    // Each call starts the 3 s wait afresh, so using the controls keeps the panel up.
    StopRoutine(checkOpenControllerRoutine);
    checkOpenControllerRoutine = StartRoutine(CoCheckOpenController());
}

engine::Routine TobaloPlayer::CoCheckOpenController() {
    co_await engine::Seconds(hideWait);
    if (engine::Input::PointerHeld()) pointEventData->position = engine::Input::PointerPosition();
    engine::EventSystem::RaycastAll(pointEventData->position, raycastResultList);
    bool onPanel = false;
    // The whole list is searched because the panel's own buttons and bars lie above it and may be
    // hit first.
    for (engine::UINode* hit : raycastResultList) onPanel = onPanel || hit == bottomGroup;
    raycastResultList.clear();
    if (onPanel) {
        CheckOpenController();
    } else {
        HideController();
    }
}

// Clean-up.

void TobaloPlayer::OnDisable() {
    // Also runs when the layout hides the newly built screen. Most nodes are used here without a
    // null check, so the layout must have set them by then.
    ReleaseButtonEvent();
    StopProgress();
    StopRoutine(continueSeekStopRoutine);
    StopRoutine(seekStopRoutine);
    // Must stop before pointEventData is freed below, because this routine reads it after its
    // wait.
    StopRoutine(checkOpenControllerRoutine);
    videoPlayer->Stop();
    progressBar->SetInteractable(false);
    isPlay = isPause = isRepeat = isSeek = isOpenController = false;
    isSeekStop = false;
    pointEventData.reset();
    raycastResultList = {};
    videoPlayer->ReleaseTexture();
    ShowVideoTexture();
    // The callbacks hold this object, and a late one would act on a screen that is no longer
    // shown.
    videoPlayer->onPrepared.Reset();
    videoPlayer->onSeekCompleted.Reset();
    videoPlayer->onEndReached.Reset();
    videoPlayer->onError.Reset();
    touchArea->ON_TOUCH_AREA.Reset();
    // Ends any slide under way and parks the panel below the edge, where the next ShowController
    // starts it.
    engine::Tweens::Kill(bottomGroupRectTf);
    bottomGroupRectTf->SetAnchoredPosition(bottomInitVector);
}

void TobaloPlayer::OnDestroy() {
    if (videoPlayer) videoPlayer->ReleaseTexture();
}
