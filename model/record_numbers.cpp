#include "model/record_numbers.h"

#include <charconv>

namespace RecordNumbers {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<int> ReadInt(std::string_view text) {
    text = Trimmed(text);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<std::vector<int>> ReadInts(std::string_view text, size_t count) {
    std::vector<int> values;
    values.reserve(count);
    while (true) {
        const size_t comma = text.find(',');
        const auto value = ReadInt(text.substr(0, comma));
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

std::optional<Hint> ReadHint(std::string_view text) {
    const auto values = ReadInts(text, 3);
    if (!values) return std::nullopt;
    return Hint{(*values)[0], (*values)[1], (*values)[2]};
}

}  // namespace RecordNumbers
