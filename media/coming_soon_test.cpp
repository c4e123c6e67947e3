#include <gtest/gtest.h>

#include "engine/core/test_frame.h"
#include "engine/ui/test_scene.h"
#include "games/cards/game06_main_layout.h"
#include "games/driving/game08_main_layout.h"
#include "games/escalator/game03_main_layout.h"
#include "games/grid/game04_main_layout.h"
#include "games/grid/game05_main_layout.h"
#include "games/letters/game01_main_layout.h"
#include "games/pond/game07_main_layout.h"

namespace {

struct ComingSoonTest : ::testing::Test {
    void SetUp() override { engine::testkit::ResetCore(); }
    engine::testing::TestScene scene;
};

TEST_F(ComingSoonTest, ScreensAreNamedByTheirClassAndStartHidden) {
    const UIPopup* screens[] = {
        Game01MainLayout::Build(scene.canvas.get()), Game03MainLayout::Build(scene.canvas.get()),
        Game04MainLayout::Build(scene.canvas.get()), Game05MainLayout::Build(scene.canvas.get()),
        Game06MainLayout::Build(scene.canvas.get()), Game07MainLayout::Build(scene.canvas.get()),
        Game08MainLayout::Build(scene.canvas.get()),
    };
    for (const UIPopup* screen : screens) {
        EXPECT_EQ(screen->name, screen->ClassName());
        EXPECT_FALSE(screen->ActiveSelf()) << screen->name;
    }
}

TEST_F(ComingSoonTest, GamesKeepTheirRecordAndCountItsQuestions) {
    Game08Main* driving = Game08MainLayout::Build(scene.canvas.get());
    WordGameData::WordGame02Data record;
    record.game = "l1_u1_game02";
    record.data.resize(5);
    driving->SetData(record, nullptr);
    driving->ShowWithMotion(MotionType::LR);
    driving->Initialize();
    EXPECT_EQ(driving->Data().game, "l1_u1_game02");
    EXPECT_EQ(driving->Detail(), "5 questions are ready");
}

}  // namespace
