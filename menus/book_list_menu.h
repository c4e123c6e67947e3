// One book tile of the book list, with its download presentation and its delete button.
#pragma once

#include <string>

#include "content/book_download_tile.h"
#include "engine/core/callback.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/pressable_tile.h"
#include "model/enums.h"

class BookListMenuDownloadGauge;

class BookListMenu : public PressableTile, public BookDownloadTile {
public:
    explicit BookListMenu(std::string nodeName = "BookListMenu") : PressableTile(std::move(nodeName)) {}
    const char* ClassName() const override { return "BookListMenu"; }

    engine::Callback<BookListMenu*> ON_SELECT_MENU;
    engine::Callback<BookListMenu*> ON_DELETE_BOOK_DATA;

    // Every tile starts as downloaded, with its download presentation hidden.
    void Initialize(BookType type) override;
    // A book the device does not hold: under its cover with the download arrow, so that its tap
    // asks for the download. No screen does this (every book counts as stored); --offer-download does.
    void MarkNotDownloaded();
    BookType GetBookType() const { return bookType; }
    bool GetIsDownloaded() const { return isDownloaded; }
    void SetName(const std::string& name);
    void SetActiveDownloadCover(bool active);
    void SetActiveDownloadButton(bool active);
    void SetDownloadProgress(float progress);
    void ShowDownloadProgress();
    void HideDownloadProgress() override;
    void ShowDeleteDataButton();
    void HideDeleteDataButton() override;
    void OnPointerClick(const engine::PointerEvent&) override { ON_SELECT_MENU(this); }
    void OnClickDeleteData() { ON_DELETE_BOOK_DATA(this); }

    BookListMenuDownloadGauge* DownloadGauge() const { return downloadGauge; }
    engine::Button* DeleteDataButton() const { return deleteDataButton; }

private:
    friend struct BookListMenuLayout;

    engine::Image* bookImage = nullptr;
    engine::UINode* downloadCover = nullptr;
    engine::Image* downloadButtonImage = nullptr;
    engine::Text* bookNameText = nullptr;
    BookListMenuDownloadGauge* downloadGauge = nullptr;
    engine::Button* deleteDataButton = nullptr;
    BookType bookType = BookType::L1;
    bool isDownloaded = false;
};
