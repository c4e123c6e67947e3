// The base of every screen: a full-screen panel switched on and off as the user moves between
// screens. Screen changes are immediate; the motion hooks exist for screens that extend them.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/ui_node.h"
#include "model/enums.h"

class TobaloSoundManager;

// A popup stretches over its parent (the canvas) unless its layout says otherwise.
class UIPopup : public engine::UINode {
public:
    UIPopup();
    const char* ClassName() const override { return "UIPopup"; }

    virtual void Initialize() {}
    virtual void Show();
    virtual void Hide();
    virtual void ShowWithMotion(MotionType motionType);
    virtual void HideWithMotion(MotionType motionType);
    virtual void StartShowMotion() {}
    virtual void CompleteShowMotion() {}
    virtual void StartHideMotion() {}
    virtual void CompleteHideMotion();

    void SetSoundManager(TobaloSoundManager* manager) { soundManager = manager; }

protected:
    engine::UINode* popupTf;
    // Resting position for a horizontal slide-in; kept for screens that animate their changes.
    engine::Vec2 targetVector;
    TobaloSoundManager* soundManager = nullptr;
};
