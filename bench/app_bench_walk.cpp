/*
 * Composes the automation text of the walk; nothing runs here. A step taps or presses back, waits
 * for the screen to settle and, except when turning a page, checks what is visible. Steps rely on
 * those before them: WalkIntoUnit starts from the book list, WalkBackToBookList from a unit's
 * contents.
 */
#include "bench/app_bench_walk.h"

#include <fmt/format.h>

namespace bench {
namespace {

// Longer than the screens' fades (0.3 s) and the unit strip's page slide (0.5 s), so each step
// ends at rest.
constexpr const char* kSettle = "wait 0.6\n";
constexpr int kUnitsPerPage = 5;

std::string TapThenExpect(const std::string& tap, const std::string& screen) {
    return fmt::format("tap {}\n{}expect {} visible\n", tap, kSettle, screen);
}

std::string BackThenExpect(const std::string& screen) {
    return fmt::format("key back\n{}expect {} visible\n", kSettle, screen);
}

}  // namespace

std::vector<WalkStep> WalkIntoUnit(int unitIndex) {
    std::vector<WalkStep> steps = {
        {"book list -> audio-or-units", TapThenExpect("BookListMenu0", "AudioSelectPopup")},
        {"audio-or-units -> units", TapThenExpect("AudioSelectPopup/contentsButton", "UnitSelectPopup")},
    };
    // The unit strip opens on its first page.
    for (int page = 0; page < unitIndex / kUnitsPerPage; ++page) {
        // Integer division gives the number of page turns: index 7 taps next once (7 / 5 = 1),
        // then UnitListMenu7 opens what the label calls unit 8. Indexes 0 to 4 need no turn.
        steps.push_back({"units: next page", fmt::format("tap UnitSelectPopup/rightButton\n{}", kSettle)});
    }
    steps.push_back({fmt::format("units -> contents of unit {}", unitIndex + 1),
                     TapThenExpect(fmt::format("UnitListMenu{}", unitIndex), "ContentsSelectPopup") +
                         fmt::format("expect TobaloNavigator/unitText text \"Unit {}\"\n", unitIndex + 1)});
    return steps;
}

std::vector<WalkStep> WalkBackToBookList() {
    return {
        {"contents -> units", BackThenExpect("UnitSelectPopup")},
        {"units -> audio-or-units", BackThenExpect("AudioSelectPopup")},
        {"audio-or-units -> book list", BackThenExpect("BookListPopup")},
    };
}

}  // namespace bench
