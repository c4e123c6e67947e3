// The base of a word game screen: opened with the unit's record of its game, the book's pictures
// and the sound manager.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/enums.h"
#include "model/tobalo_data_manager.h"
#include "shell/ui_popup.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

class EbookSprites;
class ProgressStepComponent;
class TobaloProgressManager;
struct WordGameFrame;

// What the controller opens a game with.
struct WordGameOpening {
    TobaloDataManager& dataManager;
    GameType gameType;
    std::string_view recordName;
    EbookSprites* pictures = nullptr;
    TobaloSoundManager* sounds = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Canvas* mainCanvas = nullptr;
    BookType book = BookType::L1;
};

class WordGameScreen : public UIPopup {
public:
    // Takes the record (the empty record when its file is missing) and what the game plays with;
    // a game that needs more (the camera, the canvas, the book) takes it here too.
    virtual void Open(const WordGameOpening& opening) = 0;
    // Whether the last Open could read its record. A record that is not valid JSON leaves the
    // game's data as it was, and the controller opens nothing.
    bool IsRecordReadable() const { return recordReadable; }
    // A sound of the game or of its frame's buttons (nothing without a sound manager).
    void PlayEffectSound(std::string_view sound);
    // The game's music from its start at `volume`, and its stop (nothing without a sound manager).
    void PlayMusic(std::string_view music, float volume);
    void StopMusic(std::string_view music);
    // A built-in spoken clip (the start panel's instruction) on the words' voice, and its stop.
    void PlayVoice(std::string_view clip);
    void StopVoice();

    // Where this opening's results go: the unit (from 1) of `book` it plays, kept by `manager`
    // (none: nothing is kept, as on a screen opened only to look at it).
    void ReportResultsTo(TobaloProgressManager* manager, BookType book, int unit);
    // The frame's judgements and end reach the results from here (the frame's layout calls it).
    void ListenTo(const WordGameFrame& frame);

protected:
    // The word (or sentence) the child is answering now; "" when none. Each game says which.
    virtual std::string AskedWord() const { return {}; }

    bool recordReadable = false;

private:
    void OnJudged(bool isCorrect);
    void OnGameEnd(bool cleared);

    TobaloProgressManager* progress = nullptr;
    BookType resultBook = BookType::L1;
    int resultUnit = 0;
    const ProgressStepComponent* steps = nullptr;
    std::vector<std::string> answeredWords;  // this game's words answered once already
};

template <class Record>
class WordGameScreenOf : public WordGameScreen {
public:
    void Open(const WordGameOpening& opening) override {
        auto record = opening.dataManager.LoadWordGameData<Record>(opening.gameType, opening.recordName);
        recordReadable = record.has_value();
        if (!recordReadable) return;
        SetData(*record, opening.pictures);
        SetSoundManager(opening.sounds);
    }
    void SetData(const Record& record, EbookSprites* sprites) {
        data = record;
        exampleSprites = sprites;
    }
    const Record& Data() const { return data; }
    EbookSprites* Sprites() const { return exampleSprites; }

private:
    Record data;
    EbookSprites* exampleSprites = nullptr;
};
