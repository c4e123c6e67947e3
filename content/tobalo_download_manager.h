// Fetches everything a book needs in one go, with progress on the book's tile, and deletes a
// book's downloaded files again.
#pragma once

#include <string_view>

#include "app/enums.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"

class TobaloAssetManager;
class BookListMenu;

class TobaloDownloadManager : public engine::Node {
public:
    const char* ClassName() const override { return "TobaloDownloadManager"; }

    void Initialize(TobaloAssetManager* manager);
    engine::Routine CoDownloadSelectBook(BookListMenu* tile, BookType book);
    engine::Routine CoDeleteBookData(BookListMenu* tile, BookType book);
    void HideDownloadProgress(BookListMenu* tile);
    void InitializeCurrentBookListMenu(BookListMenu* tile, BookType book);

    int TotalProgress() const { return totalProgress; }
    float CurrentProgress() const { return currentProgress; }
    bool IsDownloading() const { return isDownloading; }

private:
    void FailDownload(BookListMenu* tile, BookType book, std::string_view message);

    TobaloAssetManager* assetManager = nullptr;
    int totalProgress = 4;
    float currentProgress = 0;
    bool isDownloading = false;
};
