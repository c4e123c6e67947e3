// The archive side of the asset manager: a book's four archives, the content data archive and
// the deletion of a book's files.
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <vector>

#include "content/custom_certificate_handler.h"
#include "content/tobalo_asset_manager.h"
#include "content/zip_archiver.h"
#include "engine/core/logger.h"
#include "engine/core/off_main_thread.h"
#include "engine/net/http.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "model/ebook_constants.h"
#include "model/ebook_utils.h"

using engine::Files;
using engine::Logger;

namespace {
constexpr std::string_view kContentsDataZip = "contents_data.zip";

// A book's files and download keys; the text of the first failure, or "". Any thread.
std::string DeleteBookFiles(BookType book, const std::string& saveDirectory) {
    std::vector<std::string> files;
    if (Files::IsFolder(saveDirectory)) {
        files = Files::List(saveDirectory, EbookUtils::GetBookTypeFullName(book, true) + "*");
    }
    // Videos are matched by the lower-case book name anywhere in the file name: a book named "L1"
    // gives "*l1*", which takes in sound_l1_u3.mp4.
    const std::string videoPattern = fmt::format("*{}*", ToLower(Name(book)));
    // CoDownloadAssetZip unpacks the book's other archives into these folders; one that does not
    // exist is skipped.
    for (std::string_view kind : {"sound", "chant", "story"}) {
        std::string folder = fmt::format("{}/{}", saveDirectory, kind);
        if (!Files::IsFolder(folder)) continue;
        for (auto& file : Files::List(folder, videoPattern)) files.push_back(std::move(file));
    }
    for (const auto& file : files) {
        std::string deleteError;
        // The first failure ends the run before any key is dropped: files deleted so far are gone,
        // while the archives stay marked as present.
        if (!Files::Delete(file, &deleteError)) {
            Logger::Error(deleteError);
            // An empty return means success to CoDeleteBookData, so a failure without a text gets
            // one here.
            return deleteError.empty() ? "Cannot delete " + file : deleteError;
        }
    }
    auto& store = engine::KeyValueStore::Shared();
    // The keys are the zip names CoUnpackArchive stored. The contents data key is left alone,
    // since that archive is not tied to one book.
    for (AssetZipType kind :
         {AssetZipType::ASSETBUNDLE, AssetZipType::SOUND, AssetZipType::CHANT, AssetZipType::STORY}) {
        store.Delete(EbookUtils::GetAssetZipName(book, kind));
    }
    return {};
}
}  // namespace

// CoDownloadAssetZip uses this layout, with a platform and a book folder, for ASSETBUNDLE alone;
// the other kinds are fetched from directly below serverUrl.
std::string TobaloAssetManager::GetAssetBundleDownloadUrl(BookType book, std::string_view name) const {
    return fmt::format("{}/{}/{}/{}", serverUrl, "android", EbookUtils::GetBookTypeFullName(book, true),
                       name);
}

engine::Failure TobaloAssetManager::Fail(std::string errorText) {
    error = std::move(errorText);
    return {error};
}

engine::RoutineOf<engine::Result<>> TobaloAssetManager::CoDownloadAssetZip(BookType book, AssetZipType kind) {
    error.clear();
    std::string zipName = EbookUtils::GetAssetZipName(book, kind);
    std::string url = kind == AssetZipType::ASSETBUNDLE ? GetAssetBundleDownloadUrl(book, zipName)
                                                        : fmt::format("{}/{}", serverUrl, zipName);
    auto request = engine::Http::Get(url, std::make_unique<CustomCertificateHandler>());
    Logger::Log("CoDownloadAssetZip >>> www.url : " + url);
    while (!request->IsDone()) {
        ON_DOWNLOADING(request->DownloadProgress());
        co_await engine::NextFrame();
    }
    if (!request->Succeeded()) {
        Logger::Error(request->Error());
        co_return Fail(request->Error());
    }
    // The loop ends without reporting the finished state, so the last fraction is sent once more
    // here; a failed request does not get this far.
    ON_DOWNLOADING(request->DownloadProgress());
    // ASSETBUNDLE files go straight into the save directory, the rest into a folder of their kind,
    // such as SOUND into "sound"; DeleteBookFiles looks in the same places.
    std::string folder = kind == AssetZipType::ASSETBUNDLE
                             ? GetSaveDirectoryPath()
                             : fmt::format("{}/{}", GetSaveDirectoryPath(), ToLower(Name(kind)));
    // CoUnpackArchive only borrows the request, which this routine's frame keeps alive until the
    // await is over.
    co_return co_await CoUnpackArchive(*request, std::move(folder), std::move(zipName));
}

engine::RoutineOf<engine::Result<>> TobaloAssetManager::CoDownloadContentsDataZip() {
    error.clear();
    auto request = engine::Http::Get(fmt::format("{}/{}", serverUrl, kContentsDataZip),
                                     std::make_unique<CustomCertificateHandler>());
    while (!request->IsDone()) co_await engine::NextFrame();
    if (!request->Succeeded()) {
        Logger::Error(request->Error());
        co_return Fail(request->Error());
    }
    std::string folder = fmt::format("{}/{}", GetSaveDirectoryPath(), "data");
    std::string deleteError;
    // The old folder goes only after the download succeeded, so a failed request leaves the old
    // data in place. Removing it keeps files that the new archive lacks from lingering. A failed
    // removal is logged and the unpacking still goes ahead.
    if (!Files::DeleteFolder(folder, &deleteError)) Logger::Error(deleteError);
    co_return co_await CoUnpackArchive(*request, std::move(folder),
                                       std::string(EbookConstants::CONTENTS_DATA_KEY));
}

engine::RoutineOf<engine::Result<>> TobaloAssetManager::CoUnpackArchive(const engine::HttpRequest& request,
                                                                        std::string folder, std::string key) {
    std::string unpackError;
    if (!Files::MakeFolders(folder, &unpackError)) {
        if (unpackError.empty()) unpackError = "cannot create " + folder;
        Logger::Error(unpackError);
    } else {
        engine::Result<> unpacked =
            co_await ZipArchiver::CoUnZipFromStream(request.Body(), std::move(folder), "");
        unpackError = unpacked.error;
    }
    // An archive that did not unpack whole must not count as present: it fails its step.
    if (!unpackError.empty()) co_return Fail(unpackError);
    auto& store = engine::KeyValueStore::Shared();
    // The key is written last, so a damaged archive is not marked by this run. A key that cannot
    // be stored is only logged, and the step still succeeds.
    if (!store.Set(key, EbookConstants::ASSETBUNDLE_DOWNLOADED)) Logger::Error(store.Error());
    co_await engine::NextFrame();
    co_return engine::Result<>{};
}

engine::RoutineOf<engine::Result<>> TobaloAssetManager::CoDeleteBookData(BookType book) {
    error.clear();
    // Dozens of video unlinks and four synced key deletes take longer than a frame: a worker does
    // them while the frames go on.
    std::string failure;
    const std::string saveDirectory = GetSaveDirectoryPath();
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    std::function<void()> work = [&failure, &saveDirectory, book] {
        failure = DeleteBookFiles(book, saveDirectory);
    };
    // The worker uses failure and saveDirectory by reference; both live in this routine's frame,
    // and failure is read only after the await resumes.
    co_await engine::CoRunOffMainThread(std::move(work));
    if (!failure.empty()) co_return Fail(failure);
    co_await engine::NextFrame();
    co_return engine::Result<>{};
}
