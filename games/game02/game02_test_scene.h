// Test support for the GAME02 games: a 1920x1080 canvas on the virtual clock with the physics
// step, GAME02 records, and lookups of the frame's panels by node name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/core/test_frame.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/screen.h"
#include "engine/ui/test_scene.h"
#include "engine/world/camera.h"
#include "model/word_game_data.h"

namespace game02_testing {

// Record takes these in order and starts over after the eighth, so its entries have distinct words
// only for counts up to 8: entry 8 is "sun" again.
inline const std::vector<std::string> kWords = {"sun",     "cloud", "rain", "snow",
                                                "rainbow", "moon",  "star", "wind"};

// `count` entries with distinct words, each with a sentence holding its word and a hint.
inline WordGameData::WordGame02Data Record(size_t count, std::string level = "LOW") {
    WordGameData::WordGame02Data record;
    record.book = "L1";
    record.unit = 9;
    record.level = std::move(level);
    for (size_t i = 0; i < count; ++i) {
        const std::string& word = kWords[i % kWords.size()];
        record.data.push_back({word, "I see the," + word + ".", word, word, "100,0,120"});
    }
    return record;
}

// Depth-first from `node` itself, which must not be null; the first match in child order wins when
// names repeat. Inactive nodes are found too, so a hit does not mean that the node is visible.
inline engine::Node* FindNamed(engine::Node* node, std::string_view name) {
    if (node->name == name) return node;
    for (const auto& child : node->Children()) {
        if (engine::Node* found = FindNamed(child.get(), name)) return found;
    }
    return nullptr;
}

// The node itself counts, so a leaf gives 1; inactive nodes are counted as well.
inline int CountNodes(const engine::Node* node) {
    int count = 1;
    for (const auto& child : node->Children()) count += CountNodes(child.get());
    return count;
}

struct DrivingScene : engine::testing::TestScene {
    explicit DrivingScene(uint64_t seed = 7) {
        // The reset goes first: the screen size, seed and log sink that follow are set up on the
        // fresh core.
        engine::testkit::ResetCore();
        engine::Screen::SetResolution(1920, 1080);
        engine::Camera::SetScreenSize({1920, 1080});
        engine::Random::Shared().Seed(seed);
        // The sink writes into this object through `this`, so the destructor removes it; `log` is
        // still alive then, because members are destroyed only after the destructor's body.
        sink = engine::Logger::AddSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    ~DrivingScene() { engine::Logger::RemoveSink(sink); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::testkit::RunFrame(canvas.get());
            // Physics moves after the frame's own update, by the delta time read once that frame
            // has run.
            engine::PhysicsWorld::Main().Step(engine::Time::DeltaTime());
        }
    }
    void Seconds(float seconds) {
        // Adding a half rounds to the nearest frame: a product of 5.9999 gives 6 frames, where the
        // bare cast would give 5.
        Frames(static_cast<int>(seconds * engine::Time::kVirtualFramesPerSecond + 0.5f));
    }
    bool Shown(std::string_view name) {
        engine::Node* node = FindNamed(canvas.get(), name);
        // A missing node counts as not shown, and so does one whose parent is inactive.
        return node && node->ActiveInHierarchy();
    }
    bool LoggedContaining(std::string_view text) const {
        for (const auto& line : log) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> log;
    int sink = 0;
};

}  // namespace game02_testing
