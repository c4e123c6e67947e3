// A node on a UI canvas, placed by an anchored rectangle: anchors are fractions of the parent's
// rectangle, the pivot is the node's own origin (fractions of its size), anchoredPosition is the
// pivot's offset from the anchor reference, sizeDelta what the size adds to the anchors' span.
#pragma once

#include "engine/core/node.h"
#include "engine/ui/rect_layout.h"

namespace engine {

class Renderer;

// What the canvas pass hands each node it draws.
struct DrawArgs {
    Affine world;             // the node's world transform (pixels), draw offset included
    float opacity = 1;        // of the ancestors' subtree fades
    float pixelsPerUnit = 1;  // the canvas scale: text renders at this many pixels per unit
};

// A rectangle's corners after a transform: bottom-left, bottom-right, top-right, top-left.
void TransformedCorners(const Affine& transform, const Rect& rect, Vec2 (&corners)[4]);
// The bounding box of a rectangle after a transform.
Rect TransformedBounds(const Affine& transform, const Rect& rect);

class UINode : public Node {
public:
    explicit UINode(std::string nodeName = "UINode") : Node(std::move(nodeName)) {}
    ~UINode() override;
    const char* ClassName() const override { return "UINode"; }

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);

    // The anchored position is kept when the parent's rectangle changes; moving the node through
    // its transform (localPosition, tweens) moves its anchored position too.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // The laid-out size, and the rectangle in the node's own space (the pivot is the origin).
    Vec2 Size() const;
    Rect LocalRect() const;
    // Sets sizeDelta so that Size() becomes `size` under the current anchors.
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, Size().y}); }
    void SetHeight(float height) { SetSize({Size().x, height}); }

    // The bounding box of the transformed rectangle in world space (screen pixels on a canvas).
    Rect RectInWorld() const;
    // A screen point in this node's own space (the pivot is the origin).
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // Takes part in hit tests (graphics do by default; plain rectangles do not).
    bool raycastTarget = false;
    // Children are drawn and hit only inside this rectangle (scroll view viewports).
    bool clipChildren = false;

    // Opacity of the whole subtree (multiplies the graphics below); graphics fade their colour.
    float Opacity() const override { return groupOpacity_; }
    void SetOpacity(float opacity) override { groupOpacity_ = opacity; }

    // Lays this node out against its parent's current rectangle if anything changed. Called by
    // the canvas pass each frame; every accessor above calls it first, so reads are never stale.
    void EnsureLayout() const;

    // Drawing, for the canvas pass.
    virtual void Draw(Renderer&, const DrawArgs&) {}
    // A drawing-only offset of the subtree in its own units (a pressed button dips).
    virtual Vec2 DrawOffset() const { return {}; }

protected:
    // Layout groups place their children here, after their own rectangle is known.
    virtual void LayoutChildren() {}
    // The rectangle of the last layout, for drawing and walks that have just updated it.
    Rect LaidOutRect() const { return engine::LocalRect(size_, pivot_); }

private:
    friend class Canvas;
    friend struct CanvasWalk;
    // One layout step given the parent's current rectangle (the canvas pass walks top down).
    void ApplyLayout(const Rect& parentRect) const;
    Rect ParentRect() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    float groupOpacity_ = 1;

    // Layout cache: what the last layout saw and produced.
    mutable uint64_t laidOutParentId_ = 0;  // the parent's id: a new parent may reuse an old one's address
    mutable Rect laidOutParentRect_;
    mutable Vec2 anchorReference_;
    mutable Vec2 size_{100, 100};
    mutable bool laidOut_ = false;
    mutable bool dirty_ = true;
};

}  // namespace engine
