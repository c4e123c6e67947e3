// Test support for the menu screens: a 1920x1080 canvas on the virtual clock, frames, taps and
// swipes at a node, and a log recorder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/logger.h"
#include "engine/core/test_frame.h"
#include "engine/platform/screen.h"
#include "engine/ui/test_scene.h"

namespace menus_testing {

struct MenusScene : engine::testing::TestScene {
    MenusScene() {
        engine::testkit::ResetCore();
        engine::Screen::SetResolution(1920, 1080);
        sink = engine::Logger::AddSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    ~MenusScene() { engine::Logger::RemoveSink(sink); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::testkit::RunFrame(canvas.get());
    }
    static engine::Vec2 CentreOf(const engine::UINode* node) { return node->RectInWorld().Center(); }
    void TapOn(const engine::UINode* node) { Tap(CentreOf(node)); }
    bool Logged(std::string_view line) const {
        for (const auto& entry : log) {
            if (entry == line) return true;
        }
        return false;
    }

    std::vector<std::string> log;
    int sink = 0;
};

}  // namespace menus_testing
