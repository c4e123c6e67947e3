// The road the app benchmarks walk, as automation commands: from the book list into one unit's
// contents of book L1 and back by the back key, one step at a time so that each can be measured.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct WalkStep {
    std::string label;
    std::string commands;
};

inline constexpr int kUnitsOfL1 = 10;

// Each step ends on its screen at rest; `unitIndex` is zero-based.
std::vector<WalkStep> WalkIntoUnit(int unitIndex);
// From a unit's contents back to the book list.
std::vector<WalkStep> WalkBackToBookList();

}  // namespace bench
