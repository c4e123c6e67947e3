// A whole decimal number that is the whole text: "12" is 12; "", "12px", " 12" and "1.5" are none.
// Callers that allow spaces around it trim them first.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace engine {

template <typename T>
std::optional<T> ParseWholeNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace engine
