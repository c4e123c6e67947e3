/*
 * Reads the four level files into a Course and checks them on the way. LoadCourse parses each
 * file, ParseUnit reads a unit and ParseWord each of its words. All three add to one shared list
 * of errors and mostly carry on, so a single run can report faults from several files.
 */
#include "course/tool/course_source.h"

#include <fmt/format.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "course/tool/files.h"

namespace course {

namespace {

// The test course: every unit of the first book (its review unit too), two of each other book.
constexpr int kFixtureUnits = 2;

// Gives nothing only when the entry has the wrong shape. A word without letters is reported but
// still returned, so the checks after it go on.
std::optional<Word> ParseWord(const nlohmann::json& entry, const std::string& where,
                              std::vector<std::string>* errors) {
    if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string() ||
        !entry[2].is_string()) {
        errors->push_back(where + ": a word is [word, picture, sentence]");
        return std::nullopt;
    }
    Word w{entry[0], entry[1], entry[2], ""};
    w.item = ItemName(w.word);
    if (w.item.empty()) errors->push_back(where + ": word \"" + w.word + "\" has no letters");
    return w;
}

std::optional<Unit> ParseUnit(const nlohmann::json& u, const std::string& where,
                              std::vector<std::string>* errors) {
    Unit unit;
    unit.theme = u.value("theme", "");
    unit.picture = u.value("picture", "");
    unit.review = u.value("review", false);
    unit.level = u.value("level", "LOW");
    unit.pair = u.value("pair", 0);
    if (!unit.review) {
        unit.game = ParseGameType(u.value("game", ""));
        if (!unit.game) errors->push_back(where + ": \"game\" must be GAME01 .. GAME07");
    }
    // Compares item names and not the words as written: "Ice cream" and "ice-cream" both become
    // "ice_cream" and would share one picture and sound file.
    std::set<std::string> items;
    for (const auto& entry : u.value("words", nlohmann::json::array())) {
        auto w = ParseWord(entry, where, errors);
        if (!w) continue;
        if (!items.insert(w->item).second) errors->push_back(where + ": word \"" + w->word + "\" twice");
        unit.words.push_back(std::move(*w));
    }
    if (unit.theme.empty() || unit.words.empty())
        errors->push_back(where + ": a unit needs a theme and words");
    // Drawn by the app as text, at the size shown: an emoji, not a counting or drawn picture.
    if (unit.picture.empty() || unit.picture.find('*') != std::string::npos ||
        unit.picture.rfind("svg:", 0) == 0)
        errors->push_back(where + ": a unit needs its theme's picture, one emoji (\"picture\")");
    return unit;
}

}  // namespace

// "Yo-Yo!" gives "yo_yo": the hyphen becomes one "_", and the last "_" is cut off again. Leading
// signs add nothing, so a word of signs alone gives "", which ParseWord reports.
std::string ItemName(const std::string& word) {
    std::string name;
    for (unsigned char c : word) {
        if (std::isalnum(c))
            name += static_cast<char>(std::tolower(c));
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

std::optional<Course> LoadCourse(const std::string& dir, bool fixture, std::vector<std::string>* errors) {
    Course course;
    // The caller's list may already hold entries, so only its growth during this call counts as
    // failure.
    const size_t before = errors->size();
    for (BookType type : {BookType::L1, BookType::L2, BookType::L3, BookType::L4}) {
        const std::string path = fmt::format("{}/level{}.json", dir, static_cast<int>(type) + 1);
        auto text = ReadText(path);
        if (!text) {
            errors->push_back(path + ": cannot read");
            continue;
        }
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            errors->push_back(path + ": not valid JSON");
            continue;
        }
        Book book{type, {}};
        int number = 0;
        for (const auto& u : json.value("units", nlohmann::json::array())) {
            ++number;
            // The first book is kept whole; the others stop at unit 3, as 3 > 2. The number is the
            // unit's place in the file.
            if (fixture && type != BookType::L1 && number > kFixtureUnits) break;
            auto unit = ParseUnit(u, fmt::format("{} unit {}", path, number), errors);
            if (!unit) continue;
            unit->number = number;
            book.units.push_back(std::move(*unit));
        }
        course.books.push_back(std::move(book));
    }
    if (errors->size() != before) return std::nullopt;
    return course;
}

}  // namespace course
