// Shared by the UI tests: a 1920x1080 canvas and helpers to place nodes and drive the pointer.
#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine::testing {

// Places a node by its bottom-left corner in the parent's bottom-left-origin space.
template <class T>
T* Place(Node* parent, const char* name, Rect r) {
    auto* node = parent->template AddChild<T>(name);
    node->SetAnchors({0, 0}, {0, 0});
    node->SetPivot({0, 0});
    node->SetSize({r.w, r.h});
    node->SetAnchoredPosition({r.x, r.y});
    return node;
}

struct TestScene {
    TestScene() { Canvas::SetScreenSize({1920, 1080}); }
    ~TestScene() { Node::DestroyRoot(std::move(canvas)); }

    void Tap(Vec2 p) {
        events.Process({.position = p, .down = true, .held = true});
        events.Process({.position = p, .up = true});
    }
    // Press, `steps` moves to `to`, release.
    void Drag(Vec2 from, Vec2 to, int steps = 2) {
        events.Process({.position = from, .down = true, .held = true});
        for (int i = 1; i <= steps; ++i) {
            events.Process({.position = Vec2::Lerp(from, to, static_cast<float>(i) / steps), .held = true});
        }
        events.Process({.position = to, .up = true});
    }

    // Every canvas drawn once offscreen over black, read back (an empty buffer without a renderer).
    static PixelBuffer DrawnPixels(int width = 1920, int height = 1080) {
        auto renderer = Renderer::Offscreen(width, height);
        if (!renderer) return {};
        renderer->BeginFrame(Color::Black());
        Canvas::DrawAll(*renderer);
        renderer->EndFrame();
        return renderer->ReadPixels();
    }

    std::unique_ptr<Canvas> canvas = Node::CreateRoot<Canvas>("Canvas");
    EventSystem events;
};

}  // namespace engine::testing
