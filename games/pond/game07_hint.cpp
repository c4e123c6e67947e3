/*
 * Slides a hint panel out on a click and back after a pause. Initialize has to run before a text
 * is set, because it measures the layout that later widths and positions are based on.
 */
#include "games/pond/game07_hint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/tween.h"
#include "model/ebook_utils.h"

void Game07Hint::Initialize() {
    // Without this, a second Initialize would add a second click listener.
    hintButton->RemoveAllListeners();
    hintButton->AddListener([this] { OnClickHint(); });
    // Measured once: later hints resize the group, so measuring again would take a hint's size for
    // the layout's.
    if (!hasLayout) {
        initPositionVector = {REST_X, AnchoredPosition().y};
        initHintSizeVector = hintBgGroup->Size();
        hintSizeVector = initHintSizeVector;
        hasLayout = true;
    }
    Stop();
}

void Game07Hint::Stop() {
    // A slide still running would move the panel away from its rest place again.
    engine::Tweens::Kill(this);
    isShow = false;
    hintBgGroup->SetActive(false);
    if (hasLayout) SetAnchoredPosition(initPositionVector);
}

void Game07Hint::SetHintText(std::string_view text) {
    const float width =
        TEXT_PADDING + static_cast<float>(EbookUtils::GetTextWidth(text, &EbookUtils::GetWordWidthForGame07));
    hintText->text = text;
    SetHintWidth(width);
}

void Game07Hint::SetHintTextWithSize(std::string_view text, float width) {
    hintText->text = text;
    SetHintWidth(width);
}

void Game07Hint::SetHintWidth(float width) {
    // Only the width follows the text, up to hintMaxSize; the height stays as laid out.
    hintSizeVector = {std::min(width, hintMaxSize), initHintSizeVector.y};
    hintBgGroup->SetSize(hintSizeVector);
}

// Out so that the whole sentence shows, a pause to read it, then back.
void Game07Hint::OnClickHint() {
    // Clicks are ignored until the panel is back.
    if (isShow) return;
    isShow = true;
    hintBgGroup->SetActive(true);
    // A wider hint slides further: a layout width of 300 and a hint of 500 give -200.
    const float outX = std::trunc(initHintSizeVector.x - hintSizeVector.x);
    engine::Tweens::MoveLocalX(this, outX, SLIDE_TIME).OnComplete([this] {
        engine::Tweens::MoveLocalX(this, REST_X, SLIDE_TIME).Delay(SHOW_TIME).OnComplete([this] {
            isShow = false;
            hintBgGroup->SetActive(false);
        });
    });
}
