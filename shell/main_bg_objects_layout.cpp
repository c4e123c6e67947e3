#include "shell/main_bg_objects_layout.h"

#include <memory>
#include <string_view>

#include "engine/ui/image.h"
#include "shell/shell_style.h"
#include "shell/sky_gradient.h"
#include "shell/ui_art.h"

namespace {

// `anchorX` is the side of the screen the picture keeps to (0 left, 0.5 centre, 1 right), so
// wide screens keep the balloons at their edges.
engine::Image* AddPicture(engine::UINode* parent, std::string name, std::string_view art,
                          engine::Vec2 position, float anchorX = 0.5f) {
    auto* image = parent->AddChild<engine::Image>(std::move(name));
    image->SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
    image->sprite = UiArt::Load(art);
    image->raycastTarget = false;
    if (image->sprite) image->SetNativeSize();
    image->SetAnchoredPosition(position);
    return image;
}

}  // namespace

MainBgObjects* MainBgObjectsLayout::Build(engine::UINode* parent) {
    // Built apart from the tree: its rest positions are taken when it joins, with everything placed.
    auto owned = std::make_unique<MainBgObjects>();
    owned->name = "MainBgObjects";
    MainBgObjects* background = owned.get();
    auto* sky = background->AddChild<engine::Image>("sky");
    sky->sprite = SkyGradient::Texture();
    sky->raycastTarget = false;
    ShellStyle::Stretch(sky);
    background->cloud01 = AddPicture(background, "cloud01", "cloud", {-520, 330});
    background->cloud02 = AddPicture(background, "cloud02", "cloud", {560, 180});
    background->cloud02->localScale = {0.8f, 0.8f};
    background->blueAirballoon = AddPicture(background, "blueAirballoon", "balloon_blue", {200, -220}, 0);
    background->greenAirballoon = AddPicture(background, "greenAirballoon", "balloon_green", {-180, -300}, 1);
    background->yellowAirballoon =
        AddPicture(background, "yellowAirballoon", "balloon_yellow", {-320, 260}, 1);
    background->yellowAirballoon->localScale = {0.7f, 0.7f};
    parent->AdoptChild(std::move(owned));
    ShellStyle::Stretch(background);
    return background;
}
