// The asset manager's on-demand download of one unit's video.
#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "content/custom_certificate_handler.h"
#include "content/tobalo_asset_manager.h"
#include "content/video_download_entry.h"
#include "engine/core/logger.h"
#include "engine/core/off_main_thread.h"
#include "engine/net/http.h"
#include "engine/storage/files.h"
#include "model/enums.h"

using engine::Files;
using engine::Logger;

namespace {

// Marks a video as being fetched for as long as its routine lives, however it ends.
class MovieDownloadMark {
public:
    MovieDownloadMark(std::set<std::string, std::less<>>& files, std::string name)
        : files_(files), name_(name) {
        files_.insert(std::move(name));
    }
    ~MovieDownloadMark() { files_.erase(name_); }
    MovieDownloadMark(const MovieDownloadMark&) = delete;
    MovieDownloadMark& operator=(const MovieDownloadMark&) = delete;

private:
    std::set<std::string, std::less<>>& files_;
    std::string name_;
};

constexpr const char* kDownloadFailed = "An error occurred while downloading.";

// What a parent reads for a request that failed: the server's answer when it gave one.
AlertMessage RequestFailure(const engine::HttpRequest& request) {
    if (request.StatusCode() == 404)
        return {kDownloadFailed, "The video is not on the server.", request.Error(),
                AlertPictures::VIDEO_MISSING};
    return {kDownloadFailed, "The server could not be reached.", request.Error(), AlertPictures::SERVER};
}

// A video that could not be written: most often a full device.
AlertMessage WriteFailure(const std::string& folder, size_t bytes, const std::string& errorText) {
    std::error_code error;
    const auto space = std::filesystem::space(folder, error);
    const bool full =
        errorText.find("No space left") != std::string::npos || (!error && space.available < bytes);
    if (full)
        return {kDownloadFailed, "There is not enough space on this device.", errorText,
                AlertPictures::NO_SPACE};
    return {kDownloadFailed, "The video could not be saved on this device.", errorText,
            AlertPictures::NO_SPACE};
}

}  // namespace

bool TobaloAssetManager::IsDownloadingMovieFile(std::string_view fileName) const {
    return downloadingMovieFiles.find(fileName) != downloadingMovieFiles.end();
}

engine::Routine TobaloAssetManager::CoDownloadMovieFile(VideoDownloadEntry* entry, std::string fileName) {
    MovieDownloadMark mark(downloadingMovieFiles, fileName);
    if (serverUrl.empty() || CustomCertificateHandler::PUBLIC_KEY.empty()) {
        // Nothing to ask: the installation has not been told where the videos are.
        OnDownloadMovieFileFailed(entry, fileName, "No content server settings (serverUrl, serverKey)",
                                  {"Videos need the content server's address and key: see `tobalo --help`",
                                   "", "", AlertPictures::SETTINGS});
        co_return;
    }
    // The entry may meanwhile show another unit's video: then this download leaves it alone.
    auto showsIt = [entry, &fileName] { return entry->GetVideoFileName() == fileName; };
    std::string kind = ToLower(Name(entry->GetMenuType()));
    std::string url = fmt::format("{}/{}/{}.mp4", serverUrl, kind, fileName);
    auto request = engine::Http::Get(url, std::make_unique<CustomCertificateHandler>());
    Logger::Log("CoDownloadMovieFile >>> www.url : " + url);
    while (!request->IsDone()) {
        if (showsIt()) entry->FillCoverImage(request->DownloadProgress());
        co_await engine::NextFrame();
    }
    if (!request->Succeeded()) {
        OnDownloadMovieFileFailed(entry, fileName, request->Error(), RequestFailure(*request));
        co_return;
    }
    if (showsIt()) entry->FillCoverImage(request->DownloadProgress());

    // A video is large: it is written off the frame loop, whole or not at all.
    std::string folder = fmt::format("{}/{}", GetSaveDirectoryPath(), kind);
    std::string path = GetMovieFilePath(kind, fileName);
    std::span<const uint8_t> body = request->Body();
    std::string writeError;
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    std::function<void()> write = [&] {
        bool written = Files::MakeFolders(folder, &writeError) && Files::WriteAll(path, body, &writeError);
        if (!written && writeError.empty()) writeError = "Cannot write " + path;
        if (written) writeError.clear();
    };
    co_await engine::CoRunOffMainThread(std::move(write));
    if (!writeError.empty()) {
        OnDownloadMovieFileFailed(entry, fileName, writeError, WriteFailure(folder, body.size(), writeError));
        co_return;
    }
    co_await engine::NextFrame();
    if (!showsIt()) co_return;
    entry->SetCoverImage(false);
    entry->SetIsDownloading(false);
}

void TobaloAssetManager::OnDownloadMovieFileFailed(VideoDownloadEntry* entry, const std::string& fileName,
                                                   const std::string& errorText, const AlertMessage& reason) {
    Logger::Error(errorText);
    ON_SHOW_ALERT(reason);
    if (entry->GetVideoFileName() != fileName) return;
    entry->SetIsDownloading(false);
    entry->SetCoverImage(true);
}
