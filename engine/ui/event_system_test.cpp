/*
 * Checks hit testing and pointer event dispatch by feeding hand-made pointer frames to an
 * EventSystem. Handler nodes write what they hear to one shared log, so a test compares both who
 * was called and in what order. Every test gets an empty log, a fresh canvas and a fresh
 * EventSystem, since a press or hover left from one test would change the next.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/test_scene.h"

namespace engine {
namespace {

using testing::Place;

// Shared by the handlers of all tests, so SetUp must clear it.
std::vector<std::string> events;

// Hears every kind of pointer event and writes "name:kind" to `events`.
class Recorder : public Image,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerExitHandler,
                 public DragHandler {
public:
    // Read each time AcceptsDrag is asked, so tests may set it after placement. False lets an
    // ancestor's handler take the drag.
    bool acceptsDrag = true;
    void OnPointerDown(const PointerEvent&) override { events.push_back(name + ":down"); }
    void OnPointerUp(const PointerEvent&) override { events.push_back(name + ":up"); }
    void OnPointerClick(const PointerEvent&) override { events.push_back(name + ":click"); }
    void OnPointerExit(const PointerEvent&) override { events.push_back(name + ":exit"); }
    bool AcceptsDrag() const override { return acceptsDrag; }
    void OnBeginDrag(const PointerEvent&) override { events.push_back(name + ":begin-drag"); }
    void OnDrag(const PointerEvent&) override { events.push_back(name + ":drag"); }
    void OnEndDrag(const PointerEvent&) override { events.push_back(name + ":end-drag"); }
};

class ClickOnly : public Image, public PointerClickHandler {
public:
    void OnPointerClick(const PointerEvent&) override { events.push_back(name + ":click"); }
};

// Derives from UINode, not Image, so it is no raycast target by default: a drag reaches it by
// bubbling up from a child that was hit.
class DragOnly : public UINode, public DragHandler {
public:
    void OnBeginDrag(const PointerEvent&) override { events.push_back(name + ":begin-drag"); }
    void OnDrag(const PointerEvent&) override { events.push_back(name + ":drag"); }
    void OnEndDrag(const PointerEvent&) override { events.push_back(name + ":end-drag"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas::SetScreenSize({1920, 1080});
        events.clear();
    }
    void TearDown() override { Node::DestroyRoot(std::move(canvas)); }

    void Tap(Vec2 p) {
        system.Process({.position = p, .down = true, .held = true});
        system.Process({.position = p, .up = true});
    }
    // Press, halfway, end, release at the end. The two held frames after the press match the two
    // drag entries the tests expect.
    void Drag(Vec2 from, Vec2 to) {
        system.Process({.position = from, .down = true, .held = true});
        system.Process({.position = Vec2::Lerp(from, to, 0.5f), .held = true});
        system.Process({.position = to, .held = true});
        system.Process({.position = to, .up = true});
    }
    std::vector<std::string> HitNames(Vec2 p) {
        std::vector<UINode*> hits;
        EventSystem::RaycastAll(p, hits);
        std::vector<std::string> names;
        for (UINode* hit : hits) names.push_back(hit->name);
        return names;
    }

    std::unique_ptr<Canvas> canvas = Node::CreateRoot<Canvas>("Canvas");
    EventSystem system;
};

using Names = std::vector<std::string>;

// At {65, 65} underPlain (60 to 70) lies over front (50 to 150), which lies over backChild and its
// parent: children cover parents, and later siblings cover earlier ones with their whole subtrees.
TEST_F(EventSystemTest, RaycastAllIsTopmostFirst) {
    auto* back = Place<Image>(canvas.get(), "back", {0, 0, 400, 400});
    Place<Image>(back, "backChild", {0, 0, 100, 100});
    Place<Image>(canvas.get(), "front", {50, 50, 100, 100});
    auto* plain = Place<UINode>(canvas.get(), "plainRect", {0, 0, 400, 400});  // no raycast target
    Place<Image>(plain, "underPlain", {60, 60, 10, 10});
    // Placed after the others, hidden and ignored would come out on top if inactivity and
    // raycastTarget did not exclude them.
    auto* hidden = Place<Image>(canvas.get(), "hidden", {0, 0, 400, 400});
    hidden->SetActive(false);
    auto* ignored = Place<Image>(canvas.get(), "ignored", {0, 0, 400, 400});
    ignored->raycastTarget = false;

    EXPECT_EQ(HitNames({65, 65}), (Names{"underPlain", "front", "backChild", "back"}));
    EXPECT_EQ(HitNames({300, 300}), (Names{"back"}));
    EXPECT_EQ(HitNames({500, 500}), Names{});
}

TEST_F(EventSystemTest, LaterCanvasesAndHigherSortingOrderAreOnTop) {
    Place<Image>(canvas.get(), "first", {0, 0, 100, 100});
    auto overlay = Node::CreateRoot<Canvas>("Overlay");
    Place<Image>(overlay.get(), "overlay", {0, 0, 100, 100});
    EXPECT_EQ(HitNames({10, 10}), (Names{"overlay", "first"}));
    canvas->sortingOrder = 5;
    EXPECT_EQ(HitNames({10, 10}), (Names{"first", "overlay"}));
    // TearDown destroys only `canvas`, so the second root has to go here.
    Node::DestroyRoot(std::move(overlay));
}

TEST_F(EventSystemTest, ClippingHidesWhatLiesOutsideTheViewport) {
    auto* viewport = Place<UINode>(canvas.get(), "viewport", {100, 100, 200, 200});
    viewport->clipChildren = true;
    // Spans x 250 to 450 on the canvas while the viewport ends at 300: 280 hits it, 420 lies on
    // its rectangle but is clipped.
    Place<Image>(viewport, "item", {150, 0, 200, 100});  // half outside
    EXPECT_EQ(HitNames({280, 150}), (Names{"item"}));
    EXPECT_EQ(HitNames({420, 150}), Names{});
}

// Tapping the badge logs one click, not two: bubbling stops at the first handler, so the tile
// hears nothing.
TEST_F(EventSystemTest, EventsBubbleToTheFirstHandlerOfTheirKind) {
    auto* tile = Place<ClickOnly>(canvas.get(), "tile", {0, 0, 400, 400});
    auto* picture = Place<Image>(tile, "picture", {0, 0, 200, 200});
    auto* badge = Place<ClickOnly>(picture, "badge", {0, 0, 50, 50});
    (void)badge;
    Tap({100, 100});  // the picture has no handler: its tile takes the click
    Tap({20, 20});    // the badge handles it itself
    EXPECT_EQ(events, (Names{"tile:click", "badge:click"}));
}

// The press belongs to a, so a hears the release over b, but gets no click since the pointer has
// left it. It declines drags, as a 200 unit move would otherwise start one.
TEST_F(EventSystemTest, ReleaseElsewhereSendsUpButNoClick) {
    Place<Recorder>(canvas.get(), "a", {0, 0, 100, 100})->acceptsDrag = false;
    Place<Recorder>(canvas.get(), "b", {200, 0, 100, 100})->acceptsDrag = false;
    system.Process({.position = {50, 50}, .down = true, .held = true});
    system.Process({.position = {250, 50}, .held = true});
    system.Process({.position = {250, 50}, .up = true});
    EXPECT_EQ(events, (Names{"a:down", "a:exit", "a:up", "b:exit"}));  // lifting leaves b
}

// Once list takes the drag, row gets its up early, right after begin-drag, and no click when the
// pointer lifts. The pointer stays on row (y 0 to 100), so its exit comes last.
TEST_F(EventSystemTest, DragGoesToTheDragHandlerAndCancelsTheClick) {
    auto* list = Place<DragOnly>(canvas.get(), "list", {0, 0, 600, 600});
    Place<Recorder>(list, "row", {0, 0, 600, 100})->acceptsDrag = false;
    Drag({100, 50}, {100, 90});
    EXPECT_EQ(events, (Names{"row:down", "list:begin-drag", "row:up", "list:drag", "list:drag",
                             "list:end-drag", "row:exit"}));

    // The same EventSystem goes on, so this also shows that a finished drag does not spoil the
    // next tap. Moving 5 units stays a tap, whereas the 40 above made a drag.
    events.clear();
    Drag({100, 50}, {100, 55});  // under the threshold: still a tap
    EXPECT_EQ(events, (Names{"row:down", "row:up", "row:click", "row:exit"}));
}

TEST_F(EventSystemTest, ADecliningDragHandlerPassesTheDragUp) {
    auto* pager = Place<DragOnly>(canvas.get(), "pager", {0, 0, 600, 600});
    auto* inner = Place<Recorder>(pager, "inner", {0, 0, 600, 600});
    inner->acceptsDrag = false;
    Drag({100, 100}, {300, 100});
    EXPECT_EQ(events, (Names{"inner:down", "pager:begin-drag", "inner:up", "pager:drag", "pager:drag",
                             "pager:end-drag", "inner:exit"}));
    events.clear();
    inner->acceptsDrag = true;  // the same handler taking the press and the drag keeps its click
    Drag({100, 100}, {300, 100});
    EXPECT_EQ(events, (Names{"inner:down", "inner:begin-drag", "inner:drag", "inner:drag", "inner:up",
                             "inner:click", "inner:end-drag", "inner:exit"}));
}

// The later frames lie inside the old rectangle, so only the node's destruction can silence its
// drag, up, click and exit.
TEST_F(EventSystemTest, NodeDestroyedDuringAPressHearsNothingMore) {
    auto* doomed = Place<Recorder>(canvas.get(), "doomed", {0, 0, 100, 100});
    system.Process({.position = {50, 50}, .down = true, .held = true});
    doomed->Destroy();
    Node::FlushDestroyed();
    system.Process({.position = {60, 60}, .held = true});
    system.Process({.position = {60, 60}, .up = true});
    EXPECT_EQ(events, (Names{"doomed:down"}));
}

// The node still exists and the pointer has not moved, yet an inactive handler gets neither up,
// click nor exit.
TEST_F(EventSystemTest, DeactivatedHandlersAreSkipped) {
    auto* off = Place<Recorder>(canvas.get(), "off", {0, 0, 100, 100});
    system.Process({.position = {50, 50}, .down = true, .held = true});
    off->SetActive(false);
    system.Process({.position = {50, 50}, .up = true});
    EXPECT_EQ(events, (Names{"off:down"}));
}

}  // namespace
}  // namespace engine
