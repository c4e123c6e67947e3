// The developer screens: one game opened straight from the command line.
#include <fmt/format.h>

#include "app/shell/main_bg_objects.h"
#include "app/shell/tobalo_navigator.h"
#include "app/shell/ui_popup.h"
#include "app/tobalo_manager.h"
#include "engine/core/logger.h"
#include "games/frame/word_game_screen.h"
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
    if (setting.game.empty())
        return fmt::format("book {} unit {} names no word game record", Name(book), unit);
    currentUnitIndex = static_cast<int>(index);
    SetCurrentBookWordAudioClips();
    bookListPopup->Hide();
    mainBgObjects->Stop();
    StartRoutine(CoOpenDevGame(std::string(devGame), *type, setting.game));
    return {};
}

engine::Routine TobaloManager::CoOpenDevGame(std::string devGame, GameType type, std::string data) {
    co_await CoCheckAssetBundle();
    bool opened = false;
    if (devGame == kMole) {
        for (const auto& [name, screen] : devGamePopups) {
            if (name == devGame) opened = OpenGameScreen(screen, type, data);
        }
    } else {
        opened = ShowOpenGame(type, data);
    }
    if (!opened) co_return;
    // Closing the game goes back to where the app starts, not to a unit never shown.
    TobaloNavigator::backButtonActionList.back() = [this] { HideDevGame(); };
}

void TobaloManager::HideDevGame() {
    if (currentGameScreen) currentGameScreen->HideWithMotion(MotionType::RL);
    UnloadAssetBundle();
    bookListPopup->Show();
    mainBgObjects->Move();
}
