#include "engine/ui/grid_layout.h"

#include <gtest/gtest.h>

#include "engine/core/at_freed_address.h"
#include "engine/ui/test_scene.h"

namespace engine {
namespace {

using testing::Place;

struct GridCase {
    const char* what;
    GridCorner corner;
    int constraintCount;
    float width;  // of the grid
    // Expected bottom-left corners of cells 0..4 in the grid's space (grid pivot bottom-left).
    Vec2 cells[5];
};

// From the upper left the first cell is at y = 300 - 4 - 50 = 246, the next row 55 lower at 191.
// From the lower right the first is at x = 500 - 4 - 100 = 396, the next column 110 to the left at
// 286.
TEST(GridLayout, PlacesCellsFromTheStartCorner) {
    // 100x50 cells, spacing 10x5, padding 4 each side; the grid is 300 high.
    const GridCase cases[] = {
        {"fixed 2 columns from upper left",
         GridCorner::UpperLeft,
         2,
         500,
         {{4, 246}, {114, 246}, {4, 191}, {114, 191}, {4, 136}}},
        {"fixed 2 columns from lower right",
         GridCorner::LowerRight,
         2,
         500,
         {{396, 4}, {286, 4}, {396, 59}, {286, 59}, {396, 114}}},
        {"as many as fit: exactly 3 wide",
         GridCorner::UpperLeft,
         0,
         328,
         {{4, 246}, {114, 246}, {224, 246}, {4, 191}, {114, 191}}},
        {"a unit short of 3 holds 2",
         GridCorner::UpperRight,
         0,
         327,
         {{223, 246}, {113, 246}, {223, 191}, {113, 191}, {223, 136}}},
    };
    for (const GridCase& c : cases) {
        // A new scene per case, so no placed state carries over.
        testing::TestScene scene;
        auto* grid = Place<GridLayout>(scene.canvas.get(), "grid", {0, 0, c.width, 300});
        grid->cellSize = {100, 50};
        grid->spacing = {10, 5};
        grid->padding = {4, 4, 4, 4};
        grid->constraintCount = c.constraintCount;
        grid->startCorner = c.corner;
        UINode* cells[5];
        for (int i = 0; i < 5; ++i) cells[i] = grid->AddChild<UINode>("cell" + std::to_string(i));
        cells[2]->SetPivot({1, 1});  // the pivot does not move the cell
        scene.canvas->UpdateLayout();
        for (int i = 0; i < 5; ++i) {
            Rect r = cells[i]->RectInWorld();
            EXPECT_NEAR(r.x, c.cells[i].x, 1e-3f) << c.what << " cell " << i;
            EXPECT_NEAR(r.y, c.cells[i].y, 1e-3f) << c.what << " cell " << i;
            EXPECT_EQ(cells[i]->Size(), (Vec2{100, 50})) << c.what;
        }
    }
}

TEST(GridLayout, InactiveChildrenLeaveNoHoleAndPlacedCellsStayPutUntilSomethingChanges) {
    testing::TestScene scene;
    auto* grid = Place<GridLayout>(scene.canvas.get(), "grid", {0, 0, 330, 300});
    grid->cellSize = {100, 100};
    grid->constraintCount = 3;
    auto* a = grid->AddChild<UINode>("a");
    auto* b = grid->AddChild<UINode>("b");
    auto* c = grid->AddChild<UINode>("c");
    a->SetActive(false);
    scene.canvas->UpdateLayout();
    // a is inactive, so b takes cell 0 and c cell 1.
    EXPECT_EQ(b->RectInWorld().x, 0);
    EXPECT_EQ(c->RectInWorld().x, 100);

    c->localPosition.y += 40;  // a tween lifting a card
    scene.canvas->UpdateLayout();
    // The top row lies at y = 300 - 100 = 200. The lift of 40 survives this pass because a child's
    // position is not part of the signature.
    EXPECT_EQ(c->RectInWorld().y, 240);
    a->SetActive(true);  // the children changed: placed again
    scene.canvas->UpdateLayout();
    EXPECT_EQ(a->RectInWorld().x, 0);
    EXPECT_EQ(c->RectInWorld().x, 200);
    // Placing again drops the lift: c is back at 200, now in the third column.
    EXPECT_EQ(c->RectInWorld().y, 200);
}

// A deck dealt again: the old cells go and new ones take their blocks, in the same order. The grid
// must see new children there, not the ones it placed.
TEST(GridLayout, NewCellsAtTheAddressesOfFreedOnesArePlaced) {
    using Cell = testkit::AtFreedAddress<UINode>;
    testing::TestScene scene;
    auto* grid = Place<GridLayout>(scene.canvas.get(), "grid", {0, 0, 400, 100});
    grid->cellSize = {100, 100};
    grid->AddChild<UINode>("kept");
    UINode* old[2] = {grid->AddChild<Cell>("old1"), grid->AddChild<Cell>("old2")};
    scene.canvas->UpdateLayout();
    for (UINode* cell : old) cell->Destroy();
    Node::FlushDestroyed();  // the last destroyed first: old1's block is the first reused

    UINode* dealt[2] = {grid->AddChild<Cell>("new1"), grid->AddChild<Cell>("new2")};
    ASSERT_EQ(dealt[0], old[0]);
    ASSERT_EQ(dealt[1], old[1]);
    scene.canvas->UpdateLayout();
    EXPECT_EQ(dealt[0]->RectInWorld().x, 100);
    EXPECT_EQ(dealt[1]->RectInWorld().x, 200);
    EXPECT_EQ(dealt[1]->RectInWorld().y, 0);
}

}  // namespace
}  // namespace engine
