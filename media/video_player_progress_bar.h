// The video player's progress bar: shows the current frame as a fill and seeks where it is
// tapped; a drag pauses the player, the fill follows the finger and the release seeks.
#pragma once

#include "engine/core/callback.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"

namespace engine {
class Camera;
}

// The bar's own image is its touch area (a pivot at its left edge maps local x to 0..1).
class VideoPlayerProgressBar : public engine::Image,
                               public engine::PointerDownHandler,
                               public engine::PointerUpHandler,
                               public engine::DragHandler {
public:
    explicit VideoPlayerProgressBar(std::string nodeName = "VideoPlayerProgressBar")
        : Image(std::move(nodeName)) {}
    const char* ClassName() const override { return "VideoPlayerProgressBar"; }

    engine::Callback<float> ON_SEEK_PLAYER;
    engine::Callback<> ON_PAUSE_PLAYER;

    // The authored parts: the track, its fill and the knob at the fill's end (may be null).
    void SetParts(engine::Image* base, engine::Image* fill, engine::UINode* thumb);
    void Initialize();
    void SetMainCamera(engine::Camera* camera) { mainCamera = camera; }
    void SetProgress(float amount);
    void SetInteractable(bool enable);
    bool Interactable() const { return touchAreaImage && touchAreaImage->raycastTarget; }
    void SetProgressPoint(engine::Vec2 screenPoint, bool useSeek);
    float ProgressRate() const { return progressRate; }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

protected:
    // The size of the filled part at full length.
    virtual engine::Vec2 FullFillSize() const { return {1030, 16}; }

private:
    engine::Image* baseImage = nullptr;
    engine::Image* fillImage = nullptr;
    engine::UINode* baseRectTf = nullptr;
    engine::UINode* fillImageRectTf = nullptr;
    engine::Image* touchAreaImage = nullptr;
    engine::UINode* thumbImage = nullptr;  // the knob at the fill's end, for a finger to find
    engine::Vec2 fillImageSizeVector;
    engine::Camera* mainCamera = nullptr;
    engine::Vec2 transPoint;
    bool isPointerDown = false;
    bool isDarg = false;
    float totalProgress = 0;
    float progressRate = 0;
};
