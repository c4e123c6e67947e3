// Turns the JSON text of a course record into its record type. A listed key that is absent (or
// null) leaves its field empty; keys not listed are ignored; anything else malformed fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Defined for BookData, FlashCardData and every WordGameData record type. On failure gives nothing
// and puts a readable reason (with the key's path) into `error`.
template <class Record>
std::optional<Record> ParseCourseRecord(std::string_view json, std::string& error);
