// The choice after a book: its audio tracks or its units.
#pragma once

#include <array>

#include "engine/core/callback.h"
#include "engine/ui/button.h"
#include "model/enums.h"
#include "shell/ui_popup.h"

// Remembers the book picked earlier and hands it to one of two callbacks, depending on which
// choice is tapped. The callbacks receive currentBookType, so the book has to be set before either
// button can be used.
class AudioSelectPopup : public UIPopup {
public:
    const char* ClassName() const override { return "AudioSelectPopup"; }

    engine::Callback<BookType> GO_TO_UNIT_SELECT;
    engine::Callback<BookType> GO_TO_AUDIO_PLAYER;

    void Initialize() override {}
    void SetBookType(BookType book);
    void OnClickContentsBtn() { GO_TO_UNIT_SELECT(currentBookType); }
    void OnClickAudioBtn() { GO_TO_AUDIO_PLAYER(currentBookType); }

    BookType CurrentBookType() const { return currentBookType; }
    int NowBookNum() const { return nowBookNum; }

private:
    friend struct AudioSelectPopupLayout;

    // One cover group per book, filled by the layout; the index is the BookType value.
    std::array<engine::UINode*, 4> bookImgGrp{};
    engine::Button* audioButton = nullptr;
    engine::Button* contentsButton = nullptr;
    BookType currentBookType = BookType::L1;
    int nowBookNum = 1;
};
