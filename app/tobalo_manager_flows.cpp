// The controller's screen flows: book -> audio or units -> contents -> flash cards, videos and
// games, and back; and the loading and unloading of the current unit's packages.
#include <fmt/format.h>

#include "app/model/ebook_utils.h"
#include "app/model/sound_constants.h"
#include "app/shell/ebook_audio_clips.h"
#include "app/shell/ebook_sprites.h"
#include "app/shell/ebook_track_audio_clips.h"
#include "app/shell/main_bg_objects.h"
#include "app/shell/tobalo_navigator.h"
#include "app/shell/tobalo_sound_manager.h"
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
#include "menus/contents_list_menu.h"
#include "menus/contents_select_popup.h"
#include "menus/unit_select_popup.h"

using engine::Logger;

namespace {

bool IsVideo(ContentsListMenuType type) {
    return type == ContentsListMenuType::SOUND || type == ContentsListMenuType::CHANT ||
           type == ContentsListMenuType::STORY;
}

template <class Library>
Library* OfBook(const std::array<Library*, 4>& libraries, BookType book) {
    auto index = static_cast<size_t>(book);
    return index < libraries.size() ? libraries[index] : nullptr;
}

}  // namespace

bool TobaloManager::LoadCurrentBookData(BookType book) {
    currentBookType = book;
    // A broken record opens nothing, like a missing one, and leaves no other book's settings behind.
    currentBookData = dataManager->LoadBookData(book).value_or(BookData{});
    return !currentBookData.book.empty();
}

void TobaloManager::ShowAudioSelectPopup(BookType book) {
    if (bookListPopup->IsDeleteMode()) return;
    if (!LoadCurrentBookData(book)) return;
    audioSelectPopup->SetBookType(currentBookType);
    audioSelectPopup->ShowWithMotion(MotionType::LR);
    bookListPopup->HideWithMotion(MotionType::LR);
    TobaloNavigator::AddPopup(audioSelectPopup, [this] { HideAudioSelectPopup(); });
}

void TobaloManager::HideAudioSelectPopup() {
    bookListPopup->ShowWithMotion(MotionType::RL);
    audioSelectPopup->HideWithMotion(MotionType::RL);
}

void TobaloManager::ShowUnitSelectPopup(BookType book) {
    if (bookListPopup->IsDeleteMode()) return;
    if (!LoadCurrentBookData(book)) return;
    unitSelectPopup->SetBookType(currentBookType);
    unitSelectPopup->ShowWithMotion(MotionType::LR);
    unitSelectPopup->SetPositionInit();
    SetCurrentBookWordAudioClips();
    audioSelectPopup->HideWithMotion(MotionType::LR);
    TobaloNavigator::AddPopup(unitSelectPopup, [this] { HideUnitSelectPopup(); });
}

void TobaloManager::HideUnitSelectPopup() {
    audioSelectPopup->ShowWithMotion(MotionType::RL);
    unitSelectPopup->HideWithMotion(MotionType::RL);
}

void TobaloManager::ShowAudioPlayerPopup(BookType book) {
    if (!LoadCurrentBookData(book)) return;
    audioPlayerPopup->SetBookType(currentBookType);
    audioPlayerPopup->ShowWithMotion(MotionType::LR);
    audioSelectPopup->HideWithMotion(MotionType::LR);
    TobaloNavigator::AddPopup(audioPlayerPopup, [this] { HideAudioPlayerPopup(); });
    StartRoutine(CoCheckAudioTrackAssetBundle());
}

void TobaloManager::HideAudioPlayerPopup() {
    audioSelectPopup->ShowWithMotion(MotionType::RL);
    audioPlayerPopup->HideWithMotion(MotionType::RL);
    UnloadAssetBundle();
}

void TobaloManager::ShowContentsSelectPopup(int unitIndex) {
    PlayEffectSound(SoundConstants::NORMAL_CLCIK);
    currentUnitIndex = unitIndex;
    contentsSelectPopup->SetContentsListBookType(currentBookType, unitIndex);
    contentsSelectPopup->ShowWithMotion(MotionType::LR);
    unitSelectPopup->HideWithMotion(MotionType::LR);
    navigator->ShowUnitDisplay(unitIndex + 1);
    TobaloNavigator::AddPopup(contentsSelectPopup, [this] { HideContentsSelectPopup(); });
    StartRoutine(CoCheckAssetBundle());
}

void TobaloManager::HideContentsSelectPopup() {
    unitSelectPopup->ShowWithMotion(MotionType::RL);
    contentsSelectPopup->HideWithMotion(MotionType::RL);
    UnloadAssetBundle();
    navigator->HideUnitDisplay();
}

void TobaloManager::OpenContents(ContentsListMenu* entry) {
    PlayEffectSound(SoundConstants::NORMAL_CLCIK);
    currentContentsType = entry->GetMenuType();
    Logger::Log(fmt::format("BOOK : {} / UNIT : {} / CONTENTS : {}", Name(currentBookType), currentUnitIndex,
                            Name(currentContentsType)));
    if (currentUnitIndex < 0 || static_cast<size_t>(currentUnitIndex) >= currentBookData.setting.size())
        return;
    const BookSetting& setting = currentBookData.setting[static_cast<size_t>(currentUnitIndex)];
    if (IsVideo(currentContentsType)) {
        if (entry->GetIsOnCover()) {
            if (!IsAvailableNetwork()) {
                TobaloNavigator* alerts = navigator;
                ON_SHOW_ALERT("Please connect internet and try again.", "No internet connection.",
                              [alerts] { alerts->HideAlert(); });
                return;
            }
            if (entry->IsDownloading()) return;
            entry->SetIsDownloading(true);
            StartRoutine(assetManager->CoDownloadMovieFile(entry, GetPlayFileName(entry)));
            return;
        }
        ShowTobaloPlayer(currentContentsType);
    } else if (currentContentsType == ContentsListMenuType::FLASH_CARD) {
        auto record = dataManager->LoadFlashCardData(setting.flashcard);
        if (!record || record->book.empty()) return;
        flashCardPopup->SetData(*record, GetCurrentBookSprites());
        ShowFlashCardPopup();
    } else if (currentContentsType == ContentsListMenuType::WORD_GAME) {
        auto type = ParseGameType(setting.gametype);
        if (!type || !ShowOpenGame(*type, setting.game)) return;
    }
    // Any other kind opens nothing but leaves the unit like the ones that do.
    navigator->HideUnitDisplay();
    mainBgObjects->Stop();
}

void TobaloManager::CheckContentsListMenu(ContentsListMenu* entry) {
    ContentsListMenuType type = entry->GetMenuType();
    if (!IsVideo(type)) {
        entry->SetCoverImage(false);
        return;
    }
    entry->SetCoverImage(!assetManager->IsExistMovieFile(ToLower(Name(type)), GetPlayFileName(entry)));
}

std::string TobaloManager::GetPlayFileName(ContentsListMenu* entry) const {
    return fmt::format("{}_{}_u{}", ToLower(Name(entry->GetMenuType())), ToLower(Name(currentBookType)),
                       currentUnitIndex + 1);
}

void TobaloManager::ShowMovingBackground() {
    navigator->ShowUnitDisplay(currentUnitIndex + 1);
    mainBgObjects->Move();
}

void TobaloManager::ShowFlashCardPopup() {
    flashCardPopup->currentBookType = currentBookType;
    flashCardPopup->ShowWithMotion(MotionType::LR);
    contentsSelectPopup->HideWithMotion(MotionType::LR);
    TobaloNavigator::AddPopup(flashCardPopup, [this] { HideFlashCardPopup(); });
    navigator->setBtnFlashCard();
}

void TobaloManager::HideFlashCardPopup() {
    contentsSelectPopup->ShowWithMotion(MotionType::RL);
    ShowMovingBackground();
    flashCardPopup->HideWithMotion(MotionType::RL);
    navigator->setBtnDefault();
}

bool TobaloManager::ShowTobaloPlayer(ContentsListMenuType type) {
    if (IsVideo(type)) {
        std::string kind = ToLower(Name(type));
        tobaloPlayer->SetVideoPath(fmt::format("{}/{}/{}_{}_u{}.mp4", assetManager->GetSaveDirectoryPath(),
                                               kind, kind, ToLower(Name(currentBookType)),
                                               currentUnitIndex + 1));
    }
    tobaloPlayer->ShowWithMotion(MotionType::LR);
    contentsSelectPopup->HideWithMotion(MotionType::LR);
    TobaloNavigator::AddPopup(tobaloPlayer, [this] { HideTobaloPlayer(); });
    return true;
}

void TobaloManager::HideTobaloPlayer() {
    contentsSelectPopup->ShowWithMotion(MotionType::RL);
    ShowMovingBackground();
    tobaloPlayer->HideWithMotion(MotionType::RL);
}

bool TobaloManager::ShowOpenGame(GameType type, std::string_view data) {
    Logger::Log(fmt::format("ShowOpenGame >>> gameType : {},  data : {} ", Name(type), data));
    currentGameIndex = static_cast<int>(type);
    if (data.empty()) {
        Logger::Log("ShowOpenGame >>> data is NULL or Empty");
        return false;
    }
    const auto index = static_cast<size_t>(currentGameIndex);
    WordGameScreen* game = index < gamePopups.size() ? gamePopups[index] : nullptr;
    if (!game) return false;
    game->Open({*dataManager, type, data, GetCurrentBookSprites(), soundManager, mainCamera, mainCanvas,
                currentBookType});
    game->ShowWithMotion(MotionType::LR);
    game->Initialize();
    contentsSelectPopup->HideWithMotion(MotionType::LR);
    TobaloNavigator::AddPopup(game, [this] { HideOpenGame(); });
    return true;
}

void TobaloManager::HideOpenGame() {
    gamePopups[static_cast<size_t>(currentGameIndex)]->HideWithMotion(MotionType::RL);
    contentsSelectPopup->ShowWithMotion(MotionType::RL);
    ShowMovingBackground();
}

engine::Routine TobaloManager::CoCheckAssetBundle() {
    const BookType book = currentBookType;
    const auto unit = static_cast<uint32_t>(currentUnitIndex + 1);
    EbookSprites* sprites = OfBook(bookSprites, book);
    EbookAudioClips* clips = OfBook(bookAudioClips, book);
    if (!sprites || !clips) co_return;
    if (!sprites->assetBundle) {
        co_await assetManager->CoLoadSpriteAssetBundleFromFileAsync(
            sprites, EbookUtils::GetAssetBundleName(book, AssetBundleType::SPRITE, unit));
        sprites->MakeSpriteDictionary();
    }
    if (!clips->assetBundle) {
        co_await assetManager->CoLoadAudioAssetBundleFromFileAsync(
            clips, EbookUtils::GetAssetBundleName(book, AssetBundleType::AUDIO, unit));
        clips->MakeAudioClipDictionary();
    }
}

engine::Routine TobaloManager::CoCheckAudioTrackAssetBundle() {
    EbookTrackAudioClips* tracks = GetCurrentBookAudioTracks();
    if (!tracks) co_return;
    if (!tracks->assetBundle) {
        co_await assetManager->CoLoadAudioTrackAssetBundleFromFileAsync(
            tracks, EbookUtils::GetAudioTrackAssetBundleName(currentBookType, AssetBundleType::AUDIO_TRACK));
    }
    audioPlayerPopup->SetData(tracks);
}

void TobaloManager::UnloadAssetBundle() {
    if (auto* sprites = GetCurrentBookSprites()) sprites->Clear();
    if (auto* clips = GetCurrentBookAudioClips()) clips->Clear();
    if (auto* tracks = GetCurrentBookAudioTracks()) tracks->Clear();
    engine::AssetPackage::ReleaseUnused();
}

void TobaloManager::SetCurrentBookWordAudioClips() {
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
