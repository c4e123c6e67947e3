// What the video player's bars share: the bar's own image is its touch area (a pivot at its left
// edge maps local x to 0..1); a tap picks the point where it is released, a drag follows the finger
// and picks the point where it ends.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"

namespace engine {
class Camera;
}

class VideoPlayerBar : public engine::Image,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::DragHandler {
public:
    using Image::Image;

    // The authored parts: the track and its fill.
    void SetParts(engine::Image* base, engine::Image* fill);
    void SetMainCamera(engine::Camera* camera) { mainCamera = camera; }
    bool IsDragging() const { return isDarg; }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

protected:
    // Takes the parts, the fill's size at full length and the bar's width as the touch length.
    void InitializeTouch(engine::Vec2 fullFillSize);
    // Sizes the fill to `amount` of its full length.
    void SetFill(float amount);
    // Where `screenPoint` falls along the bar, 0..1.
    float RateAt(engine::Vec2 screenPoint);
    // A point picked by the finger; `useSeek` when the gesture ends there.
    virtual void PickPoint(engine::Vec2 screenPoint, bool useSeek) = 0;
    virtual void OnDragStarted() {}

    engine::Image* touchAreaImage = nullptr;
    engine::Vec2 fillImageSizeVector;

private:
    engine::Image* baseImage = nullptr;
    engine::Image* fillImage = nullptr;
    engine::UINode* baseRectTf = nullptr;
    engine::UINode* fillImageRectTf = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Vec2 transPoint;
    bool isPointerDown = false;
    bool isDarg = false;
    float touchLength = 0;
};
