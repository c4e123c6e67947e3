// The app's own UI pictures (buttons, panels, balloons, clouds), drawn as SVG in assets/ui.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

class UiArt {
public:
    UiArt() = delete;

    // The picture NAME.svg (or .png) from the resources' "ui" folder, else from the source
    // tree's assets/ui; shared while anyone holds it. Null (logged) when there is none. A drawing
    // is made into pixels only when a frame draws it, at the size it is drawn at: building a
    // screen costs no decoding, and hidden screens none until they show.
    static std::shared_ptr<engine::Texture> Load(std::string_view name);
    static std::string Folder();

    struct Size {
        int width = 0, height = 0;
    };
    // The size an SVG document gives itself (its root's width and height, in pixels).
    static std::optional<Size> SvgSize(std::string_view document);
};
