#include "course/tool/boards.h"

#include <fmt/format.h>

#include <functional>

#include "engine/core/random.h"
#include "tools/crossword_grid.h"

namespace course {

namespace {

constexpr int kPlacementTries = 40;

std::vector<std::string> SplitCells(const std::string& row) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t comma; (comma = row.find(',', start)) != std::string::npos; start = comma + 1)
        cells.push_back(row.substr(start, comma - start));
    cells.push_back(row.substr(start));
    return cells;
}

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
    std::vector<std::string> cells;
    for (const auto& row : rows) {
        auto rowCells = SplitCells(row);
        if (static_cast<int>(rowCells.size()) < n) {
            *why = fmt::format("row \"{}\" has fewer than {} cells", row, n);
            return false;
        }
        cells.insert(cells.end(), rowCells.begin(), rowCells.begin() + n);
    }
    std::vector<bool> used(cells.size(), false);
    // Depth-first search over edge neighbours, consuming the keyword cell text by cell text.
    std::function<bool(int, size_t)> walk = [&](int at, size_t pos) {
        const std::string& cell = cells[static_cast<size_t>(at)];
        if (cell.empty() || keyword.compare(pos, cell.size(), cell) != 0) return false;
        pos += cell.size();
        if (pos == keyword.size()) return true;
        used[static_cast<size_t>(at)] = true;
        const int r = at / n, c = at % n;
        const int next[4][2] = {{r, c - 1}, {r, c + 1}, {r - 1, c}, {r + 1, c}};
        for (const auto& rc : next) {
            if (rc[0] < 0 || rc[0] >= n || rc[1] < 0 || rc[1] >= n) continue;
            const int to = rc[0] * n + rc[1];
            if (!used[static_cast<size_t>(to)] && walk(to, pos)) return true;
        }
        used[static_cast<size_t>(at)] = false;
        return false;
    };
    for (int at = 0; at < n * n; ++at)
        if (walk(at, 0)) return true;
    *why = fmt::format("the board does not hide \"{}\"", keyword);
    return false;
}

}  // namespace course
