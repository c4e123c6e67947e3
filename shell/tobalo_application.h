// The app-wide entry points every screen and manager may use: the two alerts, the canvas
// scaling choice, the network check, quitting and restarting, and the screen sleep switches.
// The controller derives from this, so they read as TobaloManager's statics where it wires them.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/callback.h"

struct TobaloApplication {
    static inline engine::Callback<std::string_view, std::string_view, engine::Callback<>> ON_SHOW_ALERT;
    static inline engine::Callback<std::string_view, std::optional<std::string_view>, engine::Callback<>,
                                   engine::Callback<>>
        ON_SHOW_DOWNLOAD_ALERT;
    static inline float matchWidthOrHeight = 0;

    static bool IsAvailableNetwork();
    static void Restart();
    static void ExitApplication();
    static void SetScreenNeverSleep();
    static void SetScreenSystemTimeout();
};
