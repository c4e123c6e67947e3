/*
 * Loads course records by name. LoadRecordText builds the path, fetches the text and repairs its
 * encoding; the Load template in the header then parses it and reports faults through the Trace
 * functions. Those read dataPath, which each load overwrites, so a fault must be traced before the
 * next load starts.
 */
#include "model/tobalo_data_manager.h"

#include <fmt/format.h>

#include "engine/core/logger.h"
#include "engine/render/utf8.h"
#include "engine/storage/text_resources.h"
#include "model/ebook_utils.h"

using engine::Logger;

TobaloDataManager::TobaloDataManager() : TobaloDataManager(&engine::TextResources::Load) {}

TobaloDataManager::TobaloDataManager(TextLoader loadText_) : loadText(std::move(loadText_)) {}

// The pointer is only stored here, so null is accepted.
void TobaloDataManager::Initialize(TobaloAssetManager* assetManager_) {
    assetManager = assetManager_;
    noneBookData = {};
    noneFlashCardData = {};
}

std::string TobaloDataManager::GetDataPath(std::string_view name) const {
    return fmt::format("data/{0}", name);
}

std::optional<std::string> TobaloDataManager::LoadRecordText(std::string_view name,
                                                             std::string_view operation,
                                                             std::string_view missingTrace) {
    // Set before the lookup, so DataPath names the last request even when nothing was found.
    dataPath = GetDataPath(name);
    // Calling an empty std::function would throw; an empty loader instead makes the record count
    // as missing.
    auto text = loadText ? loadText(dataPath) : std::nullopt;
    if (!text) {
        Logger::Log(fmt::format("TobaloDataManager.{} >> {}", operation, missingTrace));
        return text;
    }
    // Text that is not UTF-8 would stop the JSON reader and every later use of the record's texts.
    if (!engine::IsValidUtf8(*text)) {
        // Logged once per record, however many bytes are bad, and before the text is replaced.
        Logger::Error(
            fmt::format("TobaloDataManager.{} >> {} holds bytes that are not UTF-8; they read as U+FFFD",
                        operation, dataPath));
        text = engine::ReplaceInvalidUtf8(*text);
    }
    return text;
}

void TobaloDataManager::TraceBroken(std::string_view operation, std::string_view error) const {
    Logger::Error(fmt::format("TobaloDataManager.{} >> {} is broken: {}", operation, dataPath, error));
}

void TobaloDataManager::TraceWrongField(std::string_view operation, std::string_view field) const {
    Logger::Error(
        fmt::format("TobaloDataManager.{} >> {}: {}; it takes its default", operation, dataPath, field));
}

std::string TobaloDataManager::WordGameOperation(GameType game) {
    // The enum counts from 0 and the names from 1: GAME07 is 6, which prints as
    // "LoadWordGame07Data".
    return fmt::format("LoadWordGame{:02}Data", static_cast<int>(game) + 1);
}

std::string TobaloDataManager::WordGameMissingTrace(GameType game) {
    return fmt::format("word game{:02} data is missing.", static_cast<int>(game) + 1);
}

std::optional<BookData> TobaloDataManager::LoadBookData(BookType book) {
    // The temporary name string lives until the end of this full expression, so the view passed to
    // Load stays valid throughout the call.
    return Load(EbookUtils::GetBookData(book), "LoadBookData", "book data is missing.", noneBookData);
}

std::optional<FlashCardData> TobaloDataManager::LoadFlashCardData(std::string_view name) {
    return Load(name, "LoadFlashCardData", "flashcard data is missing.", noneFlashCardData);
}

bool TobaloDataManager::IsWordGameDataReadable(GameType game, std::string_view name) {
    const std::string operation = WordGameOperation(game);
    const std::optional<std::string> text = LoadRecordText(name, operation, WordGameMissingTrace(game));
    std::string error;
    // A missing text has already been traced and counts as readable. Otherwise the check fills
    // error for the trace below.
    if (!text || IsCourseRecordText(*text, error)) return true;
    TraceBroken(operation, error);
    return false;
}
