// The controller's screen flows: book -> audio or units -> contents -> flash cards, videos and
// games, and back; and the loading and unloading of the current unit's packages.
#include <fmt/format.h>

#include "app/tobalo_manager.h"
#include "content/tobalo_asset_manager.h"
#include "engine/assets/asset_package.h"
#include "engine/core/logger.h"
#include "games/frame/word_game_screen.h"
#include "media/audio_player_popup.h"
#include "media/flash_card_popup.h"
#include "media/tobalo_player.h"
#include "menus/audio_select_popup.h"
#include "menus/book_list_popup.h"
#include "menus/contents_list_component.h"
#include "menus/contents_list_menu.h"
#include "menus/contents_select_popup.h"
#include "menus/unit_select_popup.h"
#include "model/ebook_utils.h"
#include "model/sound_constants.h"
#include "shell/ebook_audio_clips.h"
#include "shell/ebook_sprites.h"
#include "shell/ebook_track_audio_clips.h"
#include "shell/main_bg_objects.h"
#include "shell/tobalo_navigator.h"
#include "shell/tobalo_progress_manager.h"
#include "shell/tobalo_sound_manager.h"

using engine::Logger;

namespace {

// These three kinds play from a movie file, which may have to be downloaded first; the other kinds
// take their data from the book's records.
bool IsVideo(ContentsListMenuType type) {
    return type == ContentsListMenuType::SOUND || type == ContentsListMenuType::CHANT ||
           type == ContentsListMenuType::STORY;
}

// Each unit's theme picture, in unit order.
std::vector<std::string> ThemeImages(const BookData& book) {
    std::vector<std::string> pictures;
    // A unit without a picture still adds its empty string, so that positions keep matching unit
    // indexes.
    for (const BookSetting& setting : book.setting) pictures.push_back(setting.themeImage);
    return pictures;
}

// The book's enum value is the index into the four libraries. A value of 4 or more gives null
// instead of reading past the array, so callers have to expect null.
template <class Library>
Library* OfBook(const std::array<Library*, 4>& libraries, BookType book) {
    auto index = static_cast<size_t>(book);
    return index < libraries.size() ? libraries[index] : nullptr;
}

}  // namespace

bool TobaloManager::LoadCurrentBookData(BookType book) {
    // The current book changes even when its record turns out to be unusable and the result is
    // false; the settings are then empty, which the unit range check in OpenContents turns into
    // nothing to open.
    currentBookType = book;
    // A broken record opens nothing, like a missing one, and leaves no other book's settings behind.
    currentBookData = dataManager->LoadBookData(book).value_or(BookData{});
    return !currentBookData.book.empty();
}

void TobaloManager::ShowAudioSelectPopup(BookType book) {
    // In delete mode a tap on a book must not open it.
    if (bookListPopup->IsDeleteMode()) return;
    if (!LoadCurrentBookData(book)) return;
    audioSelectPopup->SetBookType(currentBookType);
    // The pattern of all these flows: the incoming screen comes first, the outgoing one second, LR
    // leads deeper and RL leads back. The callback is the matching Hide method, which undoes this
    // step.
    TobaloNavigator::ShowPopup(audioSelectPopup, bookListPopup, MotionType::LR,
                               [this] { HideAudioSelectPopup(); });
}

void TobaloManager::HideAudioSelectPopup() {
    TobaloNavigator::ShowPopup(bookListPopup, audioSelectPopup, MotionType::RL);
}

void TobaloManager::ShowUnitSelectPopup(BookType book) {
    if (bookListPopup->IsDeleteMode()) return;
    if (!LoadCurrentBookData(book)) return;
    unitSelectPopup->SetBookType(currentBookType);
    // The pictures come from the settings loaded just above, so a failed load has to return before
    // this point.
    unitSelectPopup->SetThemeImages(ThemeImages(currentBookData));
    TobaloNavigator::ShowPopup(unitSelectPopup, audioSelectPopup, MotionType::LR,
                               [this] { HideUnitSelectPopup(); });
    unitSelectPopup->SetPositionInit();
    // This hands over the book's clip library, not loaded clips. The library is filled later, once
    // a unit is chosen and CoCheckAssetBundle runs.
    SetCurrentBookWordAudioClips();
}

void TobaloManager::HideUnitSelectPopup() {
    TobaloNavigator::ShowPopup(audioSelectPopup, unitSelectPopup, MotionType::RL);
}

void TobaloManager::ShowAudioPlayerPopup(BookType book) {
    if (!LoadCurrentBookData(book)) return;
    audioPlayerPopup->SetBookType(currentBookType);
    audioPlayerPopup->SetThemeImages(ThemeImages(currentBookData));
    TobaloNavigator::ShowPopup(audioPlayerPopup, audioSelectPopup, MotionType::LR,
                               [this] { HideAudioPlayerPopup(); });
    // The tracks load while the popup is already on its way in; the routine hands them to the
    // popup when they are ready.
    StartRoutine(CoCheckAudioTrackAssetBundle());
}

void TobaloManager::HideAudioPlayerPopup() {
    TobaloNavigator::ShowPopup(audioSelectPopup, audioPlayerPopup, MotionType::RL);
    // Besides freeing the tracks, clearing tells a track load still under way that its result is
    // no longer wanted.
    UnloadAssetBundle();
}

void TobaloManager::ShowContentsSelectPopup(int unitIndex) {
    PlayEffectSound(SoundConstants::NORMAL_CLCIK);
    // The index counts from 0, while the unit display, package names, movie names and results
    // count from 1. Index 2 is therefore shown as unit 3 and loads the packages of unit 3. It is
    // stored before the calls below because the routine and the entry checks read it from the
    // member.
    currentUnitIndex = unitIndex;
    contentsSelectPopup->SetContentsListBookType(currentBookType, unitIndex);
    TobaloNavigator::ShowPopup(contentsSelectPopup, unitSelectPopup, MotionType::LR,
                               [this] { HideContentsSelectPopup(); });
    navigator->ShowUnitDisplay(unitIndex + 1);
    StartRoutine(CoCheckAssetBundle());
}

void TobaloManager::HideContentsSelectPopup() {
    TobaloNavigator::ShowPopup(unitSelectPopup, contentsSelectPopup, MotionType::RL);
    // Must run while the current book is still the one whose packages were loaded, because the
    // libraries to clear are looked up by that book.
    UnloadAssetBundle();
    navigator->HideUnitDisplay();
}

// Opens the tapped entry according to its kind. Each early return leaves the unit screen as it
// was, with its display and moving background; reaching the end means the unit was left, so both
// are switched off.
void TobaloManager::OpenContents(ContentsListMenu* entry) {
    PlayEffectSound(SoundConstants::NORMAL_CLCIK);
    currentContentsType = entry->GetMenuType();
    Logger::Log(fmt::format("BOOK : {} / UNIT : {} / CONTENTS : {}", Name(currentBookType), currentUnitIndex,
                            Name(currentContentsType)));
    // The settings may be empty or shorter than expected, so the index is checked before the
    // reference is taken.
    if (currentUnitIndex < 0 || static_cast<size_t>(currentUnitIndex) >= currentBookData.setting.size())
        return;
    const BookSetting& setting = currentBookData.setting[static_cast<size_t>(currentUnitIndex)];
    if (IsVideo(currentContentsType)) {
        // The cover marks a video whose file is not on the device. Tapping it starts the download
        // and returns without playing; a later tap, with the cover gone, reaches the player.
        if (entry->GetIsOnCover()) {
            if (!IsAvailableNetwork()) {
                TobaloNavigator* alerts = navigator;
                alerts->ShowAlert(AlertMessage{"Please connect internet and try again.",
                                               "No internet connection.", "", AlertPictures::NO_CONNECTION},
                                  [alerts] { alerts->HideAlert(); });
                return;
            }
            // A second tap during the download would start it again. The flag is set before the
            // routine starts, so there is no gap between the two.
            if (entry->IsDownloading()) return;
            entry->SetIsDownloading(true);
            // The file name is worked out now, from the current unit, so the download keeps its
            // target when the user moves on to another unit.
            StartRoutine(assetManager->CoDownloadMovieFile(entry, GetPlayFileName(entry)));
            return;
        }
        ShowTobaloPlayer(currentContentsType);
    } else if (currentContentsType == ContentsListMenuType::FLASH_CARD) {
        auto record = dataManager->LoadFlashCardData(setting.flashcard);
        // A missing record and one without a book name are treated alike: nothing opens.
        if (!record || record->book.empty()) return;
        flashCardPopup->SetData(*record, GetCurrentBookSprites());
        ShowFlashCardPopup();
    } else if (currentContentsType == ContentsListMenuType::WORD_GAME) {
        auto type = ParseGameType(setting.gametype);
        // An unknown game type, an empty record name, a missing screen or an unreadable record all
        // end here, with the unit still on show.
        if (!type || !ShowOpenGame(*type, setting.game)) return;
    }
    // Any other kind opens nothing but leaves the unit like the ones that do.
    navigator->HideUnitDisplay();
    mainBgObjects->Stop();
}

void TobaloManager::CheckContentsListMenu(ContentsListMenu* entry) {
    ContentsListMenuType type = entry->GetMenuType();
    // Set for every kind, not just for games, so that an entry loses a check mark it had for an
    // earlier unit or kind.
    entry->SetCleared(type == ContentsListMenuType::WORD_GAME &&
                      progressManager->IsUnitCleared(currentBookType, currentUnitIndex + 1));
    if (!IsVideo(type)) {
        // Clears what a video may have left on this entry: its file name and its cover.
        entry->SetVideoFileName({});
        entry->SetCoverImage(false);
        return;
    }
    // The entry now shows this unit's video: it shows that video's own state, whatever a download
    // started from it for another unit is doing.
    std::string fileName = GetPlayFileName(entry);
    entry->SetIsDownloading(assetManager->IsDownloadingMovieFile(fileName));
    entry->SetCoverImage(!assetManager->IsExistMovieFile(ToLower(Name(type)), fileName));
    // The name is moved away last, since both calls above still need it.
    entry->SetVideoFileName(std::move(fileName));
}

std::string TobaloManager::GetPlayFileName(ContentsListMenu* entry) const {
    return EbookUtils::GetMovieFileName(entry->GetMenuType(), currentBookType, currentUnitIndex + 1);
}

// Reverses the last two steps of OpenContents; the flash cards, the player and the games all call
// it on their way back to the unit.
void TobaloManager::ShowMovingBackground() {
    navigator->ShowUnitDisplay(currentUnitIndex + 1);
    mainBgObjects->Move();
}

void TobaloManager::ShowFlashCardPopup() {
    flashCardPopup->currentBookType = currentBookType;
    TobaloNavigator::ShowPopup(flashCardPopup, contentsSelectPopup, MotionType::LR,
                               [this] { HideFlashCardPopup(); });
    // The navigator's buttons change for the cards; HideFlashCardPopup has to set them back to the
    // default.
    navigator->setBtnFlashCard();
}

void TobaloManager::HideFlashCardPopup() {
    TobaloNavigator::ShowPopup(contentsSelectPopup, flashCardPopup, MotionType::RL);
    ShowMovingBackground();
    navigator->setBtnDefault();
}

bool TobaloManager::ShowTobaloPlayer(ContentsListMenuType type) {
    if (IsVideo(type)) {
        // The folder is the kind's name in lower case and the file name follows the rule of
        // GetPlayFileName, so the player opens the same file that the entry checked or downloaded.
        tobaloPlayer->SetVideoPath(assetManager->GetMovieFilePath(
            ToLower(Name(type)), EbookUtils::GetMovieFileName(type, currentBookType, currentUnitIndex + 1)));
    }
    TobaloNavigator::ShowPopup(tobaloPlayer, contentsSelectPopup, MotionType::LR,
                               [this] { HideTobaloPlayer(); });
    return true;
}

void TobaloManager::HideTobaloPlayer() {
    TobaloNavigator::ShowPopup(contentsSelectPopup, tobaloPlayer, MotionType::RL);
    // The player drops a video it could not play: its entry shows it missing again.
    contentsSelectPopup->SetContentsListBookType(currentBookType, currentUnitIndex);
    ShowMovingBackground();
}

// Opens a word game over the unit's contents and returns false, with no screen changed, when it
// cannot. The type doubles as the index into gamePopups.
bool TobaloManager::ShowOpenGame(GameType type, std::string_view data) {
    Logger::Log(fmt::format("ShowOpenGame >>> gameType : {},  data : {} ", Name(type), data));
    // Remembered for HideOpenGame, which finds the screen to close by this index.
    currentGameIndex = static_cast<int>(type);
    if (data.empty()) {
        Logger::Log("ShowOpenGame >>> data is NULL or Empty");
        return false;
    }
    const auto index = static_cast<size_t>(currentGameIndex);
    // Both an index past the end and an empty slot give null, and the game is then refused.
    WordGameScreen* game = index < gamePopups.size() ? gamePopups[index] : nullptr;
    if (!game) return false;
    game->Open({*dataManager, type, data, GetCurrentBookSprites(), soundManager, mainCamera, mainCanvas,
                currentBookType});
    // The answer depends on the record given to Open, so it is asked afterwards, but before the
    // popup is shown, so that an unreadable record leaves the contents on screen.
    if (!game->IsRecordReadable()) return false;
    game->ReportResultsTo(progressManager, currentBookType, currentUnitIndex + 1);
    TobaloNavigator::ShowPopup(game, contentsSelectPopup, MotionType::LR, [this] { HideOpenGame(); });
    game->Initialize();
    return true;
}

void TobaloManager::HideOpenGame() {
    // No range check is needed here: this runs as the callback of a game that ShowOpenGame has
    // already found under the same index.
    TobaloNavigator::ShowPopup(contentsSelectPopup, gamePopups[static_cast<size_t>(currentGameIndex)],
                               MotionType::RL);
    // A game won just now shows its check at once.
    contentsSelectPopup->GetContentsListComponent()->CheckContentsListMenu();
    ShowMovingBackground();
}

// Loads the current unit's sprite package and then its audio package into the book's libraries,
// skipping a library that already holds one. Index 4 asks for the packages of unit 5.
engine::Routine TobaloManager::CoCheckAssetBundle() {
    // Book and unit are copied up front, because the members can change while the routine waits
    // for a package.
    const BookType book = currentBookType;
    const auto unit = static_cast<uint32_t>(currentUnitIndex + 1);
    EbookSprites* sprites = OfBook(bookSprites, book);
    EbookAudioClips* clips = OfBook(bookAudioClips, book);
    if (!sprites || !clips) co_return;
    // Left while a package loads, the unit must not go on loading into the next one's libraries.
    const uint32_t spriteClears = sprites->clearCount, clipClears = clips->clearCount;
    // A changed count means a library was cleared since the start, that is, the unit was left.
    // Comparing counts also catches a unit that was left and entered again during the wait, which
    // a check for an empty library could miss.
    const auto left = [&] { return sprites->clearCount != spriteClears || clips->clearCount != clipClears; };
    if (!sprites->assetBundle) {
        co_await assetManager->CoLoadSpriteAssetBundleFromFileAsync(
            sprites, EbookUtils::GetAssetBundleName(book, AssetBundleType::SPRITE, unit));
        // Tested right after the wait, before the library is indexed and before the audio load
        // begins.
        if (left()) co_return;
        sprites->MakeSpriteDictionary();
    }
    if (!clips->assetBundle) {
        co_await assetManager->CoLoadAudioAssetBundleFromFileAsync(
            clips, EbookUtils::GetAssetBundleName(book, AssetBundleType::AUDIO, unit));
        if (left()) co_return;
        clips->MakeAudioClipDictionary();
    }
}

// Audio tracks belong to a whole book, so the package name carries no unit. A book outside the
// four libraries has no tracks, and the popup then receives nothing.
engine::Routine TobaloManager::CoCheckAudioTrackAssetBundle() {
    EbookTrackAudioClips* tracks = GetCurrentBookAudioTracks();
    if (!tracks) co_return;
    if (!tracks->assetBundle) {
        const uint32_t clears = tracks->clearCount;
        co_await assetManager->CoLoadAudioTrackAssetBundleFromFileAsync(
            tracks, EbookUtils::GetAudioTrackAssetBundleName(currentBookType, AssetBundleType::AUDIO_TRACK));
        if (tracks->clearCount != clears) co_return;  // the player was left meanwhile
    }
    // Also reached without any wait when the tracks are already loaded, so the popup gets its data
    // either way.
    audioPlayerPopup->SetData(tracks);
}

// Clears all three libraries of the current book, whichever of them were filled, so the unit,
// player and game flows can share it. The release comes last, after the libraries have let go of
// their contents.
void TobaloManager::UnloadAssetBundle() {
    if (auto* sprites = GetCurrentBookSprites()) sprites->Clear();
    if (auto* clips = GetCurrentBookAudioClips()) clips->Clear();
    if (auto* tracks = GetCurrentBookAudioTracks()) tracks->Clear();
    engine::AssetPackage::ReleaseUnused();
}

void TobaloManager::SetCurrentBookWordAudioClips() {
    // The library may be null for a book outside the four, and it may still be empty at this
    // point.
    soundManager->SetCurrentWordAudioClips(GetCurrentBookAudioClips());
}

EbookSprites* TobaloManager::GetCurrentBookSprites() const {
    return OfBook(bookSprites, currentBookType);
}

EbookAudioClips* TobaloManager::GetCurrentBookAudioClips() const {
    return OfBook(bookAudioClips, currentBookType);
}

EbookTrackAudioClips* TobaloManager::GetCurrentBookAudioTracks() const {
    return OfBook(bookAudioTracks, currentBookType);
}
