// The pointer (mouse or first finger) as UI handlers see it, and the handler interfaces.
// A node takes an event by also deriving from the matching handler; events bubble from the
// topmost node under the pointer up to the first ancestor that handles that kind.
#pragma once

#include "engine/core/math.h"

namespace engine {

class UINode;

struct PointerEvent {
    Vec2 position;          // screen pixels, origin bottom left
    Vec2 delta;             // movement since the previous frame, pixels
    Vec2 pressPosition;     // where the current press began
    UINode* hit = nullptr;  // topmost raycast target under the pointer now (may be null)
    bool dragging = false;
};

// The common base of the handler interfaces: the event system forgets a handler as it dies, so a
// node destroyed while pressed or dragged is never called again.
class PointerHandlerBase {
public:
    virtual ~PointerHandlerBase();

protected:
    PointerHandlerBase() = default;
    PointerHandlerBase(const PointerHandlerBase&) = default;
    PointerHandlerBase& operator=(const PointerHandlerBase&) = default;
};

class PointerDownHandler : public virtual PointerHandlerBase {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler : public virtual PointerHandlerBase {
public:
    // Sent to the node that took the press, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class PointerClickHandler : public virtual PointerHandlerBase {
public:
    // Press and release over the same handler, without a drag in between.
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class PointerExitHandler : public virtual PointerHandlerBase {
public:
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

class DragHandler : public virtual PointerHandlerBase {
public:
    // A handler that declines lets the drag pass on to the next drag handler up the tree.
    virtual bool AcceptsDrag() const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

// The node a press lands on becomes the selection (text fields take the keyboard this way); a
// press anywhere else deselects it.
class SelectHandler : public virtual PointerHandlerBase {
public:
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
