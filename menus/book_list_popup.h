// The first screen: the four level books side by side, the delete-mode toggle and the way to the
// grown-ups' page, both behind the grown-ups' question.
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
    // Asks the grown-ups' question and runs the action once it is answered right; unset, the
    // action runs at once.
    engine::Callback<engine::Callback<>> ON_ASK_GROWN_UP;
    engine::Callback<> GO_TO_GROWN_UPS;

    // Only its download-running flag is read here; set right after Initialize.
    TobaloDownloadManager* downloadManager = nullptr;

    void Initialize() override;
    void SetDownloadManager(TobaloDownloadManager* manager) { downloadManager = manager; }
    bool IsDeleteMode() const { return isDeleteMode; }
    void OnClickDeleteMode();
    void SetDeleteMode(bool onMode);
    // The toggle's tap: into delete mode behind the question; out of it, and while a download
    // runs (when the toggle does nothing), straight on.
    void OnTapDeleteMode();
    void OnClickGrownUpsButton();

    BookListComponent* GetBookListComponent() const { return bookListComponent; }

private:
    friend struct BookListPopupLayout;

    BookListComponent* bookListComponent = nullptr;
    engine::Button* deleteModeButton = nullptr;
    engine::Button* grownUpsButton = nullptr;
    // The picture for delete mode being off; the next one is for the mode being on.
    std::shared_ptr<engine::Texture> deleteModeSprite;
    std::shared_ptr<engine::Texture> deleteModeExitSprite;
    bool isDeleteMode = false;
};
