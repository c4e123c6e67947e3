// Where content lives and how it moves: local paths and server addresses, the built-in asset
// packages that fill the book libraries, and a unit's video fetched on demand.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "model/enums.h"
#include "shell/alert_message.h"

class VideoDownloadEntry;
class EbookSprites;
class EbookAudioClips;
class EbookTrackAudioClips;

namespace engine {
class HttpRequest;
}

class TobaloAssetManager : public engine::Node {
public:
    const char* ClassName() const override { return "TobaloAssetManager"; }

    // Receives the download fraction of the archive being fetched.
    engine::Callback<float> ON_DOWNLOADING;
    // Why the last archive download failed; empty after a success. The routines also hand it to
    // the routine awaiting them.
    std::string error;
    // Base address of the content server, ending in "/00_eltapp/Quillory/".
    std::string serverUrl;
    // Shows a video download failure; the alert closes on OK.
    engine::Callback<const AlertMessage&> ON_SHOW_ALERT;

    std::string GetSaveDirectoryPath() const;
    std::string GetDownloadAssetsPath(std::string_view name) const;
    std::string GetStreamingAssetsPath(std::string_view name) const;
    // Where a unit's video is stored: below the save directory, in its kind's folder ("sound").
    std::string GetMovieFilePath(std::string_view kind, std::string_view fileName) const;
    bool IsExistMovieFile(std::string_view kind, std::string_view fileName) const;

    engine::Routine CoLoadSpriteAssetBundleFromFileAsync(EbookSprites* sprites, std::string name);
    engine::Routine CoLoadAudioAssetBundleFromFileAsync(EbookAudioClips* clips, std::string name);
    engine::Routine CoLoadAudioTrackAssetBundleFromFileAsync(EbookTrackAudioClips* tracks, std::string name);
    // For packages a book download unpacked into the save directory.
    void LoadSpriteAssetBundleFromFile(EbookSprites* sprites, std::string_view name);
    void LoadAudioAssetBundleFromFile(EbookAudioClips* clips, std::string_view name);

    // Fetches the video `fileName` for `entry`; its progress and result show on the entry only
    // while the entry still shows that video.
    engine::Routine CoDownloadMovieFile(VideoDownloadEntry* entry, std::string fileName);
    // Whether the video of that name is being fetched, whichever entry asked for it.
    bool IsDownloadingMovieFile(std::string_view fileName) const;

    // A book's archives and the content data archive, each unpacked below the save directory and
    // marked in the key-value store; each gives success or the failure's text.
    std::string GetAssetBundleDownloadUrl(BookType book, std::string_view name) const;
    engine::RoutineOf<engine::Result<>> CoDownloadAssetZip(BookType book, AssetZipType kind);
    engine::RoutineOf<engine::Result<>> CoDownloadContentsDataZip();
    engine::RoutineOf<engine::Result<>> CoDeleteBookData(BookType book);

private:
    // Unpacks a finished request's body and marks the archive as present.
    engine::RoutineOf<engine::Result<>> CoUnpackArchive(const engine::HttpRequest& request,
                                                        std::string folder, std::string key);
    // Keeps the failure's text in `error` and gives it as the result.
    engine::Failure Fail(std::string errorText);
    // `reason` is the plain sentence and picture for the technical `errorText`.
    void OnDownloadMovieFileFailed(VideoDownloadEntry* entry, const std::string& fileName,
                                   const std::string& errorText, const AlertMessage& reason);

    // The videos being fetched, by file name.
    std::set<std::string, std::less<>> downloadingMovieFiles;
};
