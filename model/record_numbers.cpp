/*
 * Reads whole numbers out of record texts. ReadHint relies on ReadInts, which cuts the text at
 * commas and gives each piece to ReadInt, so trimming and number rules are the same everywhere.
 */
#include "model/record_numbers.h"

#include "engine/core/whole_number.h"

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
    return engine::ParseWholeNumber<int>(Trimmed(text));
}

std::optional<std::vector<int>> ReadInts(std::string_view text, size_t count) {
    std::vector<int> values;
    values.reserve(count);
    while (true) {
        const size_t comma = text.find(',');
        // Without a comma, substr(0, npos) takes the whole rest as the last number.
        const auto value = ReadInt(text.substr(0, comma));
        if (!value) return std::nullopt;
        values.push_back(*value);
        // Leaving here comes before the cut: npos + 1 wraps to 0, which would remove nothing and
        // repeat forever.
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
