// A scrolling list: dragging moves `content` inside `viewport` (itself by default) on the enabled
// axes, clamped so the content never leaves a gap, and it glides on briefly after a flick.
// With dragEnabled off the view ignores drags and they pass on to the next drag handler up the
// tree (a pager around the list, say).
#pragma once

#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_node.h"

namespace engine {

class ScrollView : public UINode, public DragHandler {
public:
    explicit ScrollView(std::string nodeName = "ScrollView");
    const char* ClassName() const override { return "ScrollView"; }

    UINode* content = nullptr;   // a child of the viewport
    UINode* viewport = nullptr;  // null: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    bool dragEnabled = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    // Stops a glide and puts the content back inside its bounds (after the content changed).
    void StopMovement();
    // Moves the content, within its bounds, so that `item` (a node inside it) stands in the middle
    // of the view.
    void CenterOn(const UINode& item);
    Vec2 Velocity() const { return velocity_; }

    bool AcceptsDrag() const override { return dragEnabled && content; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void Update() override;
    // Only a glide moves the content by itself.
    bool UpdateNeedsFrames() const override { return velocity_.x != 0 || velocity_.y != 0; }
    void OnDisable() override;

private:
    UINode& View() { return viewport ? *viewport : *this; }
    // The pointer in the content's parent space.
    Vec2 CursorInContentParent(Vec2 screenPoint) const;
    // Moves the content by `delta` on the enabled axes and back inside its bounds; returns the
    // part of the move the bounds took back.
    Vec2 MoveContent(Vec2 delta);

    bool dragging_ = false;
    Vec2 lastCursor_;
    Vec2 velocity_;
};

}  // namespace engine
