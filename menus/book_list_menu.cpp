/*
 * Keeps a book tile's stored flag in step with its download presentation: the cover, the arrow on
 * it and the gauge. A download runs through ShowDownloadProgress, then SetDownloadProgress as data
 * arrives, then HideDownloadProgress, with the gauge's running flag guarding both ends. Widget
 * pointers are tested for null, so a tile lacking a part skips that step.
 */
#include "menus/book_list_menu.h"

#include "menus/book_list_menu_download_gauge.h"

void BookListMenu::Initialize(BookType type) {
    bookType = type;
    isDownloaded = true;
    if (downloadGauge) downloadGauge->Hide();
    SetActiveDownloadButton(false);
    SetActiveDownloadCover(false);
}

void BookListMenu::MarkNotDownloaded() {
    isDownloaded = false;
    SetActiveDownloadCover(true);
    SetActiveDownloadButton(true);
}

void BookListMenu::SetName(const std::string& name) {
    if (bookNameText) bookNameText->text = name;
}

void BookListMenu::SetActiveDownloadCover(bool active) {
    if (downloadCover) downloadCover->SetActive(active);
}

void BookListMenu::SetActiveDownloadButton(bool active) {
    if (downloadButtonImage) downloadButtonImage->SetActive(active);
}

void BookListMenu::SetDownloadProgress(float progress) {
    if (downloadGauge) downloadGauge->SetProgress(progress);
}

void BookListMenu::ShowDownloadProgress() {
    // Without the running check, a repeated start would reach Show and reset the fill to 0 in
    // mid-download.
    if (!downloadGauge || downloadGauge->GetIsProgressing()) return;
    SetActiveDownloadButton(false);
    downloadGauge->Show();
    downloadGauge->StartProgress();
}

void BookListMenu::HideDownloadProgress() {
    if (!downloadGauge || !downloadGauge->GetIsProgressing()) return;
    downloadGauge->EndProgress();
    isDownloaded = true;
    // The gauge's own active flag stays on; as a child of the cover it disappears with it.
    SetActiveDownloadCover(false);
}

void BookListMenu::ShowDeleteDataButton() {
    if (deleteDataButton) deleteDataButton->SetActive(true);
}

void BookListMenu::HideDeleteDataButton() {
    if (deleteDataButton) deleteDataButton->SetActive(false);
}
