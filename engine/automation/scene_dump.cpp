/*
 * Builds the JSON depth first, each node's object holding those of its children. DumpScene reads
 * the reference scale once and hands it down, so the whole tree is measured in the same units.
 */
#include "engine/automation/scene_dump.h"

#include "engine/automation/node_facts.h"
#include "engine/core/node.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/world/sprite_renderer.h"

namespace engine {
namespace {

nlohmann::json ColorJson(Color c) {
    return {c.r, c.g, c.b, c.a};
}

nlohmann::json DumpNode(const Node& node, float scale) {
    Rect r = ScreenRect(node);
    // At scale 2, a rectangle 60 pixels wide starting at x 100 has its centre at 130, which gives
    // pos x 65 and width 30.
    Vec2 centre = r.Center() / scale;
    nlohmann::json out = {
        {"name", node.name},           {"class", node.ClassName()},   {"visible", node.ActiveInHierarchy()},
        {"active", node.ActiveSelf()}, {"pos", {centre.x, centre.y}}, {"size", {r.w / scale, r.h / scale}}};
    // Keys that do not apply are left out, not written as null: an empty label still has a text
    // key, a node without text has none.
    if (auto text = TextOf(node)) out["text"] = *text;
    if (auto laidOut = TextLayoutOf(node)) {
        out["lines"] = laidOut->lines;
        out["fits"] = laidOut->fits;
    }
    // Image is tried before the general Graphic, whose branch writes the colour alone and would
    // lose the sprite and fill.
    if (auto* image = dynamic_cast<const Image*>(&node)) {
        if (image->sprite) out["sprite"] = image->sprite->Name();
        out["color"] = ColorJson(image->color);
        if (image->type == ImageType::Filled) out["fill"] = image->fillAmount;
    } else if (auto* graphic = dynamic_cast<const Graphic*>(&node)) {
        out["color"] = ColorJson(graphic->color);
    } else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(&node)) {
        if (sprite->sprite) out["sprite"] = sprite->sprite->Name();
        out["color"] = ColorJson(sprite->color);
    }
    if (auto interactable = InteractableOf(node)) out["interactable"] = *interactable;
    // Made an array up front so that a leaf gets an empty list instead of null.
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : node.Children()) children.push_back(DumpNode(*child, scale));
    out["children"] = std::move(children);
    return out;
}

}  // namespace

nlohmann::json DumpScene(const Node& root) {
    return DumpNode(root, ReferenceScale());
}

std::string DumpSceneText(const Node& root, int indent) {
    return DumpScene(root).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
