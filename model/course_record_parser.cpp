/*
 * Reads course records from JSON text by descending from the root object through Read,
 * ReadOrDefault and the ReadValue overloads, with one ReadFields specialisation per record type
 * naming its keys. A type mismatch is thrown as FormatError and caught by the nearest
 * ReadOrDefault, so it costs one field and one line in wrongFields, not the record. Text that is
 * not a JSON object ends the read before any field is touched. The path grows on the way down and
 * the list of wrong fields is shared by all levels.
 */
#include "model/course_record_parser.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "model/book_data.h"
#include "model/flash_card_data.h"
#include "model/word_game_data.h"

using nlohmann::json;

namespace {

// A value of the wrong type: the problem; where it is, the key path built on the way out.
struct FormatError {
    std::string problem;
    std::string path = {};
};

// "data" + "[2]" is "data[2]"; "data[2]" + "unit" is "data[2].unit"; "" + "unit" is "unit".
std::string JoinPath(std::string_view outer, std::string_view inner) {
    // The test for an empty inner part has to come before inner[0].
    const bool dotted = !outer.empty() && !inner.empty() && inner[0] != '[';
    return fmt::format("{}{}{}", outer, dotted ? "." : "", inner);
}

// One object of the record being read, and where it lies: a field of the wrong type is noted
// with its path and left at its default, and the rest of the record is read on.
struct Fields {
    // Only Read looks into this. While a key's value or an array element is being read it still
    // refers to the enclosing object or array; the record overload of ReadValue then puts the
    // value itself here. It is a reference, so the parsed document must outlive every Fields.
    const json& object;
    std::string path;
    std::vector<std::string>& wrongFields;
};

// Record types are specialised below; one template lets a record's fields read nested records.

template <class Record>
void ReadFields(const Fields& o, Record& record);

void ReadValue(const json& value, const Fields&, std::string& out) {
    if (!value.is_string()) throw FormatError{"must be a text"};
    out = value.get<std::string>();
}

void ReadValue(const json& value, const Fields&, uint32_t& out) {
    // The parser stores whole numbers from 0 up as unsigned, so -1, 1.0 and "1" are all refused.
    // The type test comes first because get on a non-number would throw the library's own
    // exception, which ReadOrDefault does not catch.
    if (!value.is_number_unsigned() || value.get<uint64_t>() > std::numeric_limits<uint32_t>::max()) {
        throw FormatError{"must be a whole number from 0 to 4294967295"};
    }
    out = value.get<uint32_t>();
}

void ReadValue(const json& value, const Fields&, int32_t& out) {
    // The last condition is for values above the int64 range: 18446744073709551615 converts to -1
    // as int64 and would pass both range tests.
    const bool fits =
        value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
        value.get<int64_t>() <= std::numeric_limits<int32_t>::max() &&
        !(value.is_number_unsigned() && value.get<uint64_t>() > std::numeric_limits<int32_t>::max());
    if (!fits) throw FormatError{"must be a whole number from -2147483648 to 2147483647"};
    out = value.get<int32_t>();
}

template <class Record>
void ReadValue(const json& value, const Fields& at, Record& out) {
    if (!value.is_object()) throw FormatError{"must be an object"};
    // Replaces the enclosing container with this object, so that the record's keys are looked up
    // in the right place; path and list stay the same.
    ReadFields(Fields{value, at.path, at.wrongFields}, out);
}

// A value of the wrong type leaves `out` at its default and is noted with its path.
template <class Field>
void ReadOrDefault(const json& value, const Fields& at, Field& out);

template <class Element>
void ReadValue(const json& value, const Fields& at, std::vector<Element>& out) {
    if (!value.is_array()) throw FormatError{"must be an array"};
    // Sized before reading, so a wrong element keeps its place and later ones do not move up: in a
    // book's setting, entry i must stay unit i + 1. Unlike a null key, a null element counts as a
    // wrong type and is noted.
    out.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // One wrong element takes its default; its neighbours stay.
        ReadOrDefault(value[i], Fields{value, JoinPath(at.path, fmt::format("[{}]", i)), at.wrongFields},
                      out[i]);
    }
}

template <class Element>
void ReadValue(const json& value, const Fields& at, std::optional<std::vector<Element>>& out) {
    // Keeps absent and empty apart: a missing or null key leaves the optional without a value,
    // while [] gives an empty vector.
    ReadValue(value, at, out.emplace());
}

template <class Field>
void ReadOrDefault(const json& value, const Fields& at, Field& out) {
    try {
        ReadValue(value, at, out);
    } catch (const FormatError& e) {
        // Needed for an optional list, which emplace has already filled by the time a non-array is
        // refused. Field{} is the empty value of the type, not an initialiser that the record
        // gives its member.
        out = Field{};
        at.wrongFields.push_back(fmt::format("{} {}", at.path, e.problem));
    }
}

// Reads one key's value; an absent or null key leaves the field as it is, one of the wrong type
// leaves it at its default.
template <class Field>
void Read(const Fields& o, const char* key, Field& field) {
    // find needs a JSON object here, which ParseRecordObject ensures for the root and the record
    // overload of ReadValue for nested records.
    const auto found = o.object.find(key);
    if (found == o.object.end() || found->is_null()) return;
    ReadOrDefault(*found, Fields{o.object, JoinPath(o.path, key), o.wrongFields}, field);
}

// A specialisation must be declared before the code that uses it, so each element record stands
// above the record that lists it. A member without a Read line keeps its initial value, and
// nothing is noted.
template <>
void ReadFields(const Fields& o, BookSetting& r) {
    Read(o, "unit", r.unit);
    Read(o, "flashcard", r.flashcard);
    Read(o, "sentencebuilder", r.sentencebuilder);
    Read(o, "game", r.game);
    Read(o, "gametype", r.gametype);
    Read(o, "themeImage", r.themeImage);
}

template <>
void ReadFields(const Fields& o, BookData& r) {
    // A record without this key still parses, leaving the name empty and noting nothing, so a
    // caller has to test for the empty name itself.
    Read(o, "book", r.book);
    Read(o, "setting", r.setting);
}

template <>
void ReadFields(const Fields& o, FlashCardWordData& r) {
    Read(o, "word", r.word);
    Read(o, "keyword", r.keyword);
    Read(o, "image", r.image);
    Read(o, "sound", r.sound);
}

template <>
void ReadFields(const Fields& o, FlashCardData& r) {
    Read(o, "book", r.book);
    Read(o, "unit", r.unit);
    Read(o, "type", r.type);
    Read(o, "data", r.data);
}

// Every word game record opens with the same four keys and closes with its steps.
template <class Record>
void ReadGameHeader(const Fields& o, Record& r) {
    Read(o, "book", r.book);
    Read(o, "unit", r.unit);
    Read(o, "type", r.type);
    Read(o, "game", r.game);
    // The element type of r.data selects the step specialisation, which lets one helper serve
    // games whose steps have different keys.
    Read(o, "data", r.data);
}

}  // namespace

namespace {

// This is the same unnamed namespace reopened, so these specialise the ReadFields declared above.
template <>
void ReadFields(const Fields& o, WordGameData::WordGame01StepData& r) {
    Read(o, "word", r.word);
    Read(o, "keyword", r.keyword);
    Read(o, "blank", r.blank);
    Read(o, "image", r.image);
    Read(o, "sound", r.sound);
}

template <>
void ReadFields(const Fields& o, WordGameData::WordGame01Data& r) {
    ReadGameHeader(o, r);
}

template <>
void ReadFields(const Fields& o, WordGameData::WordGame02StepData& r) {
    Read(o, "word", r.word);
    Read(o, "sentence", r.sentence);
    Read(o, "image", r.image);
    Read(o, "sound", r.sound);
    Read(o, "hint", r.hint);
}

template <>
void ReadFields(const Fields& o, WordGameData::WordGame02Data& r) {
    ReadGameHeader(o, r);
    // Keys are found by name, so their order in the JSON is free; the order of the calls decides
    // only the order of the lines in wrongFields.
    Read(o, "level", r.level);
}

template <>
void ReadFields(const Fields& o, WordGameData::WordGame04PresetData& r) {
    Read(o, "preset", r.preset);
}

template <>
void ReadFields(const Fields& o, WordGameData::WordGame04StepData& r) {
    Read(o, "word", r.word);
    Read(o, "keyword", r.keyword);
    Read(o, "sentence", r.sentence);
    Read(o, "image", r.image);
    Read(o, "sound", r.sound);
    Read(o, "hint", r.hint);
    Read(o, "crossword", r.crossword);
}

template <>
void ReadFields(const Fields& o, WordGameData::WordGame04Data& r) {
    ReadGameHeader(o, r);
}

template <>
void ReadFields(const Fields& o, WordGameData::WordGame06StepData& r) {
    Read(o, "word", r.word);
    Read(o, "image", r.image);
    Read(o, "sound", r.sound);
}

template <>
void ReadFields(const Fields& o, WordGameData::WordGame06Data& r) {
    ReadGameHeader(o, r);
    Read(o, "level", r.level);
    Read(o, "pair", r.pair);
}

template <>
void ReadFields(const Fields& o, WordGameData::WordGame07StepData& r) {
    Read(o, "sentence", r.sentence);
    Read(o, "hintsize", r.hintsize);
    Read(o, "image", r.image);
    Read(o, "sounds", r.sounds);
}

template <>
void ReadFields(const Fields& o, WordGameData::WordGame07Data& r) {
    ReadGameHeader(o, r);
}

// The record's JSON object, or nothing with why in `error`.
std::optional<json> ParseRecordObject(std::string_view text, std::string& error) {
    // With exceptions off, malformed text, including empty text, comes back as a discarded value
    // instead of throwing.
    json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        error = "the text is not valid JSON";
        return std::nullopt;
    }
    // A discarded value is not an object either, so testing this second keeps the two reasons
    // apart.
    if (!document.is_object()) {
        error = "the record must be an object";
        return std::nullopt;
    }
    return document;
}

}  // namespace

// Parses the whole text but looks at no field, so a record full of wrong types still passes.
bool IsCourseRecordText(std::string_view text, std::string& error) {
    return ParseRecordObject(text, error).has_value();
}

template <class Record>
std::optional<Record> ParseCourseRecord(std::string_view text, std::string& error,
                                        std::vector<std::string>& wrongFields) {
    // Must stay alive until ReadFields returns, since Fields refers into it; the record itself
    // receives copies. On success `error` is not written, and wrongFields is added to without
    // being cleared, so a reused list keeps its old lines.
    const std::optional<json> document = ParseRecordObject(text, error);
    if (!document) return std::nullopt;
    Record record;
    ReadFields(Fields{*document, "", wrongFields}, record);
    return record;
}

// The template's body is visible only in this file, so a type not instantiated here fails to link.
// A new record type needs its ReadFields specialisation above and a line here.
template std::optional<BookData> ParseCourseRecord(std::string_view, std::string&, std::vector<std::string>&);
template std::optional<FlashCardData> ParseCourseRecord(std::string_view, std::string&,
                                                        std::vector<std::string>&);
template std::optional<WordGameData::WordGame01Data> ParseCourseRecord(std::string_view, std::string&,
                                                                       std::vector<std::string>&);
template std::optional<WordGameData::WordGame02Data> ParseCourseRecord(std::string_view, std::string&,
                                                                       std::vector<std::string>&);
template std::optional<WordGameData::WordGame04Data> ParseCourseRecord(std::string_view, std::string&,
                                                                       std::vector<std::string>&);
template std::optional<WordGameData::WordGame06Data> ParseCourseRecord(std::string_view, std::string&,
                                                                       std::vector<std::string>&);
template std::optional<WordGameData::WordGame07Data> ParseCourseRecord(std::string_view, std::string&,
                                                                       std::vector<std::string>&);
