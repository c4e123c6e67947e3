#include "games/word_game_table.h"

#include <algorithm>

#include "games/cards/game06_main_layout.h"
#include "games/driving/game08_main_layout.h"
#include "games/escalator/game03_main_layout.h"
#include "games/grid/game04_main_layout.h"
#include "games/grid/game05_main_layout.h"
#include "games/letters/game01_main_layout.h"
#include "games/mole/game02_main_layout.h"
#include "games/pond/game07_main_layout.h"

namespace {

using Row = WordGameTableRow;

// In GameType order, which is also the order of the screens on the canvas.
constexpr Row kRows[] = {
    {GameType::GAME01, "GAME01", &Row::Build<Game01MainLayout>},
    // The records' GAME02 is the driving game.
    {GameType::GAME02, "GAME02", &Row::Build<Game08MainLayout>},
    {GameType::GAME03, "GAME03", &Row::Build<Game03MainLayout>},
    {GameType::GAME04, "GAME04", &Row::Build<Game04MainLayout>},
    {GameType::GAME05, "GAME05", &Row::Build<Game05MainLayout>},
    {GameType::GAME06, "GAME06", &Row::Build<Game06MainLayout>},
    {GameType::GAME07, "GAME07", &Row::Build<Game07MainLayout>},
    // The mole game takes the unit's GAME02 record; only its developer screen opens it.
    {std::nullopt, "MOLE", &Row::Build<Game02MainLayout>, GameType::GAME02},
};

}  // namespace

std::span<const WordGameTableRow> WordGameTable() {
    return kRows;
}

const WordGameTableRow* FindDevGame(std::string_view name) {
    auto row = std::ranges::find(kRows, name, &Row::devGameName);
    return row == std::end(kRows) ? nullptr : &*row;
}

std::string CheckDevGameName(std::string_view name) {
    if (std::ranges::find(kRows, name, &Row::devGameName) != std::end(kRows)) return {};
    // "GAME01..GAME07 or MOLE": the records' games as a range, then the developer-only screens.
    std::string_view first, last;
    for (const Row& row : kRows) {
        if (row.gameType) {
            if (first.empty()) first = row.devGameName;
            last = row.devGameName;
        }
    }
    std::string expected = std::string(first) + ".." + std::string(last);
    for (const Row& row : kRows) {
        if (!row.gameType) expected += " or " + std::string(row.devGameName);
    }
    return "bad value for --dev-game: '" + std::string(name) + "' (expected " + expected + ")";
}
