/*
 * Turns colour markup into plain text and a list of coloured byte ranges in one pass from left to
 * right. Open colours are kept on a stack, and the current run is closed at each recognised tag
 * before the stack changes. That order gives each run the colour in force while its text was
 * added, and keeps the runs sorted and apart.
 */
#include "engine/render/rich_text.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

constexpr std::string_view kClose = "</color>";

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts opaque, so six digits leave it at 255 and eight overwrite it.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const char* first = hex.data() + i * 2;
        auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
        // The end check matters: for "1G" from_chars succeeds after one digit, and only the
        // pointer shows that the pair was not used up.
        if (error != std::errc() || end != first + 2) return std::nullopt;
    }
    return Color::FromRGBA8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// `<color #RRGGBB>` or `<color=#RRGGBB>` at the start of `text`: its colour and length.
std::optional<std::pair<Color, size_t>> ParseOpenTag(std::string_view text) {
    constexpr std::string_view kOpen = "<color";
    // The two extra characters guarantee that both the separator and the place of the hash can be
    // read.
    if (!text.starts_with(kOpen) || text.size() < kOpen.size() + 2) return std::nullopt;
    const char separator = text[kOpen.size()];
    if (separator != ' ' && separator != '=') return std::nullopt;
    const size_t hash = kOpen.size() + 1;
    const size_t close = text.find('>', hash);
    if (text[hash] != '#' || close == std::string_view::npos) return std::nullopt;
    auto color = ParseHexColor(text.substr(hash + 1, close - hash - 1));
    if (!color) return std::nullopt;
    return std::pair{*color, close + 1};
}

}  // namespace

RichText ParseRichText(std::string_view markup) {
    RichText result;
    result.plain.reserve(markup.size());
    std::vector<Color> open;
    size_t runStart = 0;
    // Closes the current run at the present end of the plain text before the colour changes.
    auto closeRun = [&] {
        // Text outside any tag gets no run, and neither does an empty pair of tags.
        if (!open.empty() && result.plain.size() > runStart) {
            result.runs.push_back({runStart, result.plain.size(), open.back()});
        }
        runStart = result.plain.size();
    };
    for (size_t i = 0; i < markup.size();) {
        std::string_view rest = markup.substr(i);
        if (rest.starts_with(kClose)) {
            closeRun();
            if (!open.empty()) open.pop_back();
            i += kClose.size();
        } else if (auto tag = ParseOpenTag(rest)) {
            closeRun();
            open.push_back(tag->first);
            i += tag->second;
        } else {
            // Goes on by one byte, so a malformed tag is copied piece by piece and UTF-8 sequences
            // pass through unchanged.
            result.plain.push_back(markup[i++]);
        }
    }
    closeRun();
    return result;
}

}  // namespace engine
