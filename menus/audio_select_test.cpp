/*
 * Tests the popup as the layout builds it, with real taps sent through the test scene. The fixture
 * records what the two callbacks receive, so a test can check both which book arrived and how
 * often.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

#include "menus/audio_select_popup.h"
#include "menus/audio_select_popup_layout.h"
#include "menus/menus_test_scene.h"

namespace {

using menus_testing::MenusScene;

struct AudioSelectTest : ::testing::Test {
    void SetUp() override {
        popup = AudioSelectPopupLayout::Build(scene.canvas.get());
        popup->GO_TO_UNIT_SELECT = [this](BookType book) { units.push_back(book); };
        popup->GO_TO_AUDIO_PLAYER = [this](BookType book) { audio.push_back(book); };
        popup->Initialize();
    }
    // The result is cast without a check, so the path has to name an existing UINode.
    engine::UINode* Node(const char* path) const {
        return static_cast<engine::UINode*>(popup->FindChild(path));
    }
    // Reads each group's own active flag, in index order.
    std::vector<bool> ShownGroups() const {
        std::vector<bool> shown;
        for (int i = 0; i < 4; ++i)
            shown.push_back(Node(fmt::format("bookImgGrp{}", i).c_str())->ActiveSelf());
        return shown;
    }

    MenusScene scene;
    AudioSelectPopup* popup = nullptr;
    std::vector<BookType> units, audio;
};

// L3 shows index 2. The value 7 is outside the four groups, so index 2 must stay.
TEST_F(AudioSelectTest, ShowsTheChosenBooksPictureAndKeepsItForAnUnknownBook) {
    popup->SetBookType(BookType::L3);
    EXPECT_EQ(ShownGroups(), (std::vector<bool>{false, false, true, false}));
    popup->SetBookType(static_cast<BookType>(7));
    EXPECT_EQ(popup->NowBookNum(), 2);
    EXPECT_EQ(ShownGroups(), (std::vector<bool>{false, false, true, false}));
}

// Binding twice and tapping once must yield a single entry; a listener left over from the first
// call would add a second.
TEST_F(AudioSelectTest, EachClickReachesOneHandlerWithTheCurrentBook) {
    popup->SetBookType(BookType::L1);
    popup->SetBookType(BookType::L2);
    scene.TapOn(Node("contentsButton"));
    scene.TapOn(Node("audioButton"));
    EXPECT_EQ(units, std::vector<BookType>{BookType::L2});
    EXPECT_EQ(audio, std::vector<BookType>{BookType::L2});
}

}  // namespace
