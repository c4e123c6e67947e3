/*
 * Drives the fill of a progress bar and resets it whenever the bar is shown.
 */
#include "menus/book_list_menu_download_gauge.h"

void BookListMenuDownloadGauge::Initialize() {
    isProgressing = false;
    SetProgress(0);
}

void BookListMenuDownloadGauge::Show() {
    SetActive(true);
    // This clears the running flag too, so StartProgress has to come after Show.
    Initialize();
}

void BookListMenuDownloadGauge::Hide() {
    SetActive(false);
}

void BookListMenuDownloadGauge::SetProgress(float progress) {
    if (fillImage) fillImage->fillAmount = progress;
}

float BookListMenuDownloadGauge::Progress() const {
    return fillImage ? fillImage->fillAmount : 0;
}
