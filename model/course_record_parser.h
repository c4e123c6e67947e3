// Turns the JSON text of a course record into its record type. A listed key that is absent (or
// null) leaves its field empty; keys not listed are ignored; a value of the wrong type leaves its
// field (or array element) at its default and is noted, and the rest of the record is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Defined for BookData, FlashCardData and every WordGameData record type. Text that is not a JSON
// object gives nothing and puts the reason into `error`; each value of the wrong type adds one
// line to `wrongFields`: its key path and what it must be ("setting[0].unit must be a text").
template <class Record>
std::optional<Record> ParseCourseRecord(std::string_view json, std::string& error,
                                        std::vector<std::string>& wrongFields);

// Whether the text is a JSON object, which every record is whatever its type; else why in `error`.
bool IsCourseRecordText(std::string_view text, std::string& error);
