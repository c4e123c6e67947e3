// `<color #RRGGBB>...</color>` markup (also `<color=#RRGGBB>` and 8-digit colours with alpha).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A coloured byte range [begin, end) of the plain text; runs never overlap (inner tags win).
struct ColorRun {
    size_t begin = 0;
    size_t end = 0;
    Color color;
    bool operator==(const ColorRun&) const = default;
};

struct RichText {
    std::string plain;  // the text with the tags removed
    std::vector<ColorRun> runs;
};

// Malformed tags stay in the text as typed; a `</color>` with nothing open is dropped; an
// unclosed run lasts to the end.
RichText ParseRichText(std::string_view markup);

}  // namespace engine
