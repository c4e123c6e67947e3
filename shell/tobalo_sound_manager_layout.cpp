/*
 * Builds the manager's child nodes and wires its private channel pointers to them. Effect channels
 * are only created here: Initialize, called afterwards, collects them, so until then the effect
 * list is empty.
 */
#include "shell/tobalo_sound_manager_layout.h"

#include <string>

#include "shell/audio_source_node.h"

TobaloSoundManager* TobaloSoundManagerLayout::Build(engine::Node* parent) {
    auto* manager = parent->AddChild<TobaloSoundManager>("TobaloSoundManager");
    manager->bgAudioSource = &manager->AddChild<AudioSourceNode>("bgAudioSource", "bg")->channel;
    manager->wordAudioSource = &manager->AddChild<AudioSourceNode>("wordAudioSource", "word")->channel;
    manager->effectSoundObj = manager->AddChild("effectSoundObj");
    for (int i = 0; i < EFFECT_CHANNEL_COUNT; ++i) {
        std::string name = "effect" + std::to_string(i);
        manager->effectSoundObj->AddChild<AudioSourceNode>("AudioSourceNode" + std::to_string(i), name);
    }
    return manager;
}
