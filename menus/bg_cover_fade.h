// The tinted layer behind the unit and contents screens: faded in once a screen has slid in,
// cleared at once when it starts to leave, so that the next fade starts from transparent.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/image.h"

// `remembered` keeps the layer's colour as last hidden.
void SetBgCoverEnabled(engine::Image* cover, bool enable, engine::Color& remembered);
