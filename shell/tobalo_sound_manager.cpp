/*
 * Plays music, effects and spoken words by name: a clip that is found goes onto a channel and is
 * started, a missing one only leaves trace lines. Music and words each have a single channel, so a
 * new request takes over from the last, while effects rotate through a list. Initialize fills that
 * list from the children of effectSoundObj, so no effect sounds before it has run. A library that
 * is not set counts as a missing name.
 */
#include "shell/tobalo_sound_manager.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/logger.h"
#include "shell/audio_source_node.h"
#include "shell/ebook_audio_clips.h"
#include "shell/game_audio_clips.h"

using engine::Logger;

namespace {

std::shared_ptr<engine::SoundClip> Lookup(const GameAudioClips* library, std::string_view name) {
    return library ? library->GetAudioClip(name) : nullptr;
}

// One trace line built on the stack: sounds play all through a game, and saying which costs no
// allocation, whether anyone listens or not.
class Line {
public:
    Line(std::string_view prefix, std::string_view name) {
        Append(prefix);
        Append(name);
    }
    Line& Volume(float volume) {
        // Sixteen bytes are enough: %g gives at most 12 characters for a float, as in
        // -1.17549e-38, and the space and the terminator make 14.
        char number[16];
        const int length = std::snprintf(number, sizeof number, " %g", static_cast<double>(volume));
        Append({number, static_cast<size_t>(std::max(length, 0))});
        return *this;
    }
    // The view points into this object, so a temporary Line may be passed to a call but its view
    // must not be kept after it.
    operator std::string_view() const { return {text.data(), size}; }

private:
    void Append(std::string_view part) {
        // Text beyond the 192 bytes is cut, not an error: after a 12-character prefix, 180
        // characters of the name fit.
        const size_t n = std::min(part.size(), text.size() - size);
        std::copy_n(part.data(), n, text.data() + size);
        size += n;
    }
    std::array<char, 192> text{};
    size_t size = 0;
};

}  // namespace

void TobaloSoundManager::Initialize() {
    currentEffectAudioSourceIndex = 1;
    effectAudioSources.clear();
    if (effectSoundObj) {
        for (const auto& child : effectSoundObj->Children()) {
            if (auto* source = dynamic_cast<AudioSourceNode*>(child.get())) {
                effectAudioSources.push_back(&source->channel);
            }
        }
    }
    // Volumes come after the list is filled, since SetEffectVolume reaches only the channels
    // already in it.
    SetBgVolume(0.3f);
    SetEffectVolume(1);
    SetWordVolume(1);
}

void TobaloSoundManager::SetBgVolume(float volume) {
    if (bgAudioSource) bgAudioSource->SetVolume(volume);
}

void TobaloSoundManager::SetEffectVolume(float volume) {
    for (auto* source : effectAudioSources) source->SetVolume(volume);
}

void TobaloSoundManager::SetWordVolume(float volume) {
    if (wordAudioSource) wordAudioSource->SetVolume(volume);
}

void TobaloSoundManager::PlayBg(std::string_view name) {
    Logger::Log(Line("PlayMusic : ", name).Volume(bgAudioSource ? bgAudioSource->Volume() : 0));
    bgAudioClip = Lookup(bgAudioClips, name);
    if (!bgAudioClip) {
        Logger::Log(Line("bgAudioClip is NULL : ", name));
        return;
    }
    if (!bgAudioSource) return;
    bgAudioSource->SetLoop(true);
    bgAudioSource->SetClip(bgAudioClip);
    bgAudioSource->Play();
}

void TobaloSoundManager::StopBg(std::string_view name) {
    Logger::Log(Line("StopMusic : ", name));
    // The name is not compared with the music playing: a known name stops the channel, an unknown
    // one returns before touching it.
    bgAudioClip = Lookup(bgAudioClips, name);
    if (!bgAudioClip) {
        Logger::Error(Line("bgAudioClip is NULL : ", name));
        return;
    }
    if (!bgAudioSource) return;
    bgAudioSource->SetClip(bgAudioClip);
    bgAudioSource->Stop();
}

void TobaloSoundManager::PlayEffect(std::string_view name, bool isLoop) {
    Logger::Log(Line("PlayEffect : ", name));
    effectAudioClip = Lookup(effectAudioClips, name);
    if (!effectAudioClip) {
        Logger::Log(Line("effectAudioClip is NULL : ", name));
        return;
    }
    // Taken only once the clip is known, so a missing name does not use up a turn.
    engine::AudioChannel* source = GetCurrentEffectAudioSource();
    if (!source) return;
    source->SetLoop(isLoop);
    source->SetClip(effectAudioClip);
    source->Play();
}

void TobaloSoundManager::StopLoopEffect(std::string_view name) {
    auto clip = Lookup(effectAudioClips, name);
    if (!clip) return;
    // Clips match by identity, and no early exit means several loops of one clip all stop; a
    // one-shot of it plays on.
    for (auto* source : effectAudioSources) {
        if (source->Clip() == clip && source->Loop()) source->Stop();
    }
}

void TobaloSoundManager::PlayWord(std::string_view name) {
    // Stored even when null, so that GetWordAudioClipTime gives 0 after a missing word.
    wordAudioClip = currentWordAudioClips ? currentWordAudioClips->GetAudioClip(name) : nullptr;
    Speak(name, wordAudioClip);
}

void TobaloSoundManager::PlayBuiltInWord(std::string_view name) {
    Speak(name, Lookup(effectAudioClips, name));
}

void TobaloSoundManager::Speak(std::string_view name, std::shared_ptr<engine::SoundClip> clip) {
    Logger::Log(Line("PlayWord : ", name));
    if (!clip) {
        Logger::Log(Line("wordAudioClip is NULL : ", name));
        return;
    }
    if (!wordAudioSource) return;
    wordAudioSource->SetLoop(false);
    wordAudioSource->SetClip(std::move(clip));
    wordAudioSource->Play();
}

void TobaloSoundManager::StopWord() {
    if (wordAudioSource) wordAudioSource->Stop();
}

float TobaloSoundManager::GetWordAudioClipTime() const {
    return wordAudioClip ? wordAudioClip->Length() : 0.0f;
}

engine::AudioChannel* TobaloSoundManager::GetCurrentEffectAudioSource() {
    if (effectAudioSources.empty()) return nullptr;
    // Steps before it reads: from the initial 1 with four channels the turns are 2, 3, 0, 1. A
    // channel still playing is not skipped.
    currentEffectAudioSourceIndex += 1;
    if (currentEffectAudioSourceIndex >= static_cast<int>(effectAudioSources.size())) {
        currentEffectAudioSourceIndex = 0;
    }
    return effectAudioSources[static_cast<size_t>(currentEffectAudioSourceIndex)];
}
