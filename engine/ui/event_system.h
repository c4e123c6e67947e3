// Routes the pointer to the UI once a frame: down, up, click, exit, drag begin, drag and drag end
// go to the first handler of that kind from the topmost hit up the tree.
//
// Press: the down handler gets OnPointerDown and takes the press (or, without one, the click
// handler does). Release: the press taker gets OnPointerUp wherever the pointer is; it gets
// OnPointerClick if it is also the click handler over the release point. A drag starts once the
// pointer moves kDragThreshold pixels from the press; starting one cancels the click (and ends
// the press of a different taker with OnPointerUp). Exit: the nodes the pointer has left, and
// on release everything under it (a lifted finger is over nothing).
#pragma once

#include <vector>

#include "engine/ui/pointer_event.h"

namespace engine {

class Node;
class UINode;

// The pointer this frame, as the input layer reports it.
struct PointerState {
    Vec2 position;      // screen pixels, origin bottom left
    bool down = false;  // pressed this frame
    bool held = false;
    bool up = false;  // released this frame
};

class EventSystem {
public:
    static constexpr float kDragThreshold = 10;  // pixels

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    void Process(const PointerState& pointer);

    // Every raycast target under the point on every active canvas, topmost first. `hits` is
    // cleared first and reused, so a caller that keeps it allocates nothing.
    static void RaycastAll(Vec2 screenPoint, std::vector<UINode*>& hits);
    static UINode* TopmostHit(Vec2 screenPoint);

    // Called as a node or handler dies, so that no event system keeps a pointer to it.
    static void Forget(const void* object);

    SelectHandler* Selected() const;
    // Makes `handler` the selection (null clears it), telling the old and the new one.
    void Select(SelectHandler* handler);

    bool IsPressed() const { return pressed_; }
    bool IsDragging() const { return dragging_; }

private:
    void SendExits(const PointerEvent& event);
    void Press(PointerEvent& event);
    void Move(PointerEvent& event);
    void Release(PointerEvent& event);

    std::vector<UINode*> hits_;
    // Handlers are kept by their common base, taken while they are alive: a dying handler can
    // only name itself by that base.
    UINode* hovered_ = nullptr;                 // topmost hit of the last frame
    PointerHandlerBase* pressTaker_ = nullptr;  // down handler, else click handler
    PointerHandlerBase* dragTaker_ = nullptr;
    PointerHandlerBase* selected_ = nullptr;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
};

}  // namespace engine
