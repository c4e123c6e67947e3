// The base of a word game screen: opened with the unit's record of its game, the book's pictures
// and the sound manager.
#pragma once

#include <string_view>

#include "model/enums.h"
#include "model/tobalo_data_manager.h"
#include "shell/ui_popup.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

class EbookSprites;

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

protected:
    bool recordReadable = false;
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
