#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/test_scene.h"

namespace engine {
namespace {

using testing::Place;

// A pager around the list: takes the drags the list lets through.
class Pager : public UINode, public DragHandler {
public:
    int drags = 0;
    void OnDrag(const PointerEvent&) override { ++drags; }
};

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::UseVirtual(true);
        Time::BeginFrame();
        pager = Place<Pager>(scene.canvas.get(), "pager", {0, 0, 1920, 1080});
        list = Place<ScrollView>(pager, "list", {100, 100, 400, 600});
        list->horizontal = false;
        list->inertia = false;
        content = Place<UINode>(list, "content", {0, -400, 400, 1000});  // top edge on the view's
        list->content = content;
        row = Place<Button>(content, "row", {0, 900, 400, 100});  // the top row
    }
    void TearDown() override { Time::UseVirtual(false); }

    testing::TestScene scene;
    Pager* pager;
    ScrollView* list;
    UINode* content;
    Button* row;
};

TEST_F(ScrollViewTest, DragScrollsTheContentWithinItsBounds) {
    scene.Drag({300, 300}, {300, 450});  // up by 150
    EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, -250}));
    scene.Drag({300, 300}, {300, 1000});  // far past the bottom end: stops there
    EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, 0}));
    scene.Drag({300, 700}, {300, 100});  // back past the top end
    EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, -400}));
    EXPECT_EQ(pager->drags, 0);
}

TEST_F(ScrollViewTest, CenterOnBringsAnItemToTheMiddleWithinTheBounds) {
    auto* middle = Place<UINode>(content, "middle", {0, 500, 400, 100});  // shown at 100..200
    auto* last = Place<UINode>(content, "last", {0, 50, 400, 100});       // below the view
    list->CenterOn(*middle);
    EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, -250}));
    list->CenterOn(*last);  // the middle is out of reach: the content's end stops on the view's
    EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, 0}));
    list->CenterOn(*row);  // likewise at the top
    EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, -400}));
}

TEST_F(ScrollViewTest, DisabledDragPassesThroughToTheParentHandler) {
    list->dragEnabled = false;
    scene.Drag({300, 300}, {300, 450});
    EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, -400}));
    EXPECT_EQ(pager->drags, 2);
}

TEST_F(ScrollViewTest, DraggingARowScrollsInsteadOfClicking) {
    int clicks = 0;
    row->AddListener([&] { ++clicks; });
    scene.Drag({300, 650}, {300, 550});  // starts on the row (y 600..700), downwards: at the top end
    scene.Tap({300, 650});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, RowsOutsideTheViewportCannotBeTapped) {
    int clicks = 0;
    row->AddListener([&] { ++clicks; });
    scene.Drag({300, 300}, {300, 500});  // the row moves up to y 800..900, above the view (top 700)
    scene.Tap({300, 850});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, AFlickGlidesAndSlowsDown) {
    list->inertia = true;
    scene.Drag({300, 200}, {300, 260}, 3);  // 20 units a frame
    Vec2 released = content->AnchoredPosition();
    float speed = list->Velocity().y;
    EXPECT_GT(speed, 0);
    Time::BeginFrame();
    scene.canvas->UpdateTree();
    EXPECT_GT(content->AnchoredPosition().y, released.y);
    EXPECT_LT(list->Velocity().y, speed);
}

}  // namespace
}  // namespace engine
