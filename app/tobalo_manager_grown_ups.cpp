// The controller's side of the results kept: they are read at start and reach the screens that
// show them; the grown-ups' question stands in front of the delete mode and the grown-ups' page.
#include "app/tobalo_manager.h"
#include "content/tobalo_asset_manager.h"
#include "content/tobalo_download_manager.h"
#include "menus/book_list_popup.h"
#include "menus/grown_ups_popup.h"
#include "menus/unit_select_popup.h"
#include "shell/parent_gate_popup.h"
#include "shell/tobalo_navigator.h"
#include "shell/tobalo_progress_manager.h"

void TobaloManager::InitializeProgress() {
    progressManager->Load();
    unitSelectPopup->progressManager = progressManager;
    const auto playEffect = [this](std::string_view name) { PlayEffectSound(name); };
    const auto ask = [this](engine::Callback<> onPassed) { AskGrownUp(std::move(onPassed)); };
    bookListPopup->ON_ASK_GROWN_UP = ask;
    bookListPopup->GO_TO_GROWN_UPS = [this] { ShowGrownUpsPopup(); };
    grownUpsPopup->ON_PLAY_EFFECT_SOUND = playEffect;
    grownUpsPopup->ON_ASK_GROWN_UP = ask;
    grownUpsPopup->progressManager = progressManager;
    grownUpsPopup->assetManager = assetManager;
    grownUpsPopup->dataManager = &*dataManager;
    grownUpsPopup->Initialize();
    parentGatePopup->ON_PLAY_EFFECT_SOUND = playEffect;
    TobaloNavigator* screens = navigator;
    parentGatePopup->ON_CLOSE = [screens] { screens->CloseTopPopup(); };
}

// The question stands over whatever is shown, as the top screen: the back key or a wrong answer
// closes it, and the screen under it stays as it was.
void TobaloManager::AskGrownUp(engine::Callback<> onPassed) {
    ParentGatePopup* gate = parentGatePopup;
    gate->Ask(std::move(onPassed));
    gate->Show();
    TobaloNavigator::AddPopup(gate, [gate] { gate->Hide(); });
}

void TobaloManager::ShowGrownUpsPopup() {
    TobaloNavigator::ShowPopup(grownUpsPopup, bookListPopup, MotionType::LR, [this] { HideGrownUpsPopup(); });
}

void TobaloManager::HideGrownUpsPopup() {
    TobaloNavigator::ShowPopup(bookListPopup, grownUpsPopup, MotionType::RL);
}

engine::Routine TobaloManager::CoDeleteBookDataAndResults(BookDownloadTile* tile, BookType book) {
    co_await downloadManager->CoDeleteBookData(tile, book);
    // A deletion that stopped at a file it could not remove leaves the book, and its results.
    if (assetManager->error.empty()) progressManager->ClearBook(book);
}
