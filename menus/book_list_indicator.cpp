/*
 * Shows a page dot's state through the alpha of its image alone. Initialize must come before
 * Activate or Deactivate, because it remembers the authored colour they reuse. MakeCopy gives a
 * new dot that needs its own Initialize.
 */
#include "menus/book_list_indicator.h"

#include "engine/core/logger.h"

void BookListIndicator::Initialize() {
    indicatorTf = this;
    if (!indicatorImage) {
        engine::Logger::Log("BookListIndicator.Initialize : indicatorImage is null");
        return;
    }
    indicatorColor = indicatorImage->color;
}

void BookListIndicator::Activate() {
    ApplyAlpha(1);
}

void BookListIndicator::Deactivate() {
    ApplyAlpha(0.5f);
}

void BookListIndicator::ApplyAlpha(float alpha) {
    indicatorColor.a = alpha;
    if (indicatorImage) indicatorImage->color = indicatorColor;
}

BookListIndicator* BookListIndicator::MakeCopy(engine::UINode* parent, std::string copyName) const {
    auto* copy = parent->AddChild<BookListIndicator>(std::move(copyName));
    copy->SetAnchors(AnchorMin(), AnchorMax());
    copy->SetPivot(Pivot());
    copy->SetSizeDelta(SizeDelta());
    // A dot without an image is copied without one; its alpha changes then have no visible effect.
    if (indicatorImage) {
        auto* image = copy->AddChild<engine::Image>(indicatorImage->name);
        image->SetAnchors(indicatorImage->AnchorMin(), indicatorImage->AnchorMax());
        image->SetSizeDelta(indicatorImage->SizeDelta());
        image->sprite = indicatorImage->sprite;
        // This is the colour at this moment, alpha included, so the caller sets the copy's state
        // afterwards.
        image->color = indicatorImage->color;
        image->raycastTarget = false;
        copy->indicatorImage = image;
    }
    return copy;
}
