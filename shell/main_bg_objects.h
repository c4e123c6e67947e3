// The sky behind the menus: three balloons bob and two clouds drift while the menus are shown.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/ui/ui_node.h"

class MainBgObjects : public engine::UINode {
public:
    const char* ClassName() const override { return "MainBgObjects"; }

    void Move();
    void Stop();
    void OnCompleteMoveCloud01();
    void OnCompleteMoveCloud02();

protected:
    // Takes the authored rest positions.
    void Awake() override;

private:
    friend struct MainBgObjectsLayout;

    void InitializeAirballoons();
    void InitializeClouds();
    void MoveAirballoons();
    void MoveClouds();
    void StepCloudVertically(engine::Node* cloud);

    engine::UINode* blueAirballoon = nullptr;
    engine::UINode* greenAirballoon = nullptr;
    engine::UINode* yellowAirballoon = nullptr;
    engine::UINode* cloud01 = nullptr;
    engine::UINode* cloud02 = nullptr;
    // Rest positions are anchored positions: they hold whatever the screen's size, and whenever
    // the background is stretched over the canvas (a local position would change with both).
    engine::Vec2 blueAirballoonInitPosition;
    engine::Vec2 greenAirballoonInitPosition;
    engine::Vec2 yellowAirballoonInitPosition;
    engine::Vec2 cloud01InitPosition;
    engine::Vec2 cloud02InitPosition;
    std::array<int, 4> cloudTargetYRanges{-50, -30, 30, 50};
};
