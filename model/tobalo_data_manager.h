// Finds course records among the built-in text resources ("data/NAME") and reads them.
// A missing record gives the empty record (callers test its `book`); a broken one gives nothing.
// Bytes that are not UTF-8 are read as U+FFFD, with an error line naming the record.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/book_data.h"
#include "model/course_record_parser.h"
#include "model/enums.h"
#include "model/flash_card_data.h"
#include "model/word_game_data.h"

class TobaloAssetManager;

class TobaloDataManager {
public:
    // The record text at a resource path, or nothing when there is none.
    using TextLoader = std::function<std::optional<std::string>(std::string_view path)>;

    // Reads the built-in resources; tests hand in their own texts.
    TobaloDataManager();
    explicit TobaloDataManager(TextLoader loadText);

    // Keeps the reference and empties the empty records.
    void Initialize(TobaloAssetManager* assetManager);

    std::string GetDataPath(std::string_view name) const;
    // The resource path of the last load.
    const std::string& DataPath() const { return dataPath; }
    bool GetDataFileExists(std::string_view) const { return true; }

    // Every load gives the record by value; nothing (logged as an error) when its text is broken,
    // so the flow that asked stops.
    std::optional<BookData> LoadBookData(BookType book);
    std::optional<FlashCardData> LoadFlashCardData(std::string_view name);
    // The word game record of `game` (its type is the game's record type, WordGameData::WordGame02Data
    // for GAME02), traced as "LoadWordGame02Data".
    template <class Record>
    std::optional<Record> LoadWordGameData(GameType game, std::string_view name) {
        return Load(name, WordGameOperation(game), WordGameMissingTrace(game), Record{});
    }
    // Whether the game's screen could read the word game record `name` (a missing one reads as
    // the empty record); a broken one is logged as its load logs it.
    bool IsWordGameDataReadable(GameType game, std::string_view name);

private:
    template <class Record>
    std::optional<Record> Load(std::string_view name, std::string_view operation,
                               std::string_view missingTrace, const Record& none) {
        const std::optional<std::string> text = LoadRecordText(name, operation, missingTrace);
        if (!text) return none;
        std::string error;
        std::vector<std::string> wrongFields;
        auto record = ParseCourseRecord<Record>(*text, error, wrongFields);
        if (!record) TraceBroken(operation, error);
        for (const std::string& field : wrongFields) TraceWrongField(operation, field);
        return record;
    }
    // The record text at data/NAME (kept as the last load's path); nothing, traced, when missing.
    std::optional<std::string> LoadRecordText(std::string_view name, std::string_view operation,
                                              std::string_view missingTrace);
    void TraceBroken(std::string_view operation, std::string_view error) const;
    // One line per value of the wrong type, which took its default.
    void TraceWrongField(std::string_view operation, std::string_view field) const;
    static std::string WordGameOperation(GameType game);
    static std::string WordGameMissingTrace(GameType game);

    TextLoader loadText;
    TobaloAssetManager* assetManager = nullptr;
    BookData noneBookData;
    FlashCardData noneFlashCardData;
    std::string dataPath;
};
