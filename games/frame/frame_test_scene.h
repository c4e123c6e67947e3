// Test support for the frame and the games: a 1920x1080 canvas on the virtual clock, frames in
// seconds, taps at a node, and recorders of the effects played and the lines logged.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/logger.h"
#include "engine/core/test_frame.h"
#include "engine/platform/screen.h"
#include "engine/ui/test_scene.h"

namespace frame_testing {

struct FrameScene : engine::testing::TestScene {
    FrameScene() {
        engine::testkit::ResetCore();
        engine::Screen::SetResolution(1920, 1080);
        sink = engine::Logger::AddSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    ~FrameScene() { engine::Logger::RemoveSink(sink); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::testkit::RunFrame(canvas.get());
    }
    // Frames until `seconds` of frame time have passed since now.
    void Wait(double seconds) {
        Frames(static_cast<int>(std::lround(seconds * engine::Time::kVirtualFramesPerSecond)));
    }
    void TapOn(const engine::UINode* node) { Tap(node->RectInWorld().Center()); }
    void PressOn(const engine::UINode* node) {
        events.Process({.position = node->RectInWorld().Center(), .down = true, .held = true});
    }
    void ReleaseOn(const engine::UINode* node) {
        events.Process({.position = node->RectInWorld().Center(), .up = true});
    }
    // Records the effects played through a frame piece's ON_PLAY_EFFECT_SOUND.
    auto Player() {
        return [this](std::string_view sound) { played.emplace_back(sound); };
    }
    bool Logged(std::string_view line) const {
        for (const auto& entry : log) {
            if (entry == line) return true;
        }
        return false;
    }

    std::vector<std::string> played;
    std::vector<std::string> log;
    int sink = 0;
};

}  // namespace frame_testing
