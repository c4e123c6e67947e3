/*
 * Shows one book's results to a grown-up: stars and cleared marks per unit, then the words most
 * often wrong first, with pictures. ShowBook is the centre of it: book buttons, showing the page
 * again and a reset all lead there. It writes the text at once and leaves the pictures to a
 * routine, which loads one unit's package at a time and is stopped when the book changes or the
 * page is left.
 */
#include "menus/grown_ups_popup.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/tobalo_asset_manager.h"
#include "menus/unit_stars.h"
#include "model/ebook_utils.h"
#include "model/sound_constants.h"
#include "model/tobalo_data_manager.h"
#include "shell/ebook_sprites.h"
#include "shell/tobalo_progress_manager.h"

namespace {
constexpr float kOtherBookOpacity = 0.45f;
}  // namespace

void GrownUpsPopup::Initialize() {
    for (size_t i = 0; i < bookButtons.size(); ++i) {
        // Old listeners go first, so that a second Initialize does not make one press act twice.
        bookButtons[i]->RemoveAllListeners();
        bookButtons[i]->AddListener([this, i] {
            ON_PLAY_EFFECT_SOUND(SoundConstants::NORMAL_CLCIK);
            // The button's place is the book's enum value, so both have to keep the same order.
            ShowBook(static_cast<BookType>(i));
        });
    }
    resetProgressButton->RemoveAllListeners();
    resetProgressButton->AddListener([this] { OnClickResetProgress(); });
}

void GrownUpsPopup::OnEnable() {
    if (!resetProgressButton) return;  // still being laid out
    ShowBook(shownBook);
}

void GrownUpsPopup::ShowBook(BookType book) {
    shownBook = book;
    for (size_t i = 0; i < bookButtons.size(); ++i) {
        bookButtons[i]->color.a = static_cast<BookType>(i) == book ? 1 : kOtherBookOpacity;
    }
    // Without a progress manager only the buttons' opacity changes.
    if (!progressManager) return;
    const engine::Color bookColor = EbookUtils::GetBookTypeColor(book);
    for (size_t i = 0; i < unitCells.size(); ++i) {
        // The progress manager counts units from 1, so cell 0 asks for unit 1.
        const int unit = static_cast<int>(i) + 1;
        UnitCell& cell = unitCells[i];
        cell.bgImage->color = bookColor;
        const bool played = progressManager->GetUnitResult(book, unit).has_value();
        // No stars value at all marks an unplayed unit, which keeps it apart from one played for
        // zero stars.
        cell.unitStars->SetStars(played ? std::optional(progressManager->GetUnitStars(book, unit))
                                        : std::nullopt);
        cell.clearedMark->SetActive(progressManager->IsUnitCleared(book, unit));
        cell.stateText->SetActive(!played);
    }
    const auto words = progressManager->HardestWords(book, HARDEST_WORDS);
    for (size_t i = 0; i < hardWordTexts.size(); ++i) {
        std::string line;
        if (i < words.size()) {
            const auto& word = words[i];
            // Reads like "cat  (Unit 3): wrong first 2 of 4". Rows beyond the list are blanked, so
            // nothing stays from the previous book.
            line = fmt::format("{}  (Unit {}): wrong first {} of {}", word.word, word.unit, word.wrong,
                               word.asked);
        } else if (i == 0) {
            line = std::string(NO_WRONG_WORDS);
        }
        hardWordTexts[i]->text = line;
    }
    // Stops the previous book's routine before a new one starts; otherwise its late pictures could
    // land beside this book's words.
    HideWordPictures();
    // The routine takes its own copy of the words, because it may still be loading after this
    // method has returned.
    picturesRoutine = StartRoutine(CoShowWordPictures(book, words));
}

void GrownUpsPopup::OnDisable() {
    if (!wordPictures) return;  // still being laid out
    HideWordPictures();
}

void GrownUpsPopup::HideWordPictures() {
    StopRoutine(picturesRoutine);
    picturesRoutine = {};
    for (engine::Image* picture : hardWordPictures) {
        picture->sprite = nullptr;
        picture->SetActive(false);
    }
    wordPictures->Clear();
}

engine::Routine GrownUpsPopup::CoShowWordPictures(BookType book,
                                                  std::vector<TobaloProgressManager::WordResult> words) {
    if (!assetManager || !dataManager || words.empty()) co_return;
    const std::optional<BookData> bookData = dataManager->LoadBookData(book);
    if (!bookData) co_return;
    std::vector<int> units;
    for (const auto& word : words) {
        // Each unit is loaded once, in order of first appearance: words from units 3, 1, 3 load 3,
        // then 1.
        if (std::find(units.begin(), units.end(), word.unit) == units.end()) units.push_back(word.unit);
    }
    for (int unit : units) {
        // Units start at 1 and the settings at 0; a unit the book data does not cover is skipped.
        if (unit < 1 || static_cast<size_t>(unit) > bookData->setting.size()) continue;
        const auto cards =
            dataManager->LoadFlashCardData(bookData->setting[static_cast<size_t>(unit - 1)].flashcard);
        if (!cards) continue;
        co_await assetManager->CoLoadSpriteAssetBundleFromFileAsync(
            wordPictures,
            EbookUtils::GetAssetBundleName(book, AssetBundleType::SPRITE, static_cast<uint32_t>(unit)));
        wordPictures->MakeSpriteDictionary();
        for (size_t i = 0; i < words.size() && i < hardWordPictures.size(); ++i) {
            if (words[i].unit != unit) continue;
            auto card =
                std::find_if(cards->data.begin(), cards->data.end(),
                             [&](const FlashCardWordData& entry) { return entry.word == words[i].word; });
            if (card == cards->data.end()) continue;  // a sentence, or a word the cards do not show
            hardWordPictures[i]->sprite = wordPictures->GetSprite(card->image);
            // A picture the package lacks leaves its image hidden, and the word stands alone.
            hardWordPictures[i]->SetActive(hardWordPictures[i]->sprite != nullptr);
        }
        // The pictures shown hold themselves; the package goes before the next unit's comes.
        wordPictures->Clear();
    }
}

void GrownUpsPopup::OnClickResetProgress() {
    ON_PLAY_EFFECT_SOUND(SoundConstants::NORMAL_CLCIK);
    const auto reset = [this] {
        if (progressManager) progressManager->ClearAll();
        // Redraws the same book, so the forgotten results leave the page at once.
        ShowBook(shownBook);
    };
    if (ON_ASK_GROWN_UP) {
        ON_ASK_GROWN_UP(reset);
    } else {
        // With no question hooked up, the reset runs directly.
        reset();
    }
}
