#include "engine/ui/ui_node.h"

#include <algorithm>

#include "engine/ui/event_system.h"

namespace engine {

UINode::~UINode() {
    EventSystem::Forget(this);
}

void UINode::SetAnchorMin(Vec2 anchor) {
    SetAnchors(anchor, anchorMax_);
}
void UINode::SetAnchorMax(Vec2 anchor) {
    SetAnchors(anchorMin_, anchor);
}

void UINode::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    dirty_ = true;
}

void UINode::SetPivot(Vec2 pivot) {
    if (pivot == pivot_) return;
    pivot_ = pivot;
    dirty_ = true;
}

void UINode::SetSizeDelta(Vec2 sizeDelta) {
    if (sizeDelta == sizeDelta_) return;
    sizeDelta_ = sizeDelta;
    dirty_ = true;
}

Vec2 UINode::AnchoredPosition() const {
    EnsureLayout();
    return localPosition - anchorReference_;
}

void UINode::SetAnchoredPosition(Vec2 position) {
    EnsureLayout();
    localPosition = anchorReference_ + position;
}

Vec2 UINode::Size() const {
    EnsureLayout();
    return size_;
}

Rect UINode::LocalRect() const {
    return engine::LocalRect(Size(), pivot_);
}

void UINode::SetSize(Vec2 size) {
    // The anchors' span is what the size is measured against.
    SetSizeDelta(sizeDelta_ + size - Size());
}

void TransformedCorners(const Affine& transform, const Rect& rect, Vec2 (&corners)[4]) {
    corners[0] = transform.Apply({rect.x, rect.y});
    corners[1] = transform.Apply({rect.x + rect.w, rect.y});
    corners[2] = transform.Apply({rect.x + rect.w, rect.y + rect.h});
    corners[3] = transform.Apply({rect.x, rect.y + rect.h});
}

Rect TransformedBounds(const Affine& transform, const Rect& rect) {
    Vec2 corners[4];
    TransformedCorners(transform, rect, corners);
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect UINode::RectInWorld() const {
    Rect local = LocalRect();
    return TransformedBounds(WorldMatrix(), local);
}

Vec2 UINode::ScreenToLocal(Vec2 screenPoint) const {
    EnsureLayout();
    return WorldToLocal(screenPoint);
}

bool UINode::ContainsScreenPoint(Vec2 screenPoint) const {
    return LocalRect().Contains(ScreenToLocal(screenPoint));
}

Rect UINode::ParentRect() const {
    // A plain node in between is a point: its UI children are placed around its origin.
    auto* parent = dynamic_cast<const UINode*>(Parent());
    return parent ? parent->LocalRect() : Rect{};
}

void UINode::EnsureLayout() const {
    ApplyLayout(ParentRect());
}

void UINode::ApplyLayout(const Rect& parentRect) const {
    const uint64_t parentId = Parent() ? Parent()->Id() : 0;
    bool reparented = parentId != laidOutParentId_;
    if (!dirty_ && !reparented && parentRect == laidOutParentRect_) return;
    RectLayout layout = ComputeRectLayout(parentRect, anchorMin_, anchorMax_, pivot_, sizeDelta_);
    // Keep the anchored position, except after a move to another parent: there the transform
    // already says where the node is (SetParent keeps the world position).
    if (!(laidOut_ && reparented)) {
        // Nodes are never created const, so the layout may move the one it caches.
        const_cast<UINode*>(this)->localPosition += layout.anchorReference - anchorReference_;
    }
    anchorReference_ = layout.anchorReference;
    size_ = layout.size;
    laidOutParentId_ = parentId;
    laidOutParentRect_ = parentRect;
    laidOut_ = true;
    dirty_ = false;
}

}  // namespace engine
