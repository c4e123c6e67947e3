/*
 * Shows the cover of the chosen book and binds the two buttons that pass that book on.
 */
#include "menus/audio_select_popup.h"

void AudioSelectPopup::SetBookType(BookType book) {
    currentBookType = book;
    const int value = static_cast<int>(book);
    // An out-of-range book such as 7 keeps the cover shown before, though currentBookType has
    // already taken the new value.
    if (value >= 0 && value < static_cast<int>(bookImgGrp.size())) nowBookNum = value;
    for (size_t i = 0; i < bookImgGrp.size(); ++i) {
        if (bookImgGrp[i]) bookImgGrp[i]->SetActive(static_cast<int>(i) == nowBookNum);
    }
    // Re-bound on every book so that each click reaches exactly one handler.
    audioButton->RemoveAllListeners();
    audioButton->AddListener([this] { OnClickAudioBtn(); });
    contentsButton->RemoveAllListeners();
    contentsButton->AddListener([this] { OnClickContentsBtn(); });
}
