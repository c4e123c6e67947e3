// Draws each library screen over the sky as the app shows it and checks that the books wear
// their colours. The pictures are kept in the build tree (screenshots/) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/renderer.h"
#include "menus/audio_select_popup_layout.h"
#include "menus/book_list_component.h"
#include "menus/book_list_menu.h"
#include "menus/book_list_popup_layout.h"
#include "menus/contents_list_component.h"
#include "menus/contents_list_menu.h"
#include "menus/contents_select_popup_layout.h"
#include "menus/menus_test_scene.h"
#include "menus/unit_list_component.h"
#include "menus/unit_select_popup_layout.h"
#include "model/ebook_utils.h"
#include "shell/main_bg_objects_layout.h"
#include "shell/tobalo_navigator.h"
#include "shell/tobalo_navigator_layout.h"

namespace {

using menus_testing::MenusScene;

// Builds every library screen on one canvas, so a test picks a screen with Only, sets its book and
// then calls Draw. The fixture holds plain pointers to the screens, which live under the scene's
// canvas.
struct MenusLookTest : ::testing::Test {
    void SetUp() override {
        // Build order is stacking order: the sky first, beneath everything, and the navigator
        // last, above the popups.
        auto* background = MainBgObjectsLayout::Build(scene.canvas.get());
        background->SetActive(true);
        bookList = BookListPopupLayout::Build(scene.canvas.get());
        audioSelect = AudioSelectPopupLayout::Build(scene.canvas.get());
        unitSelect = UnitSelectPopupLayout::Build(scene.canvas.get());
        contentsSelect = ContentsSelectPopupLayout::Build(scene.canvas.get());
        navigator = TobaloNavigatorLayout::Build(scene.canvas.get());
        bookList->Initialize();
        audioSelect->Initialize();
        unitSelect->Initialize();
        // Videos of the song are missing, the rest stored.
        contentsSelect->CHECK_CONTENTS_LIST_MENU = [](ContentsListMenu* entry) {
            entry->SetCoverImage(entry->GetMenuType() == ContentsListMenuType::SOUND);
        };
        // The stored-or-missing callback is set before this call, so a check made during
        // Initialize already finds it.
        contentsSelect->Initialize();
        navigator->Initialize();
        // The book list is left active here; Only sets all four popups before each first picture.
        for (UIPopup* popup : {static_cast<UIPopup*>(audioSelect), static_cast<UIPopup*>(unitSelect),
                               static_cast<UIPopup*>(contentsSelect)}) {
            popup->SetActive(false);
        }
        renderer = engine::Renderer::Offscreen(1920, 1080);
        // A fatal failure in SetUp keeps the test body from running, so Draw can use the renderer
        // without a null check.
        ASSERT_NE(renderer, nullptr);
    }
    // Activates the popup whose pointer equals `shown` and deactivates the other three. The
    // navigator is hidden on the book list and shown with the other screens.
    void Only(UIPopup* shown) {
        for (UIPopup* popup : {static_cast<UIPopup*>(bookList), static_cast<UIPopup*>(audioSelect),
                               static_cast<UIPopup*>(unitSelect), static_cast<UIPopup*>(contentsSelect)}) {
            popup->SetActive(popup == shown);
        }
        if (shown == bookList) {
            navigator->Hide();
        } else {
            navigator->Show();
        }
    }
    // Runs the scene on, draws all canvases into one offscreen frame, saves it and returns its
    // pixels. "book_list" is saved as menus_book_list.png. A failed save marks the test as failed
    // but still returns the pixels, so the colour checks run as well.
    engine::PixelBuffer Draw(const std::string& name) {
        scene.Frames(40);  // let tweens and fades settle
        renderer->BeginFrame(engine::Color::Black());
        engine::Canvas::DrawAll(*renderer);
        renderer->EndFrame();
        const std::filesystem::path folder = std::filesystem::path(TOBALO_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(renderer->SaveScreenshot((folder / ("menus_" + name + ".png")).string()));
        return renderer->ReadPixels();
    }
    // The pixel at the centre of a node, in the buffer's top-down rows.
    static engine::Color PixelAt(const engine::PixelBuffer& frame, const engine::UINode* node,
                                 engine::Vec2 offset) {
        const engine::Vec2 p = MenusScene::CentreOf(node) + offset;
        // Canvas y counts up from the bottom and buffer rows count down from the top: in a 1080
        // high frame, y 700 is row 1080 - 1 - 700 = 379. The canvas is as large as the frame, so
        // no scaling is needed, but the point must lie inside the frame.
        return frame.At(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y));
    }
    // Allows a small difference in each colour channel; alpha is not compared.
    static void ExpectNear(engine::Color actual, engine::Color expected) {
        EXPECT_NEAR(actual.r, expected.r, 0.03f);
        EXPECT_NEAR(actual.g, expected.g, 0.03f);
        EXPECT_NEAR(actual.b, expected.b, 0.03f);
    }

    // Declared first, so its constructor resets the engine core and sets the resolution before
    // anything else is made, and it is destroyed last, after the renderer.
    MenusScene scene;
    BookListPopup* bookList = nullptr;
    AudioSelectPopup* audioSelect = nullptr;
    UnitSelectPopup* unitSelect = nullptr;
    ContentsSelectPopup* contentsSelect = nullptr;
    TobaloNavigator* navigator = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};

// Checks every tile the list reports, each against the colour of its own book, so tiles in a wrong
// order still pass if tile and colour agree.
TEST_F(MenusLookTest, EachBookTileWearsItsColour) {
    Only(bookList);
    const engine::PixelBuffer frame = Draw("book_list");
    for (BookListMenu* tile : bookList->GetBookListComponent()->BookListMenus()) {
        // Beside the cover's number, on its plain colour.
        ExpectNear(PixelAt(frame, tile, {-100, 120}), EbookUtils::GetBookTypeColor(tile->GetBookType()));
    }
}

// Takes pictures for a person to look at. The pixels Draw returns are dropped, so beyond the
// fixture's setup the only check is that each picture could be saved.
TEST_F(MenusLookTest, LibraryScreens) {
    audioSelect->SetBookType(BookType::L2);
    Only(audioSelect);
    Draw("audio_select_l2");

    unitSelect->SetBookType(BookType::L1);
    Only(unitSelect);
    Draw("units_l1_page1");
    // Pages from units 1 to 5 on to 6 to 10. The strip takes half a second to slide, so Draw's
    // frames have to outlast that for the picture to show page 2 at rest.
    unitSelect->GetUnitListComponent()->OnNextBookList();
    Draw("units_l1_page2");

    // The navigator counts units from 1 and the contents popup from 0, so unit 1 is given as 1 and
    // 0 here, and unit 10 as 10 and 9 below.
    navigator->ShowUnitDisplay(1);
    contentsSelect->SetContentsListBookType(BookType::L1, 0);
    Only(contentsSelect);
    Draw("contents_l1_u1");
    // Fills the second entry's cover halfway, to show a download in progress.
    contentsSelect->GetContentsListComponent()->ContentsListMenus()[1]->FillCoverImage(0.5f);
    Draw("contents_l1_u1_downloading");
    navigator->ShowUnitDisplay(10);
    contentsSelect->SetContentsListBookType(BookType::L1, 9);
    Draw("contents_l1_u10");
}

}  // namespace
