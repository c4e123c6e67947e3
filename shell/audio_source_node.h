// A scene node that owns one mixer channel, so channels can be laid out and found in the tree.
#pragma once

#include <string>

#include "engine/audio/audio_channel.h"
#include "engine/core/node.h"

class AudioSourceNode : public engine::Node {
public:
    explicit AudioSourceNode(std::string channelName) : channel(std::move(channelName)) {}
    const char* ClassName() const override { return "AudioSourceNode"; }

    engine::AudioChannel channel;
};
