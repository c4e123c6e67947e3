/*
 * Produces letter boards that hide a word and, separately, tests whether a given board hides one.
 * MakeBoards drives one CrosswordGrid from one seeded generator, so each board continues the
 * random sequence where the previous one stopped. BoardHidesWord shares no state with it: it
 * splits the rows into cells and runs a backtracking search, which also works on boards read back
 * from a record.
 */
#include "course/tool/boards.h"

#include <fmt/format.h>

#include <functional>

#include "engine/core/random.h"
#include "model/crossword_preset.h"
#include "tools/crossword_grid.h"

namespace course {

namespace {

constexpr int kPlacementTries = 40;

}  // namespace

std::optional<std::vector<std::vector<std::string>>> MakeBoards(const std::string& keyword, int size,
                                                                int count, unsigned seed) {
    engine::Random random(seed);
    CrosswordGrid grid(random);
    std::vector<std::vector<std::string>> boards;
    while (static_cast<int>(boards.size()) < count) {
        std::string rowText = std::to_string(size), colText = rowText;
        grid.ResetCrossword();
        if (!grid.MakeCorssword(rowText, colText)) return std::nullopt;
        bool placed = false;
        // A random path can fail for a word that does fit, so placement is retried from a reset
        // grid. When every try fails, the whole call gives nothing and drops the boards already
        // made.
        for (int t = 0; t < kPlacementTries && !placed; ++t) {
            grid.ResetCrossword();
            placed = grid.RandomCorssword(keyword);
        }
        if (!placed) return std::nullopt;
        grid.FillCorssword();
        boards.push_back(grid.PresetRows());
    }
    return boards;
}

bool BoardHidesWord(const std::vector<std::string>& rows, const std::string& keyword, std::string* why) {
    const int n = static_cast<int>(rows.size());
    const std::vector<std::string> cells = CrosswordPreset::BoardCells(rows);
    if (cells.empty() && n > 0) {
        *why = fmt::format("a row has fewer than {} cells", n);
        return false;
    }
    std::vector<bool> used(cells.size(), false);
    // Depth-first search over edge neighbours, consuming the keyword cell text by cell text.
    std::function<bool(int, size_t)> walk = [&](int at, size_t pos) {
        const std::string& cell = cells[static_cast<size_t>(at)];
        if (cell.empty() || keyword.compare(pos, cell.size(), cell) != 0) return false;
        pos += cell.size();
        if (pos == keyword.size()) return true;
        used[static_cast<size_t>(at)] = true;
        for (int to : CrosswordPreset::Neighbours(at, n, n * n)) {
            if (!used[static_cast<size_t>(to)] && walk(to, pos)) return true;
        }
        // Freed on the way back, so a path from another direction may still use this cell.
        used[static_cast<size_t>(at)] = false;
        return false;
    };
    for (int at = 0; at < n * n; ++at)
        if (walk(at, 0)) return true;
    *why = fmt::format("the board does not hide \"{}\"", keyword);
    return false;
}

}  // namespace course
