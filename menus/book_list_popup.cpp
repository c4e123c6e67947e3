/*
 * Passes the screen's callbacks down to the book list and runs the delete-mode toggle and the
 * grown-ups button.
 */
#include "menus/book_list_popup.h"

#include "content/tobalo_download_manager.h"
#include "menus/book_list_component.h"
#include "model/sound_constants.h"

void BookListPopup::Initialize() {
    // The callbacks are handed on here, so they have to be set before Initialize.
    bookListComponent->ON_PLAY_EFFECT_SOUND = ON_PLAY_EFFECT_SOUND;
    bookListComponent->ON_DOWNLOAD_BOOK = ON_DOWNLOAD_BOOK;
    bookListComponent->GO_TO_UNIT_SELECT = GO_TO_UNIT_SELECT;
    bookListComponent->ON_DELETE_BOOK_DATA = ON_DELETE_BOOK_DATA;
    bookListComponent->Initialize();
    // Clearing first keeps a repeated Initialize from adding a second listener, which would flip
    // delete mode twice per tap.
    deleteModeButton->RemoveAllListeners();
    deleteModeButton->AddListener([this] { OnTapDeleteMode(); });
    grownUpsButton->RemoveAllListeners();
    grownUpsButton->AddListener([this] { OnClickGrownUpsButton(); });
}

void BookListPopup::OnTapDeleteMode() {
    const bool downloading = downloadManager && downloadManager->IsDownloading();
    // Only entering delete mode needs the question; leaving it goes straight through.
    if (isDeleteMode || downloading || !ON_ASK_GROWN_UP) {
        OnClickDeleteMode();
        return;
    }
    ON_PLAY_EFFECT_SOUND(SoundConstants::NORMAL_CLCIK);
    ON_ASK_GROWN_UP([this] { OnClickDeleteMode(); });
}

void BookListPopup::OnClickGrownUpsButton() {
    ON_PLAY_EFFECT_SOUND(SoundConstants::NORMAL_CLCIK);
    if (!ON_ASK_GROWN_UP) {
        GO_TO_GROWN_UPS();
        return;
    }
    ON_ASK_GROWN_UP([this] { GO_TO_GROWN_UPS(); });
}

void BookListPopup::OnClickDeleteMode() {
    // Checked again because a download may have started while the question was open.
    if (downloadManager && downloadManager->IsDownloading()) return;
    isDeleteMode = !isDeleteMode;
    SetDeleteMode(isDeleteMode);
    ON_PLAY_EFFECT_SOUND(SoundConstants::NORMAL_CLCIK);
}

// Changes only what is shown; the isDeleteMode flag is flipped in OnClickDeleteMode.
void BookListPopup::SetDeleteMode(bool onMode) {
    deleteModeButton->sprite = onMode ? deleteModeExitSprite : deleteModeSprite;
    // Delete mode is where a book's downloaded files can be removed: its tiles offer the button.
    if (onMode) {
        bookListComponent->ShowDeleteButtons();
    } else {
        bookListComponent->HideDeleteButtons();
    }
}
