/*
 * Starts the application scene and handles downloading and deleting a book. Awake measures the
 * screen, picks the canvas and camera scaling, then has Initialize connect the screens and
 * managers through callbacks that lead back into this controller. A download or deletion first
 * stores the chosen menu entry and book in members and asks the user; the confirm callback reads
 * those members and starts the routine.
 */
#include "app/tobalo_manager.h"

#include <fmt/format.h>

#include "content/tobalo_asset_manager.h"
#include "content/tobalo_download_manager.h"
#include "engine/core/logger.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "engine/world/camera.h"
#include "media/flash_card_popup.h"
#include "menus/audio_select_popup.h"
#include "menus/book_list_menu.h"
#include "menus/book_list_popup.h"
#include "menus/contents_select_popup.h"
#include "menus/unit_select_popup.h"
#include "model/ebook_constants.h"
#include "model/ebook_utils.h"
#include "shell/android_permission_component.h"
#include "shell/game_audio_clips.h"
#include "shell/tobalo_navigator.h"
#include "shell/tobalo_sound_manager.h"

using engine::Logger;

namespace {
constexpr float kNarrowScreenCameraSize = 5.6f;
}

void TobaloManager::Awake() {
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    // Both ratios are measured against a 1920 x 1080 reference, so a 2400 x 1080 screen gives 1.25
    // and 1.0.
    screenWidthRatio = static_cast<float>(width) / 1920.0f;
    screenHeightRatio = static_cast<float>(height) / 1080.0f;
    Logger::Log(fmt::format("Screen.currentResolution  >>> width : {},  heigth : {}", width, height));
    // The default size, set before ChooseScaling, which replaces it on some screens and otherwise
    // leaves it alone.
    mainCamera->orthographicSize = EbookConstants::MAIN_CAMEAR_SIZE;
    Logger::Log(
        fmt::format("screenWidthRatio : {},  screenHeightRatio : {}", screenWidthRatio, screenHeightRatio));
    engine::Input::SetMultiTouch(false);
    ChooseScaling();
    // Read after ChooseScaling so that the copy holds the chosen value and not the authored one.
    matchWidthOrHeight = mainCanvas->scaler.matchWidthOrHeight;
    Initialize();
    if (runsOnAndroid) {
        // This comes after Initialize, so the navigator is already set up when the permission
        // check receives it.
        permissionComponent->SetNavigator(navigator);
        permissionComponent->Activate();
    }
}

// Compares the screen's shape with 16:9. 2400 x 1080 (1.25 against 1.0) is wider and matches with
// 1; 1280 x 720 has equal ratios and matches with 0; 2048 x 1536 (1.07 against 1.42) is narrower
// and taller than the reference, so it matches with 0 and takes the narrow camera size. 1024 x 768
// (0.53 against 0.71) meets no branch and keeps the authored match value and the default camera
// size.
void TobaloManager::ChooseScaling() {
    auto& scaler = mainCanvas->scaler;
    if (screenWidthRatio > screenHeightRatio) {
        // The camera size is left as Awake set it.
        scaler.matchWidthOrHeight = 1;
    } else if (screenWidthRatio == screenHeightRatio) {
        scaler.matchWidthOrHeight = 0;
        mainCamera->orthographicSize = EbookConstants::MAIN_CAMEAR_SIZE;
    } else if (screenHeightRatio > 1) {
        scaler.matchWidthOrHeight = 0;
        mainCamera->orthographicSize = kNarrowScreenCameraSize;
    }
}

// Wires every screen and manager, in this order.
void TobaloManager::Initialize() {
    // Book list.
    bookListPopup->ON_PLAY_EFFECT_SOUND = [this](const auto& name) { PlayEffectSound(name); };
    // Despite the callback's name, a book chosen in the list leads to the audio-or-units choice;
    // the callback of the same name on that next popup is the one that opens the units.
    bookListPopup->GO_TO_UNIT_SELECT = [this](BookType book) { ShowAudioSelectPopup(book); };
    bookListPopup->ON_DOWNLOAD_BOOK = [this](BookListMenu* menu) { DownloadSelectBook(menu); };
    bookListPopup->ON_DELETE_BOOK_DATA = [this](BookListMenu* menu) { OnDeleteBookData(menu); };
    bookListPopup->Initialize();
    bookListPopup->downloadManager = downloadManager;
    // Audio-or-units choice.
    audioSelectPopup->GO_TO_UNIT_SELECT = [this](BookType book) { ShowUnitSelectPopup(book); };
    audioSelectPopup->GO_TO_AUDIO_PLAYER = [this](BookType book) { ShowAudioPlayerPopup(book); };
    audioSelectPopup->Initialize();
    // Units.
    unitSelectPopup->GO_TO_SELECCT_CONTENTS = [this](int unitIndex) { ShowContentsSelectPopup(unitIndex); };
    unitSelectPopup->Initialize();
    // Contents.
    contentsSelectPopup->OPEN_CONTENTS = [this](ContentsListMenu* entry) { OpenContents(entry); };
    contentsSelectPopup->CHECK_CONTENTS_LIST_MENU = [this](ContentsListMenu* entry) {
        CheckContentsListMenu(entry);
    };
    contentsSelectPopup->Initialize();
    // Asset manager. A write killed half-way (the app stopped mid-download) left its temp file.
    if (const int removed = engine::AtomicFile::RemoveLeftovers(engine::Files::DataFolder()))
        Logger::Log(fmt::format("Removed {} unfinished file(s) of an earlier run", removed));
    // Failures of an earlier start must not show up as this run's.
    assetManager->error.clear();
    assetManager->ON_DOWNLOADING = [this](float progress) { OnDownloadingAssetBundle(progress); };
    // Course records.
    dataManager.emplace();
    // The manager was constructed anew just above. The screen flows dereference the optional
    // without checking it, so this has to happen before the user can open a book.
    dataManager->Initialize(assetManager);
    // Book download.
    downloadManager->Initialize(assetManager);
    // Sounds: music and effects are the built-in ones.
    soundManager->Initialize();
    soundManager->SetBgAudioClips(gameAudioClips);
    soundManager->SetEffectAudioClips(gameAudioClips);
    // Navigator.
    navigator->ON_PLAY_EFFECT_SOUND = [this](std::string_view name) { PlayEffectSound(name); };
    navigator->Initialize();
    // The alerts, reached from everywhere through the statics.
    TobaloNavigator* alerts = navigator;
    // These statics outlive the scene, so they capture the navigator pointer, and OnDestroy must
    // reset them before that pointer goes stale.
    ON_SHOW_ALERT = [alerts](std::string_view alert, std::string_view error, engine::Callback<> close) {
        alerts->ShowAlert(alert, error, std::move(close));
    };
    ON_SHOW_DOWNLOAD_ALERT = [alerts](std::string_view alert, std::optional<std::string_view> addString,
                                      engine::Callback<> confirm, engine::Callback<> cancel) {
        alerts->ShowDownloadAlert(alert, addString, std::move(confirm), std::move(cancel));
    };
    // Content delivery shows its failures through the navigator too,
    // with their pictures and, under "Details", the technical reason.
    assetManager->ON_SHOW_ALERT = [alerts](const AlertMessage& message) {
        alerts->ShowAlert(message, [alerts] { alerts->HideAlert(); });
    };
    downloadManager->ON_SHOW_ALERT = [alerts](const AlertMessage& message, engine::Callback<> ok) {
        alerts->ShowAlert(message, std::move(ok));
    };
    // The flash cards' sounds, and the index of the built-in sounds.
    flashCardPopup->SetSoundManager(soundManager);
    gameAudioClips->MakeAudioClipDictionary();
    InitializeProgress();
}

void TobaloManager::OnDestroy() {
    // The static alert entry points point into this scene; a restarted scene sets them again.
    ON_SHOW_ALERT.Reset();
    ON_SHOW_DOWNLOAD_ALERT.Reset();
}

void TobaloManager::Update() {
    if (engine::Input::BackKeyReleased()) navigator->BackButtonAction();
}

void TobaloManager::PlayEffectSound(std::string_view name) {
    soundManager->PlayEffect(name);
}

void TobaloManager::PlayBgSound(std::string_view name) {
    soundManager->PlayBg(name);
}

void TobaloManager::DownloadSelectBook(BookListMenu* menu) {
    // Progress is drawn on currentBookListMenu, so a second download must not replace that entry
    // while one is running. In delete mode a tap does not mean download at all.
    if (bookListPopup->IsDeleteMode() || downloadManager->IsDownloading()) return;
    currentBookListMenu = menu;
    currentBookType = menu->GetBookType();
    std::string size = fmt::format("(Data Size : {}MB)", EbookUtils::GetDownloadSize(currentBookType));
    // The size text is a local, so the view of it is good for the duration of this call. The
    // callbacks carry no entry or book: OnProgressDownload takes them from the members set above.
    ON_SHOW_DOWNLOAD_ALERT(
        "If you use 3G or LTE,\nyou\u2019ll be charged a data fee.", std::string_view(size),
        [this] { OnProgressDownload(); }, [this] { OnCancelDownload(); });
}

void TobaloManager::OnProgressDownload() {
    // The entry shows its progress display before the routine can report any progress to it.
    currentBookListMenu->ShowDownloadProgress();
    StartRoutine(downloadManager->CoDownloadSelectBook(currentBookListMenu, currentBookType));
}

void TobaloManager::OnDownloadingAssetBundle(float progress) {
    // Joins the finished parts and the running part into one rate: with CurrentProgress 2,
    // progress 0.5 and TotalProgress 4, the rate is (2 + 0.5) / 4 = 0.625.
    progressRate = (downloadManager->CurrentProgress() + progress) /
                   static_cast<float>(downloadManager->TotalProgress());
    currentBookListMenu->SetDownloadProgress(progressRate);
}

void TobaloManager::OnDeleteBookData(BookListMenu* menu) {
    currentBookListMenu = menu;
    currentBookType = menu->GetBookType();
    std::string question = fmt::format("Do you want to delete\nthe [{}]'s data?",
                                       EbookUtils::GetBookTypeFullName(currentBookType, false));
    // Deletion reuses the confirm-and-cancel alert of the download, with no added line of text.
    ON_SHOW_DOWNLOAD_ALERT(
        question, std::nullopt, [this] { OnProgressDeleteData(); }, [this] { OnCancelDeleteData(); });
}

void TobaloManager::OnProgressDeleteData() {
    // Entry and book are passed by value, so the routine stays with this book even if another one
    // is selected while it runs.
    StartRoutine(CoDeleteBookDataAndResults(currentBookListMenu, currentBookType));
}
