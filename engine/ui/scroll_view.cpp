#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/time.h"

namespace engine {
namespace {

// How far [min, max] must move to cover [viewMin, viewMax]; content smaller than the view
// keeps its start edge (`startAtMax`: top) on the view's.
float ClampOffset(float min, float max, float viewMin, float viewMax, bool startAtMax) {
    if (max - min <= viewMax - viewMin) return startAtMax ? viewMax - max : viewMin - min;
    if (min > viewMin) return viewMin - min;
    if (max < viewMax) return viewMax - max;
    return 0;
}

}  // namespace

ScrollView::ScrollView(std::string nodeName) : UINode(std::move(nodeName)) {
    raycastTarget = true;  // drags that start between the items still scroll
    clipChildren = true;
}

Vec2 ScrollView::CursorInContentParent(Vec2 screenPoint) const {
    const Node* parent = content->Parent();
    return parent ? parent->WorldToLocal(screenPoint) : screenPoint;
}

Vec2 ScrollView::MoveContent(Vec2 delta) {
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    content->localPosition += delta;
    UINode& view = View();
    Affine contentInView = view.WorldMatrix().Inverse() * content->WorldMatrix();
    Rect bounds = TransformedBounds(contentInView, content->LocalRect());
    Rect shown = view.LocalRect();
    Vec2 offset{
        horizontal ? ClampOffset(bounds.x, bounds.x + bounds.w, shown.x, shown.x + shown.w, false) : 0,
        vertical ? ClampOffset(bounds.y, bounds.y + bounds.h, shown.y, shown.y + shown.h, true) : 0};
    // The content is a child of the view: view space and the content's parent space agree.
    content->localPosition += offset;
    return offset;
}

void ScrollView::StopMovement() {
    velocity_ = {};
    if (content) MoveContent({});
}

void ScrollView::CenterOn(const UINode& item) {
    if (!content) return;
    velocity_ = {};
    UINode& view = View();
    const Vec2 itemCentre = view.WorldToLocal(item.LocalToWorld(item.LocalRect().Center()));
    MoveContent(view.LocalRect().Center() - itemCentre);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!AcceptsDrag()) return;
    dragging_ = true;
    velocity_ = {};
    // From the press, so the content keeps to the finger over the drag threshold too.
    lastCursor_ = CursorInContentParent(event.pressPosition);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging_ || !AcceptsDrag()) return;
    Vec2 cursor = CursorInContentParent(event.position);
    Vec2 delta = cursor - lastCursor_;
    lastCursor_ = cursor;
    Vec2 taken = MoveContent(delta);
    float dt = Time::DeltaTime();
    if (dt > 0) velocity_ = Vec2::Lerp(velocity_, (delta + taken) / dt, 0.5f);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollView::Update() {
    if (dragging_ || !content || (velocity_.x == 0 && velocity_.y == 0)) return;
    float dt = Time::DeltaTime();
    velocity_ *= std::pow(decelerationRate, dt);
    Vec2 taken = MoveContent(velocity_ * dt);
    // Running into an end stops the glide on that axis.
    if (taken.x != 0 || std::abs(velocity_.x) < 1) velocity_.x = 0;
    if (taken.y != 0 || std::abs(velocity_.y) < 1) velocity_.y = 0;
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

}  // namespace engine
