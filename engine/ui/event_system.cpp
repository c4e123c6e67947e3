/*
 * Turns one pointer state per frame into calls on UI handlers. Process() hit-tests when something
 * changed, sends exits, and then runs press, move and release in that order. The takers found at
 * the press are remembered until the release, so a drag goes on wherever the pointer moves.
 * Handlers may switch off or destroy nodes from inside a call, so takers are checked for activity
 * before use, and dying objects are cleared from every event system through Forget().
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace engine {
namespace {

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// The first handler of kind H from `from` up the tree, among active nodes.
template <class H>
H* FindHandler(Node* from) {
    for (Node* node = from; node; node = node->Parent()) {
        auto* handler = dynamic_cast<H*>(node);
        if (!handler || !node->ActiveInHierarchy()) continue;
        // A drag handler that declines is passed over, and the search continues with its
        // ancestors.
        if constexpr (std::is_same_v<H, DragHandler>) {
            if (!handler->AcceptsDrag()) continue;
        }
        return handler;
    }
    return nullptr;
}

Node* NodeOf(PointerHandlerBase* handler) {
    return dynamic_cast<Node*>(handler);
}

// Handlers on nodes that were switched off since the press hear nothing more.
template <class H>
H* IfActive(PointerHandlerBase* handler) {
    // Null is fine here: a dynamic_cast of a null pointer gives null, so a forgotten taker simply
    // gets no call.
    Node* node = NodeOf(handler);
    return node && node->ActiveInHierarchy() ? dynamic_cast<H*>(handler) : nullptr;
}

bool IsSelfOrAncestor(const Node* node, const Node* of) {
    return node == of || node->IsAncestorOf(of);
}

}  // namespace

PointerHandlerBase::~PointerHandlerBase() {
    EventSystem::Forget(this);
}

EventSystem::EventSystem() {
    Systems().push_back(this);
}
EventSystem::~EventSystem() {
    std::erase(Systems(), this);
}

// Compares raw addresses, and an object with several bases has a different address for each. A
// caller must therefore pass the pointer as the type under which it is stored: UINode for the
// hovered node, PointerHandlerBase for the others.
void EventSystem::Forget(const void* object) {
    for (EventSystem* system : Systems()) {
        if (system->hovered_ == object) system->hovered_ = nullptr;
        if (system->pressTaker_ == object) system->pressTaker_ = nullptr;
        if (system->dragTaker_ == object) system->dragTaker_ = nullptr;
        if (system->selected_ == object) system->selected_ = nullptr;
    }
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<UINode*>& hits) {
    hits.clear();
    for (Canvas* canvas : Canvas::All()) canvas->Raycast(screenPoint, hits);
    // Canvases append their hits bottom first, so reversing the whole list puts the topmost node
    // of the topmost canvas in front.
    std::reverse(hits.begin(), hits.end());
}

UINode* EventSystem::TopmostHit(Vec2 screenPoint) {
    // The buffer is shared by all calls to avoid allocating, so this must not be called from
    // several threads at once.
    static std::vector<UINode*> hits;
    RaycastAll(screenPoint, hits);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::Process(const PointerState& pointer) {
    bool moved = pointer.position != lastPosition_;
    // The event starts with the hit of the last frame, which stays valid if nothing moved and no
    // button changed. The delta has to be taken before lastPosition_ is overwritten.
    PointerEvent event{.position = pointer.position,
                       .delta = pointer.position - lastPosition_,
                       .pressPosition = pressPosition_,
                       .hit = hovered_,
                       .dragging = dragging_};
    lastPosition_ = pointer.position;
    if (pointer.down || pointer.up || moved) {
        RaycastAll(pointer.position, hits_);
        event.hit = hits_.empty() ? nullptr : hits_.front();
        // Exits are worked out by comparing the new hit with hovered_, so hovered_ may be updated
        // only afterwards.
        SendExits(event);
        hovered_ = event.hit;
    }
    // Press comes before release, so a down and an up reported in the same frame still make a
    // click.
    if (pointer.down) Press(event);
    if (pressed_ && moved && !pointer.down) Move(event);
    if (pointer.up && pressed_) Release(event);
}

void EventSystem::SendExits(const PointerEvent& event) {
    if (event.hit == hovered_) return;
    // Every node the pointer has left: from the old hit up to the first one that also holds
    // the new hit.
    for (Node* node = hovered_; node && !(event.hit && IsSelfOrAncestor(node, event.hit));
         node = node->Parent()) {
        auto* handler = dynamic_cast<PointerExitHandler*>(node);
        if (handler && node->ActiveInHierarchy()) handler->OnPointerExit(event);
    }
}

void EventSystem::Press(PointerEvent& event) {
    pressed_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = event.position;
    event.pressPosition = event.position;
    event.dragging = false;
    auto* down = FindHandler<PointerDownHandler>(event.hit);
    // The takers are stored before any handler is called, so Forget() can clear them if a call
    // destroys one.
    pressTaker_ = down;
    if (!pressTaker_) pressTaker_ = FindHandler<PointerClickHandler>(event.hit);
    dragTaker_ = FindHandler<DragHandler>(event.hit);
    // Pressing where no select handler is found passes null and so clears the selection.
    Select(FindHandler<SelectHandler>(event.hit));
    if (down) down->OnPointerDown(event);
}

SelectHandler* EventSystem::Selected() const {
    return dynamic_cast<SelectHandler*>(selected_);
}

void EventSystem::Select(SelectHandler* handler) {
    SelectHandler* old = Selected();
    selected_ = handler;
    // Pressing the selection again wakes it (a field whose edit ended takes the keys again).
    if (old && old != handler) old->OnDeselect();
    // Read again rather than using the argument, since OnDeselect() may have changed the selection
    // or destroyed the new handler.
    if (auto* current = Selected()) current->OnSelect();
}

void EventSystem::Move(PointerEvent& event) {
    // From a press at (100, 100), moving to (106, 108) is a distance of exactly 10 and starts the
    // drag; (105, 108) is about 9.4 and does not. The frame that starts a drag goes on to send
    // OnDrag as well.
    if (dragTaker_ && !dragging_ && Vec2::Distance(event.position, pressPosition_) >= kDragThreshold) {
        dragging_ = true;
        event.dragging = true;
        if (auto* drag = IfActive<DragHandler>(dragTaker_)) drag->OnBeginDrag(event);
    }
    if (!dragging_) return;
    // If one node takes both the press and the drag, it keeps its press and can still be clicked
    // on release.
    if (pressTaker_ && NodeOf(pressTaker_) != NodeOf(dragTaker_)) {
        // The drag takes over: the pressed node lets go and will not be clicked.
        PointerHandlerBase* taker = pressTaker_;
        // Cleared before the call, so the release later does not send a second OnPointerUp.
        pressTaker_ = nullptr;
        eligibleForClick_ = false;
        if (auto* up = IfActive<PointerUpHandler>(taker)) up->OnPointerUp(event);
    }
    if (auto* drag = IfActive<DragHandler>(dragTaker_)) drag->OnDrag(event);
}

void EventSystem::Release(PointerEvent& event) {
    pressed_ = false;
    if (auto* up = IfActive<PointerUpHandler>(pressTaker_)) up->OnPointerUp(event);
    // pressTaker_ is tested again because OnPointerUp() may have destroyed the node, which sets it
    // to null.
    if (eligibleForClick_ && pressTaker_) {
        // The click handler is looked up at the release point, so pressing one button and letting
        // go over another clicks neither.
        auto* click = FindHandler<PointerClickHandler>(event.hit);
        if (click && NodeOf(click) == NodeOf(pressTaker_)) click->OnPointerClick(event);
    }
    if (dragging_) {
        if (auto* drag = IfActive<DragHandler>(dragTaker_)) drag->OnEndDrag(event);
    }
    pressTaker_ = nullptr;
    dragTaker_ = nullptr;
    dragging_ = false;
    eligibleForClick_ = false;
    // A lifted finger has left everything it was over.
    PointerEvent lifted = event;
    // With no new hit, the exit walk does not stop at a shared ancestor but goes all the way to
    // the root.
    lifted.hit = nullptr;
    SendExits(lifted);
    hovered_ = nullptr;
}

}  // namespace engine
