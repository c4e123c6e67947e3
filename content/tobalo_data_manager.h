// Finds course records among the built-in text resources ("data/NAME") and reads them.
// A missing record gives the empty record (callers test its `book`); a broken one gives nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/enums.h"
#include "content/book_data.h"
#include "content/flash_card_data.h"
#include "content/word_game_data.h"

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
    std::optional<WordGameData::WordGame01Data> LoadWordGame01Data(std::string_view name);
    std::optional<WordGameData::WordGame02Data> LoadWordGame02Data(std::string_view name);
    std::optional<WordGameData::WordGame03Data> LoadWordGame03Data(std::string_view name);
    std::optional<WordGameData::WordGame04Data> LoadWordGame04Data(std::string_view name);
    std::optional<WordGameData::WordGame05Data> LoadWordGame05Data(std::string_view name);
    std::optional<WordGameData::WordGame06Data> LoadWordGame06Data(std::string_view name);
    std::optional<WordGameData::WordGame07Data> LoadWordGame07Data(std::string_view name);

private:
    template <class Record>
    std::optional<Record> Load(std::string_view name, std::string_view operation,
                               std::string_view missingTrace, const Record& none);
    template <class Record>
    std::optional<Record> LoadWordGame(std::string_view name, int game, const Record& none);

    TextLoader loadText;
    TobaloAssetManager* assetManager = nullptr;
    BookData noneBookData;
    FlashCardData noneFlashCardData;
    WordGameData::WordGame01Data noneWordGame01Data;
    WordGameData::WordGame02Data noneWordGame02Data;
    WordGameData::WordGame03Data noneWordGame03Data;
    WordGameData::WordGame04Data noneWordGame04Data;
    WordGameData::WordGame05Data noneWordGame05Data;
    WordGameData::WordGame06Data noneWordGame06Data;
    WordGameData::WordGame07Data noneWordGame07Data;
    std::string dataPath;
};
