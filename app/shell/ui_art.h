// The app's own UI pictures (buttons, panels, balloons, clouds), drawn as SVG in assets/ui.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

class UiArt {
public:
    UiArt() = delete;

    // The picture NAME.svg (or .png) from the resources' "ui" folder, else from the source
    // tree's assets/ui; shared while anyone holds it. Null (logged) when there is none.
    static std::shared_ptr<engine::Texture> Load(std::string_view name);
    static std::string Folder();
    // Decodes these pictures on a few threads and holds them until EndWarmUp, so that building
    // the screens finds them decoded (start-up runs it while the display opens).
    static void WarmUp(std::span<const std::string_view> names);
    static void EndWarmUp();
};
