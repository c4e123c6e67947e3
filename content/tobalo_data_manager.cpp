/*
 * Turns a record name into a resource path, fetches its text and parses it into a typed record.
 * The public loads differ only in record type, name and log wording: they all end in the Load
 * template, the word games by way of LoadWordGame. A loader function supplies the text, so the
 * same path serves built-in resources and texts handed in by tests.
 */
#include "content/tobalo_data_manager.h"

#include <fmt/format.h>

#include "app/ebook_utils.h"
#include "content/course_record_parser.h"
#include "engine/core/logger.h"
#include "engine/storage/text_resources.h"

using engine::Logger;
using namespace WordGameData;

TobaloDataManager::TobaloDataManager() : TobaloDataManager(&engine::TextResources::Load) {}

TobaloDataManager::TobaloDataManager(TextLoader loadText_) : loadText(std::move(loadText_)) {}

// Assigning `{}` gives each empty record its default values again; these are what the loads copy
// out for a missing text.
void TobaloDataManager::Initialize(TobaloAssetManager* assetManager_) {
    assetManager = assetManager_;
    noneBookData = {};
    noneFlashCardData = {};
    noneWordGame01Data = {};
    noneWordGame02Data = {};
    noneWordGame03Data = {};
    noneWordGame04Data = {};
    noneWordGame05Data = {};
    noneWordGame06Data = {};
    noneWordGame07Data = {};
}

std::string TobaloDataManager::GetDataPath(std::string_view name) const {
    return fmt::format("data/{0}", name);
}

// `Record` is deduced from `none`, so the empty record passed in also selects the type to parse.
// There are three outcomes: no text gives a copy of `none`, unreadable text gives an empty
// optional, and readable text gives the record even if some fields were wrong.
template <class Record>
std::optional<Record> TobaloDataManager::Load(std::string_view name, std::string_view operation,
                                              std::string_view missingTrace, const Record& none) {
    // Stored before the text is fetched, so DataPath() names the record even when the load fails.
    dataPath = GetDataPath(name);
    // Calling an empty std::function would throw; a manager without a loader treats every record
    // as missing instead.
    const auto text = loadText ? loadText(dataPath) : std::nullopt;
    if (!text) {
        // An ordinary log line, not an error: a missing record is an expected case.
        Logger::Log(fmt::format("TobaloDataManager.{} >> {}", operation, missingTrace));
        return none;
    }
    std::string error;
    std::vector<std::string> wrongFields;
    auto record = ParseCourseRecord<Record>(*text, error, wrongFields);
    if (!record)
        Logger::Error(fmt::format("TobaloDataManager.{} >> {} is broken: {}", operation, dataPath, error));
    // Wrong fields are reported one by one but do not reject the record.
    for (const std::string& field : wrongFields)
        Logger::Error(
            fmt::format("TobaloDataManager.{} >> {}: {}; it takes its default", operation, dataPath, field));
    return record;
}

// `game` only shapes the log texts: 1 is padded to "LoadWordGame01Data" and "word game01 data is
// missing." The formatted strings are temporaries that last until Load returns, so Load may take
// them as views.
template <class Record>
std::optional<Record> TobaloDataManager::LoadWordGame(std::string_view name, int game, const Record& none) {
    return Load(name, fmt::format("LoadWordGame{:02}Data", game),
                fmt::format("word game{:02} data is missing.", game), none);
}

// The name comes from the book type here, while the other loads get theirs from the caller.
std::optional<BookData> TobaloDataManager::LoadBookData(BookType book) {
    return Load(EbookUtils::GetBookData(book), "LoadBookData", "book data is missing.", noneBookData);
}

std::optional<FlashCardData> TobaloDataManager::LoadFlashCardData(std::string_view name) {
    return Load(name, "LoadFlashCardData", "flashcard data is missing.", noneFlashCardData);
}

// In this and the following loads the number must agree with the record type, or the log would
// name the wrong game.
std::optional<WordGame01Data> TobaloDataManager::LoadWordGame01Data(std::string_view name) {
    return LoadWordGame(name, 1, noneWordGame01Data);
}

std::optional<WordGame02Data> TobaloDataManager::LoadWordGame02Data(std::string_view name) {
    return LoadWordGame(name, 2, noneWordGame02Data);
}

std::optional<WordGame03Data> TobaloDataManager::LoadWordGame03Data(std::string_view name) {
    return LoadWordGame(name, 3, noneWordGame03Data);
}

std::optional<WordGame04Data> TobaloDataManager::LoadWordGame04Data(std::string_view name) {
    return LoadWordGame(name, 4, noneWordGame04Data);
}

std::optional<WordGame05Data> TobaloDataManager::LoadWordGame05Data(std::string_view name) {
    return LoadWordGame(name, 5, noneWordGame05Data);
}

std::optional<WordGame06Data> TobaloDataManager::LoadWordGame06Data(std::string_view name) {
    return LoadWordGame(name, 6, noneWordGame06Data);
}

std::optional<WordGame07Data> TobaloDataManager::LoadWordGame07Data(std::string_view name) {
    return LoadWordGame(name, 7, noneWordGame07Data);
}
