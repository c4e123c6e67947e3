/*
 * Runs the playlist with three named routines: one waits for the decoded track and starts it, one
 * updates the time and moves on when the track ends, and one drives the progress bar. They share
 * currentTrack, isPlay, isPause and trackDecoding with the button handlers. SetData fills the
 * list, and every start of a track goes through StartCurrentTrack. PlayMusic gets there
 * indirectly, by stepping back one track and letting the end-of-track routine step forward again.
 * OnDisable undoes all of it, so the tracks must be set again after closing.
 */
#include "media/audio_player_popup.h"

#include <fmt/format.h>

#include "engine/core/logger.h"
#include "media/audio_player_popup_layout.h"
#include "model/ebook_utils.h"
#include "shell/ebook_track_audio_clips.h"
#include "shell/tobalo_application.h"

using engine::Logger;

namespace {
constexpr engine::Color kCurrentRow = engine::Color::FromRGBA8(255, 255, 255, 255);
constexpr engine::Color kOtherRow = engine::Color::FromRGBA8(162, 162, 162, 255);
constexpr const char* kWaitForMusicEnd = "WaitForMusicEnd";
constexpr const char* kCoPlay = "CoPlay";
constexpr const char* kCoStartTrack = "CoStartTrack";
}  // namespace

void AudioPlayerPopup::SetBookType(BookType book) {
    currentBookType = book;
    const int value = static_cast<int>(book);
    // Any other value keeps the previous book picture, though the label colour still follows the
    // book.
    if (value >= 0 && value <= 3) nowBookNum = value;
    for (size_t i = 0; i < bookImgGrp.size(); ++i)
        bookImgGrp[i]->SetActive(static_cast<int>(i) == nowBookNum);
    cdNumText->color = EbookUtils::GetBookTypeColor(book);
}

void AudioPlayerPopup::SetThemeImages(std::vector<std::string> pictures) {
    unitPictures = std::move(pictures);
}

void AudioPlayerPopup::Show() {
    UIPopup::Show();
    Initialize();
}

void AudioPlayerPopup::ShowWithMotion(MotionType motionType) {
    UIPopup::ShowWithMotion(motionType);
    Initialize();
}

void AudioPlayerPopup::Initialize() {
    isPlay = isPause = isSeek = isSeekStop = false;
    progressBar->Initialize();
    progressBar->SetMainCamera(mainCamera);
    progressBar->ON_PAUSE_PLAYER = [this] { Pause(); };
    InitializeButtonEvent();
    playButtonImage->sprite = playSprite;
}

void AudioPlayerPopup::InitializeButtonEvent() {
    // Released first, so showing the popup twice does not leave two listeners on a button.
    ReleaseButtonEvent();
    buttonListeners = {
        playButton->AddListener([this] { OnClickPlay(); }),
        stopButton->AddListener([this] { OnClickStop(); }),
        prevButton->AddListener([this] { OnClickPrev(); }),
        nextButton->AddListener([this] { OnClickNext(); }),
    };
}

void AudioPlayerPopup::ReleaseButtonEvent() {
    if (buttonListeners.empty()) return;
    // Same order as in InitializeButtonEvent: ids and buttons are paired by index.
    engine::Button* buttons[] = {playButton, stopButton, prevButton, nextButton};
    for (size_t i = 0; i < buttonListeners.size(); ++i) buttons[i]->RemoveListener(buttonListeners[i]);
    buttonListeners.clear();
}

void AudioPlayerPopup::SetData(EbookTrackAudioClips* library) {
    trackAudioClips = library;
    musicClips = library ? library->audioClips : std::vector<std::string>{};
    MakeTrackList();
    // Also covers a null library, whose list is empty, so library can be dereferenced below.
    if (musicClips.empty()) return;
    // The header names the track that play starts with, before play.
    if (!isPlay && !isPause && !trackDecoding) ShowCurrentTitle();
    // Play starts the first track: decoded ahead, the press does not wait for it.
    library->DecodeAhead(musicClips.front());
}

void AudioPlayerPopup::MakeTrackList() {
    RemoveAll();
    audioTrackList.clear();
    Logger::Log(fmt::format("musicClips.Length : {}", musicClips.size()));
    firstTrack->SetActive(!musicClips.empty());
    for (size_t i = 0; i < musicClips.size(); ++i) {
        // Row 0 is the existing firstTrack, which also serves as the model for the copies.
        AudioTrackUnit* row =
            i == 0 ? firstTrack : AudioPlayerPopupLayout::CopyRow(firstTrack, static_cast<int>(i));
        if (i > 0) {
            row->SetParent(static_cast<engine::UINode*>(trackListGroup));
            row->SetScale({1, 1});
        }
        row->SetCardText(musicClips[i]);
        const int unit = AudioTrackUnit::UnitOf(musicClips[i]);
        // Units count from 1: unit 3 takes unitPictures[2]. A unit outside the list gets an empty
        // picture name.
        row->SetPictures(AudioTrackUnit::KindIconOf(musicClips[i]),
                         unit >= 1 && static_cast<size_t>(unit) <= unitPictures.size()
                             ? unitPictures[static_cast<size_t>(unit - 1)]
                             : std::string());
        row->SetPlaying(false, EbookUtils::GetBookTypeColor(currentBookType));
        // onClickTrack and chkNowList find the track by this index, so it must match the position
        // in musicClips.
        row->SetCardIndex(static_cast<int>(i));
        row->setTextColor(kOtherRow);
        row->ON_CLICK_CARD = [this](AudioTrackUnit* tapped) { onClickTrack(tapped); };
        audioTrackList.push_back(row);
    }
    AudioPlayerPopupLayout::PlaceRows(this);
}

bool AudioPlayerPopup::HasTracks(const char* what) const {
    if (!musicClips.empty()) return true;
    Logger::Log(fmt::format("{}: the book's tracks have not arrived", what));
    return false;
}

// Buttons and rows.

void AudioPlayerPopup::OnClickPlay() {
    Logger::Log("play");
    if (isSeekStop || !HasTracks("play")) return;
    if (isPlay || isPause) {
        // Pause is a toggle, so this call also resumes.
        Pause();
    } else {
        PlayMusic();
    }
}

void AudioPlayerPopup::OnClickStop() {
    Logger::Log("stop");
    if (isSeekStop) return;
    StopMusic();
}

void AudioPlayerPopup::OnClickPrev() {
    Logger::Log("prev");
    if (isSeekStop || !HasTracks("prev")) return;
    PrevTitle();
}

void AudioPlayerPopup::OnClickNext() {
    Logger::Log("next");
    if (isSeekStop || !HasTracks("next")) return;
    NextTitle();
}

void AudioPlayerPopup::onClickTrack(AudioTrackUnit* row) {
    // A track still decoding counts as playing: the tapped one replaces it.
    if (source->channel.IsPlaying() || trackDecoding) StopMusic();
    // PlayMusic steps back and NextTitle forward again, so tapping row 4 goes 4, 3, 4 and plays
    // row 4.
    currentTrack = row->GetCardIndex();
    PlayMusic();
}

// Playback.

void AudioPlayerPopup::PlayMusic() {
    if (source->channel.IsPlaying() || musicClips.empty()) return;
    isPlay = true;
    isPause = false;
    // One step back, because WaitForMusicEnd finds nothing playing and calls NextTitle at once.
    // With 10 tracks and currentTrack 0, this gives 9, and NextTitle wraps it to 0.
    currentTrack = currentTrack - 1 < 0 ? static_cast<int>(musicClips.size()) - 1 : currentTrack - 1;
    playButtonImage->sprite = pauseSprite;
    StartRoutine(kWaitForMusicEnd, WaitForMusicEnd());
}

void AudioPlayerPopup::NextTitle() {
    if (musicClips.empty()) return;
    currentTrack = currentTrack + 1 >= static_cast<int>(musicClips.size()) ? 0 : currentTrack + 1;
    StartCurrentTrack();
}

void AudioPlayerPopup::PrevTitle() {
    if (musicClips.empty()) return;
    currentTrack = currentTrack - 1 < 0 ? static_cast<int>(musicClips.size()) - 1 : currentTrack - 1;
    StartCurrentTrack();
}

void AudioPlayerPopup::StartCurrentTrack() {
    isPlay = true;
    isPause = false;
    engine::AudioChannel& output = source->channel;
    output.Stop();
    output.SetClip(nullptr);  // no length is shown until the chosen track has arrived
    const std::string& name = musicClips[static_cast<size_t>(currentTrack)];
    // A newer choice replaces one still decoding.
    StopRoutine(kCoStartTrack);
    // Must be set before WaitForMusicEnd starts, or the silent channel would look like a finished
    // track and the list would skip on.
    trackDecoding = true;
    // Without a library the decoding is an empty one, which CoStartTrack handles as a missing
    // track.
    StartRoutine(kCoStartTrack, CoStartTrack(name, trackAudioClips ? trackAudioClips->GetAudioClip(name)
                                                                   : EbookTrackAudioClips::TrackDecoding{}));
    ShowCurrentTitle();
    playTime = 0;
    ShowPlayTime();
    playButtonImage->sprite = pauseSprite;
    StartRoutine(kWaitForMusicEnd, WaitForMusicEnd());
    chkNowList();
    StartRoutine(kCoPlay, CoPlay());
    TobaloApplication::SetScreenNeverSleep();
}

// Both parameters are taken by value: the routine outlives the call, and musicClips may be cleared
// while it waits.
engine::Routine AudioPlayerPopup::CoStartTrack(std::string name, EbookTrackAudioClips::TrackDecoding track) {
    // Never in the frame it was chosen, however fast the decoding: headless runs start the track
    // in a frame the script fixes, and a list of missing tracks never loops within one frame.
    co_await engine::NextFrame();
    co_await engine::Until([&track] { return EbookTrackAudioClips::Arrived(track); });
    // No co_await stands between here and Play, so WaitForMusicEnd cannot run in the gap and
    // mistake it for the track's end.
    trackDecoding = false;
    auto clip = track.valid() ? track.get() : nullptr;
    if (!clip)
        Logger::Error(fmt::format("AudioPlayerPopup: track \"{}\" is not in the book's package", name));
    engine::AudioChannel& output = source->channel;
    output.SetClip(std::move(clip));
    output.Play();
    // Paused while it decoded: it waits at its beginning for the resume.
    if (isPause) output.Pause();
    // The length is known only now. ShowCurrentTitle stores it in fullLength, which ShowPlayTime
    // then prints, so the order matters.
    ShowCurrentTitle();
    ShowPlayTime();
}

engine::Routine AudioPlayerPopup::WaitForMusicEnd() {
    // Not passed on while the track is still decoding: it has not begun.
    while (trackDecoding || source->channel.IsPlaying()) {
        // The text changes once a second: formatted only then, not every frame.
        const int time = static_cast<int>(source->channel.Time());
        if (time != playTime) {
            playTime = time;
            ShowPlayTime();
        }
        co_await engine::NextFrame();
    }
    // Reached immediately when nothing is playing or decoding, which is what PlayMusic relies on
    // to start a track.
    NextTitle();
}

engine::Routine AudioPlayerPopup::CoPlay() {
    while (isPlay) {
        totalProgress = source->channel.Length();
        // The length is 0 while no clip is set; the check avoids dividing by it.
        progressBar->SetProgress(totalProgress > 0 ? source->channel.Time() / totalProgress : 0.0f);
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

// Leaves the decoding routine running, so a track paused while decoding still arrives and then
// waits, paused, for the resume.
void AudioPlayerPopup::StopRoutines() {
    StopRoutine(kWaitForMusicEnd);
    StopRoutine(kCoPlay);
}

void AudioPlayerPopup::StopTrackDecoding() {
    StopRoutine(kCoStartTrack);
    // The stopped routine can no longer clear this flag; left set, it would keep WaitForMusicEnd
    // waiting forever.
    trackDecoding = false;
}

// Toggles between paused and playing. Resuming during decoding works too: CoStartTrack reads
// isPause only when the track arrives, and WaitForMusicEnd waits on trackDecoding until then.
void AudioPlayerPopup::Pause() {
    if (isPause) {
        isPlay = true;
        isPause = false;
        source->channel.Resume();
        StartRoutine(kWaitForMusicEnd, WaitForMusicEnd());
        StartRoutine(kCoPlay, CoPlay());
        TobaloApplication::SetScreenNeverSleep();
        playButtonImage->sprite = pauseSprite;
    } else {
        isPlay = false;
        isPause = true;
        source->channel.Pause();
        // Without this, WaitForMusicEnd could pass on to the next track during the pause.
        StopRoutines();
        TobaloApplication::SetScreenSystemTimeout();
        playButtonImage->sprite = playSprite;
    }
    Logger::Log(std::string("Pause : ") + (isPause ? "True" : "False"));
}

// currentTrack is kept, so the next press of play starts the same track from its beginning.
void AudioPlayerPopup::StopMusic() {
    progressBar->SetInteractable(false);
    progressBar->SetProgress(0);
    playButtonImage->sprite = playSprite;
    isPlay = isPause = false;
    source->channel.Stop();
    StopRoutines();
    StopTrackDecoding();
    TobaloApplication::SetScreenSystemTimeout();
    playTime = 0;
    ShowPlayTime();
}

void AudioPlayerPopup::MuteMusic() {
    source->channel.SetMute(!source->channel.Mute());
}

// Display.

void AudioPlayerPopup::ShowCurrentTitle() {
    // Needs a non-empty list and currentTrack within it; callers check for the empty list first.
    const std::string& name = musicClips[static_cast<size_t>(currentTrack)];
    cdNumText->text = name.substr(0, 3);
    // Three characters of label, one skipped, then the title: "ABC Song" gives "ABC" and "Song".
    // Names of four characters or fewer have an empty title.
    clipTitleText->text = name.size() > 4 ? name.substr(4) : std::string();
    fullLength = static_cast<int>(source->channel.Length());
}

void AudioPlayerPopup::InitCurrentTitle() {
    clipTitleText->text.clear();
}

void AudioPlayerPopup::ShowPlayTime() {
    // A playTime of 125 shows as 02:05. Minutes wrap at the hour, so 3725 also shows as 02:05.
    seconds = playTime % 60;
    minutes = (playTime / 60) % 60;
    clipTimeText->text =
        fmt::format("{:02}:{:02} / {:02}:{:02}", minutes, seconds, (fullLength / 60) % 60, fullLength % 60);
}

void AudioPlayerPopup::InitPlayTimeInit() {
    clipTimeText->text = "00:00 / 00:00";
}

// The playing row also wears the book's colour, and the list scrolls to it.
void AudioPlayerPopup::chkNowList() {
    const engine::Color bookColor = EbookUtils::GetBookTypeColor(currentBookType);
    for (AudioTrackUnit* row : audioTrackList) {
        const bool current = row->GetCardIndex() == currentTrack;
        row->setTextColor(current ? kCurrentRow : kOtherRow);
        row->SetPlaying(current, bookColor);
        if (current) trackScrollRect->CenterOn(*row);
    }
}

// Closing.

void AudioPlayerPopup::RemoveAll() {
    // Spares firstTrack, which the next list reuses. The removed rows' pointers stay in
    // audioTrackList, so callers clear it right afterwards.
    for (AudioTrackUnit* row : audioTrackList) {
        if (row != firstTrack) row->Remove();
    }
}

void AudioPlayerPopup::Dispose() {
    audioTrackList.clear();
}

void AudioPlayerPopup::OnDisable() {
    Logger::Log("AudioPlayerPopup closing");
    musicClips.clear();
    trackAudioClips = nullptr;
    StopRoutines();
    StopTrackDecoding();
    Logger::Log(fmt::format("audioTrackList.Count = {}", audioTrackList.size()));
    // Before Dispose, which empties the list that RemoveAll walks.
    RemoveAll();
    Dispose();
    firstTrack->SetActive(false);
    // The next list starts from its first track again.
    currentTrack = 0;
    InitCurrentTitle();
    InitPlayTimeInit();
    source->channel.Stop();
    source->channel.SetClip(nullptr);
    progressBar->SetInteractable(false);
    progressBar->SetProgress(0);
    // Initialize adds the listeners again at the next showing.
    ReleaseButtonEvent();
    isPlay = isPause = isSeek = false;
    TobaloApplication::SetScreenSystemTimeout();
}
