// The video player's screen (its player arrives with the media work): it is shown the stored
// video it will play.
#pragma once

#include <string>

#include "app/shell/coming_soon_popup.h"

namespace engine {
class Camera;
}

class TobaloPlayer : public ComingSoonPopup {
public:
    const char* ClassName() const override { return "TobaloPlayer"; }

    engine::Camera* mainCamera = nullptr;

    void SetVideoPath(std::string video) { videoPath = std::move(video); }
    const std::string& VideoPath() const { return videoPath; }
    void Initialize() override;
    void Show() override;
    void ShowWithMotion(MotionType motionType) override;

private:
    std::string videoPath;
};
