/*
 * Builds and updates a centred row of step pictures from one template icon. Initialize makes the
 * copies and then gathers the images in child order, which lets SetProgress treat index i as step
 * i. DestroyObj has to run before a row of several steps is initialized again, or the earlier
 * copies would be gathered too.
 */
#include "games/frame/progress_step_component.h"

#include <algorithm>

#include <string>

namespace {

// Icons of a row destroyed in this frame are still children until the frame ends.
void CollectImages(engine::Node& node, std::vector<engine::Image*>& images) {
    if (node.IsDestroying()) return;
    if (auto* image = dynamic_cast<engine::Image*>(&node)) images.push_back(image);
    for (const auto& child : node.Children()) CollectImages(*child, images);
}

}  // namespace

void ProgressStepComponent::Initialize(int max) {
    maxStep = max;
    // A game with no step to play shows no icon, not even the layout's.
    stepIcon->SetActive(maxStep > 0);
    currentProgress = 0;
    MakeStepIcon();
    progressImages.clear();
    if (maxStep > 0) CollectImages(*this, progressImages);
    if (!progressImages.empty()) InitProgressImages();
}

void ProgressStepComponent::MakeStepIcon() {
    // The template counts as the first step, so five steps need four copies and one step needs
    // none.
    if (maxStep < 2) return;
    stepIconObjs.assign(static_cast<size_t>(maxStep), nullptr);
    for (int i = 1; i < maxStep; ++i) {
        auto* icon = AddChild<engine::Image>("stepIcon" + std::to_string(i));
        icon->sprite = stepIcon->sprite;
        icon->color = stepIcon->color;
        icon->raycastTarget = stepIcon->raycastTarget;
        icon->SetSizeDelta(stepIcon->SizeDelta());
        icon->localScale = {1, 1};
        icon->SetActive(true);
        stepIconObjs[static_cast<size_t>(i)] = icon;
    }
    PlaceIcons();
}

// The row stays centred on the component whatever the number of icons.
void ProgressStepComponent::PlaceIcons() {
    // Five icons 124 apart get their centres at -248, -124, 0, 124 and 248.
    const int count = static_cast<int>(stepIconObjs.size());
    for (int i = 0; i < count; ++i) {
        engine::Image* icon = i == 0 ? stepIcon : stepIconObjs[static_cast<size_t>(i)];
        icon->SetAnchoredPosition(
            {(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * iconSpacing, 0});
    }
}

void ProgressStepComponent::InitProgressImages() {
    for (engine::Image* image : progressImages) image->sprite = deactiveSprite;
}

void ProgressStepComponent::SetProgress(int current) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With 5 steps, 7 is stored as 5 and -1 as 0.
    currentProgress = std::clamp(current, 0, std::max(maxStep, 0));
    for (size_t i = 0; i < progressImages.size(); ++i) {
        progressImages[i]->sprite = static_cast<int>(i) < current ? activeSprite : deactiveSprite;
    }
}

void ProgressStepComponent::DestroyObj() {
    progressImages.clear();
    for (engine::Image* icon : stepIconObjs) {
        if (icon) icon->Destroy();
    }
    stepIconObjs.clear();
    // A one-step row skips PlaceIcons, so the template must already be back in the centre.
    stepIcon->SetAnchoredPosition({0, 0});
}
