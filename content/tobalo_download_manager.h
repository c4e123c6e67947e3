// Fetches everything a book needs in one go, with progress on the book's tile, and deletes a
// book's downloaded files again.
#pragma once

#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "model/enums.h"
#include "shell/alert_message.h"

class TobaloAssetManager;
class BookDownloadTile;

class TobaloDownloadManager : public engine::Node {
public:
    const char* ClassName() const override { return "TobaloDownloadManager"; }

    // Shows a failure and the action of its OK button.
    engine::Callback<const AlertMessage&, engine::Callback<>> ON_SHOW_ALERT;

    void Initialize(TobaloAssetManager* manager);
    engine::Routine CoDownloadSelectBook(BookDownloadTile* tile, BookType book);
    engine::Routine CoDeleteBookData(BookDownloadTile* tile, BookType book);
    void HideDownloadProgress(BookDownloadTile* tile);
    void InitializeCurrentBookListMenu(BookDownloadTile* tile, BookType book);

    int TotalProgress() const { return totalProgress; }
    float CurrentProgress() const { return currentProgress; }
    bool IsDownloading() const { return isDownloading; }

private:
    // `reason`: the failed archive's technical error, shown only under "Details".
    void FailDownload(BookDownloadTile* tile, BookType book, std::string_view message,
                      std::string_view reason);

    TobaloAssetManager* assetManager = nullptr;
    int totalProgress = 4;
    float currentProgress = 0;
    bool isDownloading = false;
};
