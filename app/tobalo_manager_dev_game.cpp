// The developer screens: one game opened straight from the command line, as from its unit.
#include <fmt/format.h>

#include "app/tobalo_manager.h"
#include "engine/ui/canvas.h"
#include "games/frame/word_game_screen.h"
#include "games/word_game_table.h"
#include "menus/book_list_popup.h"
#include "shell/main_bg_objects.h"
#include "shell/tobalo_navigator.h"

std::string TobaloManager::OpenDevGame(std::string_view devGame, BookType book, int unit) {
    const WordGameTableRow* row = FindDevGame(devGame);
    const std::optional<GameType> wanted = row ? row->RecordGame() : std::nullopt;
    if (!wanted) return fmt::format("--dev-game {} names no game", devGame);
    if (!LoadCurrentBookData(book)) return fmt::format("book {} has no readable settings record", Name(book));
    const size_t index = static_cast<size_t>(unit - 1);
    if (index >= currentBookData.setting.size())
        return fmt::format("book {} has no unit {}", Name(book), unit);
    const auto& setting = currentBookData.setting[index];
    if (ParseGameType(setting.gametype) != wanted) {
        return fmt::format(
            "book {} unit {} has {} record, not {} (--dev-game {})", Name(book), unit,
            setting.gametype.empty() ? std::string("no word game") : fmt::format("a {}", setting.gametype),
            Name(*wanted), devGame);
    }
    if (setting.game.empty())
        return fmt::format("book {} unit {} names no word game record", Name(book), unit);
    // Refused as the unit's contents refuse it, before anything loads.
    if (!dataManager->IsWordGameDataReadable(*wanted, setting.game))
        return fmt::format("book {} unit {} has a word game record that cannot be read ({})", Name(book),
                           unit, dataManager->DataPath());
    WordGameScreen* screen = nullptr;
    if (row->gameType) {
        screen = gamePopups[static_cast<size_t>(*row->gameType)];
    } else {
        // A screen reached only from here is built now, under the navigator like the others.
        screen = row->build(mainCanvas);
        screen->SetSiblingIndex(navigator->SiblingIndex());
    }
    currentUnitIndex = static_cast<int>(index);
    SetCurrentBookWordAudioClips();
    // Nothing to tap under the game while its packages load: a book opened meanwhile would stay
    // shown, and on the navigator's stack, under the game.
    bookListPopup->Hide();
    // A screen that is not the unit's own game (the mole game) keeps no results for the unit.
    StartRoutine(CoOpenDevGame(screen, *wanted, setting.game, row->gameType.has_value()));
    return {};
}

engine::Routine TobaloManager::CoOpenDevGame(WordGameScreen* screen, GameType record, std::string data,
                                             bool keepsResults) {
    co_await CoCheckAssetBundle();
    screen->Open({*dataManager, record, data, GetCurrentBookSprites(), soundManager, mainCamera, mainCanvas,
                  currentBookType});
    screen->ReportResultsTo(keepsResults ? progressManager : nullptr, currentBookType, currentUnitIndex + 1);
    // Closing the game goes back to where the app starts, not to a unit never shown.
    TobaloNavigator::ShowPopup(screen, bookListPopup, MotionType::LR,
                               [this, screen] { HideDevGame(screen); });
    mainBgObjects->Stop();
    screen->Initialize();
}

void TobaloManager::HideDevGame(WordGameScreen* screen) {
    TobaloNavigator::ShowPopup(bookListPopup, screen, MotionType::RL);
    UnloadAssetBundle();
    mainBgObjects->Move();
}
