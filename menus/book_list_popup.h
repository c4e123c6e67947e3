// The first screen: the four level books side by side, and the delete-mode toggle.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "model/enums.h"
#include "shell/ui_popup.h"

class BookListComponent;
class BookListMenu;
class TobaloDownloadManager;

class BookListPopup : public UIPopup {
public:
    const char* ClassName() const override { return "BookListPopup"; }

    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;
    engine::Callback<BookListMenu*> ON_DOWNLOAD_BOOK;
    engine::Callback<BookType> GO_TO_UNIT_SELECT;
    engine::Callback<BookListMenu*> ON_DELETE_BOOK_DATA;

    // Only its download-running flag is read here; set right after Initialize.
    TobaloDownloadManager* downloadManager = nullptr;

    void Initialize() override;
    void SetDownloadManager(TobaloDownloadManager* manager) { downloadManager = manager; }
    bool IsDeleteMode() const { return isDeleteMode; }
    void OnClickDeleteMode();
    void SetDeleteMode(bool onMode);

    BookListComponent* GetBookListComponent() const { return bookListComponent; }

private:
    friend struct BookListPopupLayout;

    BookListComponent* bookListComponent = nullptr;
    engine::Button* deleteModeButton = nullptr;
    std::shared_ptr<engine::Texture> deleteModeSprite;
    std::shared_ptr<engine::Texture> deleteModeExitSprite;
    bool isDeleteMode = false;
};
