// The developer screens: one game opened straight from the command line.
#include <fmt/format.h>

#include "app/main_bg_objects.h"
#include "app/tobalo_manager.h"
#include "app/tobalo_navigator.h"
#include "app/ui_popup.h"
#include "engine/core/logger.h"
#include "menus/book_list_popup.h"

namespace {

constexpr std::string_view kMole = "MOLE";

}  // namespace

std::string TobaloManager::OpenDevGame(std::string_view devGame, BookType book, int unit) {
    const std::optional<GameType> wanted = devGame == kMole ? GameType::GAME02 : ParseGameType(devGame);
    if (!wanted) return fmt::format("--dev-game {} names no game", devGame);
    if (!LoadCurrentBookData(book)) return fmt::format("book {} has no readable settings record", Name(book));
    const size_t index = static_cast<size_t>(unit - 1);
    if (index >= currentBookData.setting.size()) {
        return fmt::format("book {} has no unit {}", Name(book), unit);
    }
    const auto& setting = currentBookData.setting[index];
    const std::optional<GameType> type = ParseGameType(setting.gametype);
    if (type != wanted) {
        return fmt::format(
            "book {} unit {} has {} record, not {} (--dev-game {})", Name(book), unit,
            setting.gametype.empty() ? std::string("no word game") : fmt::format("a {}", setting.gametype),
            Name(*wanted), devGame);
    }
    if (devGame == kMole) return "the MOLE game has no screen yet";
    if (setting.game.empty())
        return fmt::format("book {} unit {} names no word game record", Name(book), unit);
    currentUnitIndex = static_cast<int>(index);
    SetCurrentBookWordAudioClips();
    bookListPopup->Hide();
    mainBgObjects->Stop();
    StartRoutine(CoOpenDevGame(*type, setting.game));
    return {};
}

engine::Routine TobaloManager::CoOpenDevGame(GameType type, std::string data) {
    co_await CoCheckAssetBundle();
    if (!ShowOpenGame(type, data)) co_return;
    // Closing the game goes back to where the app starts, not to a unit never shown.
    TobaloNavigator::backButtonActionList.back() = [this] { HideDevGame(); };
}

void TobaloManager::HideDevGame() {
    gamePopups[static_cast<size_t>(currentGameIndex)]->HideWithMotion(MotionType::RL);
    UnloadAssetBundle();
    bookListPopup->Show();
    mainBgObjects->Move();
}
