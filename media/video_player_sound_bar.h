// The video player's volume bar: a tap or a drag sets the volume of the video's sound channel
// (independent of its mute).
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"

namespace engine {
class AudioChannel;
class Camera;
}  // namespace engine

class VideoPlayerSoundBar : public engine::Image,
                            public engine::PointerDownHandler,
                            public engine::PointerUpHandler,
                            public engine::DragHandler {
public:
    explicit VideoPlayerSoundBar(std::string nodeName = "VideoPlayerSoundBar") : Image(std::move(nodeName)) {}
    const char* ClassName() const override { return "VideoPlayerSoundBar"; }

    void SetParts(engine::Image* base, engine::Image* fill);
    // Unmutes `source` and sets it to full volume.
    void Initialize(engine::AudioChannel* source);
    void SetMainCamera(engine::Camera* camera) { mainCamera = camera; }
    void SetVolume(float amount);
    void SetVolumePoint(engine::Vec2 screenPoint, bool useSeek);
    float VolumeRate() const { return volumeRate; }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

private:
    engine::Image* baseImage = nullptr;
    engine::Image* fillImage = nullptr;
    engine::UINode* baseRectTf = nullptr;
    engine::UINode* fillImageRectTf = nullptr;
    engine::Image* touchAreaImage = nullptr;
    engine::Vec2 fillImageSizeVector;
    engine::Camera* mainCamera = nullptr;
    engine::Vec2 transPoint;
    bool isPointerDown = false;
    bool isDarg = false;
    engine::AudioChannel* audioSource = nullptr;
    float totalVolume = 0;
    float volumeRate = 1;
};
