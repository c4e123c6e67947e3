// The grown-ups' page, behind the grown-ups' question: for one book at a time, each unit's stars
// and whether its game was ever cleared, and the words the child most often got wrong first,
// each with its picture (from its unit's picture package, loaded one unit at a time and let go
// again); "Reset progress" (behind a second question) forgets every result.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/enums.h"
#include "shell/tobalo_progress_manager.h"
#include "shell/ui_popup.h"

class EbookSprites;
class TobaloAssetManager;
class TobaloDataManager;
class UnitStars;

class GrownUpsPopup : public UIPopup {
public:
    const char* ClassName() const override { return "GrownUpsPopup"; }

    static constexpr int BOOK_COUNT = 4;
    static constexpr int UNIT_COUNT = 10;
    static constexpr int HARDEST_WORDS = 5;
    static constexpr std::string_view NO_WRONG_WORDS = "No wrong answers yet.";

    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;
    // Asks the grown-ups' question, then runs the action (as the book list's).
    engine::Callback<engine::Callback<>> ON_ASK_GROWN_UP;
    TobaloProgressManager* progressManager = nullptr;
    // Where the words' pictures come from: the unit's flash card record names each word's
    // picture, its picture package holds it. None shows the words without pictures.
    TobaloAssetManager* assetManager = nullptr;
    TobaloDataManager* dataManager = nullptr;

    // One unit's cell on the page.
    struct UnitCell {
        engine::Image* bgImage = nullptr;
        UnitStars* unitStars = nullptr;
        engine::Image* clearedMark = nullptr;
        engine::Text* stateText = nullptr;  // "Not played" before any result
    };

    void Initialize() override;
    void ShowBook(BookType book);
    void OnClickResetProgress();
    BookType ShownBook() const { return shownBook; }

protected:
    // Shown again, it shows what is kept now.
    void OnEnable() override;
    // Left, it lets the pictures go.
    void OnDisable() override;

private:
    friend struct GrownUpsPopupLayout;

    std::array<engine::Button*, BOOK_COUNT> bookButtons{};
    std::array<UnitCell, UNIT_COUNT> unitCells{};
    engine::Routine CoShowWordPictures(BookType book, std::vector<TobaloProgressManager::WordResult> words);
    void HideWordPictures();

    std::array<engine::Text*, HARDEST_WORDS> hardWordTexts{};
    std::array<engine::Image*, HARDEST_WORDS> hardWordPictures{};
    EbookSprites* wordPictures = nullptr;  // one unit's pictures while they are looked up
    engine::RoutineHandle picturesRoutine;
    engine::Button* resetProgressButton = nullptr;
    BookType shownBook = BookType::L1;
};
