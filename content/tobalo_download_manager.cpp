/*
 * Downloads a book's archives one after another and keeps its tile in step. The contents data
 * comes first if its key reads 0, then the archives of kArchiveSteps, each awaited before the
 * next. The first failure ends the run through FailDownload, which raises an alert and sets the
 * tile up again. Initialize must run before either routine, since both use assetManager unchecked.
 */
#include "content/tobalo_download_manager.h"

#include <string>

#include "content/book_download_tile.h"
#include "content/tobalo_asset_manager.h"
#include "engine/assets/asset_package.h"
#include "engine/core/logger.h"
#include "engine/storage/key_value_store.h"
#include "model/ebook_constants.h"
#include "shell/tobalo_application.h"

namespace {

struct ArchiveStep {
    AssetZipType kind;
    std::string_view failure;
};

// Archives are fetched in this order, whatever their keys say. Each entry adds 1 to
// currentProgress, so totalProgress must equal the number of entries.
constexpr ArchiveStep kArchiveSteps[] = {
    {AssetZipType::ASSETBUNDLE, "Accured error when downloading asset data."},
    {AssetZipType::SOUND, "Accured error when downloading sound data."},
    {AssetZipType::CHANT, "Accured error when downloading chant data."},
    {AssetZipType::STORY, "Accured error when downloading story data."},
};

}  // namespace

void TobaloDownloadManager::Initialize(TobaloAssetManager* manager) {
    assetManager = manager;
    isDownloading = false;
}

engine::Routine TobaloDownloadManager::CoDownloadSelectBook(BookDownloadTile* tile, BookType book) {
    totalProgress = 4;
    currentProgress = 0;
    // Each way out of the routine has to clear this flag again; the failing ones do so in
    // FailDownload.
    isDownloading = true;
    if (engine::KeyValueStore::Shared().Get(EbookConstants::CONTENTS_DATA_KEY) == 0) {
        if (engine::Result<> data = co_await assetManager->CoDownloadContentsDataZip(); !data) {
            FailDownload(tile, book, "Accured error when downloading contents data.", data.error);
            co_return;
        }
    }
    for (const ArchiveStep& step : kArchiveSteps) {
        engine::Result<> archive = co_await assetManager->CoDownloadAssetZip(book, step.kind);
        // A step counts once it has ended, even in failure: an error at CHANT leaves 3 of 4 until
        // the next run starts from 0.
        currentProgress += 1;
        if (!archive) {
            if (step.kind == AssetZipType::STORY) engine::Logger::Log(archive.error);
            FailDownload(tile, book, step.failure, archive.error);
            co_return;
        }
    }
    HideDownloadProgress(tile);
    isDownloading = false;
}

void TobaloDownloadManager::FailDownload(BookDownloadTile* tile, BookType book, std::string_view message,
                                         std::string_view reason) {
    // The exit is handed over as the alert's OK action, not called here. The texts become strings
    // of their own because reason views a result local to the calling routine.
    ON_SHOW_ALERT(AlertMessage{std::string(message), "[Application will be Closed.]", std::string(reason),
                               AlertPictures::SERVER},
                  [] { TobaloApplication::ExitApplication(); });
    InitializeCurrentBookListMenu(tile, book);
    isDownloading = false;
}

engine::Routine TobaloDownloadManager::CoDeleteBookData(BookDownloadTile* tile, BookType book) {
    co_await assetManager->CoDeleteBookData(book);
    tile->HideDeleteDataButton();
    tile->Initialize(book);
    // Memory is freed as it is released; dropping the unreferenced package items is the whole
    // of the collection here.
    engine::AssetPackage::ReleaseUnused();
}

void TobaloDownloadManager::HideDownloadProgress(BookDownloadTile* tile) {
    tile->HideDownloadProgress();
}

void TobaloDownloadManager::InitializeCurrentBookListMenu(BookDownloadTile* tile, BookType book) {
    tile->Initialize(book);
}
