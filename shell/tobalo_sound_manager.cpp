#include "shell/tobalo_sound_manager.h"

#include <string>

#include "engine/core/logger.h"
#include "shell/audio_source_node.h"
#include "shell/ebook_audio_clips.h"
#include "shell/game_audio_clips.h"

using engine::Logger;

namespace {

std::shared_ptr<engine::SoundClip> Lookup(const GameAudioClips* library, std::string_view name) {
    return library ? library->GetAudioClip(name) : nullptr;
}

std::string Message(std::string_view prefix, std::string_view name) {
    std::string text(prefix);
    text += name;
    return text;
}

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
    bgAudioClip = Lookup(bgAudioClips, name);
    if (!bgAudioClip) {
        Logger::Log(Message("bgAudioClip is NULL : ", name));
        return;
    }
    if (!bgAudioSource) return;
    bgAudioSource->SetLoop(true);
    bgAudioSource->SetClip(bgAudioClip);
    bgAudioSource->Play();
}

void TobaloSoundManager::StopBg(std::string_view name) {
    bgAudioClip = Lookup(bgAudioClips, name);
    if (!bgAudioClip) {
        Logger::Error(Message("bgAudioClip is NULL : ", name));
        return;
    }
    if (!bgAudioSource) return;
    bgAudioSource->SetClip(bgAudioClip);
    bgAudioSource->Stop();
}

void TobaloSoundManager::PlayEffect(std::string_view name, bool isLoop) {
    effectAudioClip = Lookup(effectAudioClips, name);
    if (!effectAudioClip) {
        Logger::Log(Message("effectAudioClip is NULL : ", name));
        return;
    }
    engine::AudioChannel* source = GetCurrentEffectAudioSource();
    if (!source) return;
    source->SetLoop(isLoop);
    source->SetClip(effectAudioClip);
    source->Play();
}

void TobaloSoundManager::StopLoopEffect(std::string_view name) {
    auto clip = Lookup(effectAudioClips, name);
    if (!clip) return;
    for (auto* source : effectAudioSources) {
        if (source->Clip() == clip && source->Loop()) source->Stop();
    }
}

void TobaloSoundManager::PlayWord(std::string_view name) {
    Logger::Log(Message("PlayWord : ", name));
    wordAudioClip = currentWordAudioClips ? currentWordAudioClips->GetAudioClip(name) : nullptr;
    if (!wordAudioClip) {
        Logger::Log(Message("wordAudioClip is NULL : ", name));
        return;
    }
    if (!wordAudioSource) return;
    wordAudioSource->SetLoop(false);
    wordAudioSource->SetClip(wordAudioClip);
    wordAudioSource->Play();
}

void TobaloSoundManager::PlayBuiltInWord(std::string_view name) {
    Logger::Log(Message("PlayWord : ", name));
    auto clip = Lookup(effectAudioClips, name);
    if (!clip) {
        Logger::Log(Message("wordAudioClip is NULL : ", name));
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
    currentEffectAudioSourceIndex += 1;
    if (currentEffectAudioSourceIndex >= static_cast<int>(effectAudioSources.size())) {
        currentEffectAudioSourceIndex = 0;
    }
    return effectAudioSources[static_cast<size_t>(currentEffectAudioSourceIndex)];
}
