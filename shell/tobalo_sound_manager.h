// Every sound but the videos and audio tracks: music on one channel, effects taking a set of
// channels in turn, spoken words on their own channel. Each sound asked for leaves one trace line
// naming it ("PlayEffect : NAME", "PlayMusic : NAME VOLUME", "StopMusic : NAME", "PlayWord : NAME"),
// so that scripts check a screen's sounds from outside.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_channel.h"
#include "engine/core/node.h"

class GameAudioClips;
class EbookAudioClips;

class TobaloSoundManager : public engine::Node {
public:
    const char* ClassName() const override { return "TobaloSoundManager"; }

    void Initialize();

    void SetBgVolume(float volume);
    void SetEffectVolume(float volume);
    void SetWordVolume(float volume);

    void SetBgAudioClips(GameAudioClips* clips) { bgAudioClips = clips; }
    void SetEffectAudioClips(GameAudioClips* clips) { effectAudioClips = clips; }
    void SetCurrentWordAudioClips(EbookAudioClips* clips) { currentWordAudioClips = clips; }

    void PlayBg(std::string_view name);
    void StopBg(std::string_view name);
    void PlayEffect(std::string_view name, bool isLoop = false);
    void PlayLoopEffect(std::string_view name) { PlayEffect(name, true); }
    void StopLoopEffect(std::string_view name);
    void PlayWord(std::string_view name);
    // A spoken clip built into the app (a game's instruction) on the word channel, in place of
    // any word playing; traced like a word.
    void PlayBuiltInWord(std::string_view name);
    // Silences the word channel.
    void StopWord();

    // Length of the word last looked up by PlayWord; 0 when it was missing.
    float GetWordAudioClipTime() const;
    // The next effect channel in turn; null when there are none.
    engine::AudioChannel* GetCurrentEffectAudioSource();

    EbookAudioClips* CurrentWordAudioClips() const { return currentWordAudioClips; }

private:
    // The word channel says a clip (a unit's word or a built-in one), traced under its name.
    void Speak(std::string_view name, std::shared_ptr<engine::SoundClip> clip);
    friend struct TobaloSoundManagerLayout;

    engine::AudioChannel* bgAudioSource = nullptr;
    engine::AudioChannel* wordAudioSource = nullptr;
    engine::Node* effectSoundObj = nullptr;
    std::vector<engine::AudioChannel*> effectAudioSources;
    GameAudioClips* bgAudioClips = nullptr;
    std::shared_ptr<engine::SoundClip> bgAudioClip;
    GameAudioClips* effectAudioClips = nullptr;
    std::shared_ptr<engine::SoundClip> effectAudioClip;
    EbookAudioClips* currentWordAudioClips = nullptr;
    std::shared_ptr<engine::SoundClip> wordAudioClip;
    int currentEffectAudioSourceIndex = -1;
};
