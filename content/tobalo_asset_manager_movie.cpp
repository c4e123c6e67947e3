// The asset manager's on-demand download of one unit's video.
#include <fmt/format.h>

#include <atomic>
#include <future>
#include <memory>

#include "app/model/enums.h"
#include "content/custom_certificate_handler.h"
#include "content/tobalo_asset_manager.h"
#include "content/video_download_entry.h"
#include "engine/core/background_job.h"
#include "engine/core/logger.h"
#include "engine/net/http.h"
#include "engine/storage/files.h"

using engine::Files;
using engine::Logger;

engine::Routine TobaloAssetManager::CoDownloadMovieFile(VideoDownloadEntry* entry, std::string fileName) {
    std::string kind = ToLower(Name(entry->GetMenuType()));
    std::string url = fmt::format("{}/{}/{}.mp4", serverUrl, kind, fileName);
    auto request = engine::Http::Get(url, std::make_unique<CustomCertificateHandler>());
    Logger::Log("CoDownloadMovieFile >>> www.url : " + url);
    while (!request->IsDone()) {
        entry->FillCoverImage(request->DownloadProgress());
        co_await engine::NextFrame();
    }
    if (!request->Succeeded()) {
        OnDownloadMovieFileFailed(entry, request->Error());
        co_return;
    }
    entry->FillCoverImage(request->DownloadProgress());

    // A video is large: it is written off the frame loop, whole or not at all.
    std::string folder = fmt::format("{}/{}", GetSaveDirectoryPath(), kind);
    std::string path = GetMovieFilePath(kind, fileName);
    std::span<const uint8_t> body = request->Body();
    // The flag, not the future, tells the frames the write is over: it is set before the
    // background job ends, so a headless frame that waited for the job always sees it.
    std::string writeError;
    std::atomic<bool> finished{false};
    auto writing = std::async(std::launch::async, [&, job = engine::BackgroundJob()]() mutable {
        bool written = Files::MakeFolders(folder, &writeError) && Files::WriteAll(path, body, &writeError);
        if (!written && writeError.empty()) writeError = "Cannot write " + path;
        if (written) writeError.clear();
        finished.store(true, std::memory_order_release);
        job.End();
    });
    co_await engine::Until([&finished] { return finished.load(std::memory_order_acquire); });
    writing.get();
    if (!writeError.empty()) {
        OnDownloadMovieFileFailed(entry, writeError);
        co_return;
    }
    co_await engine::NextFrame();
    entry->SetCoverImage(false);
    entry->SetIsDownloading(false);
}

void TobaloAssetManager::OnDownloadMovieFileFailed(VideoDownloadEntry* entry, const std::string& errorText) {
    Logger::Error(errorText);
    ON_SHOW_ALERT("An error occurred while downloading.", errorText);
    entry->SetIsDownloading(false);
    entry->SetCoverImage(true);
}
