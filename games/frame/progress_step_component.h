// The row of step icons that shows a game's progress: the layout holds the first icon, the row
// adds the others as copies of it, and each shows the reached or the not yet reached picture.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"

class ProgressStepComponent : public engine::UINode {
public:
    ProgressStepComponent() : UINode("progressStepComponent") {}
    const char* ClassName() const override { return "ProgressStepComponent"; }

    void Initialize(int max);
    void MakeStepIcon();
    void InitProgressImages();
    // Image i shows the reached picture when i < current.
    void SetProgress(int current);
    void SetActiveSprite(std::shared_ptr<engine::Texture> sp) { activeSprite = std::move(sp); }
    void SetDeactiveSprite(std::shared_ptr<engine::Texture> sp) { deactiveSprite = std::move(sp); }
    // Destroys the icons MakeStepIcon made; a later Initialize builds the row again.
    void DestroyObj();

    int MaxStep() const { return maxStep; }
    // The steps reached by the last SetProgress, at most MaxStep.
    int CurrentProgress() const { return currentProgress; }
    const std::vector<engine::Image*>& ProgressImages() const { return progressImages; }

private:
    friend struct ProgressStepComponentLayout;

    void PlaceIcons();

    engine::Image* stepIcon = nullptr;  // the template: the row's first icon
    std::shared_ptr<engine::Texture> activeSprite;
    std::shared_ptr<engine::Texture> deactiveSprite;
    std::vector<engine::Image*> progressImages;
    int maxStep = 0;
    int currentProgress = 0;
    std::vector<engine::Image*> stepIconObjs;  // entry 0 stays empty: the template is the first
    float iconSpacing = 0;                     // from centre to centre
};
