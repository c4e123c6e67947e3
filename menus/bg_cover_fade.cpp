/*
 * Fades a cover layer in, or hides it at once.
 */
#include "menus/bg_cover_fade.h"

#include "engine/core/tween.h"

namespace {
constexpr float kCoverAlpha = 0.2f;
constexpr float kFadeSeconds = 0.3f;
}  // namespace

void SetBgCoverEnabled(engine::Image* cover, bool enable, engine::Color& remembered) {
    if (!cover) return;
    if (enable) {
        cover->SetActive(true);
        engine::Tweens::Fade(cover, kCoverAlpha, kFadeSeconds).Ease(engine::Ease::InCirc);
        return;
    }
    cover->SetActive(false);
    // The tint is kept and just the alpha drops to 0, so the next fade climbs from 0 to 0.2.
    remembered = cover->color.WithAlpha(0);
    cover->color = remembered;
}
