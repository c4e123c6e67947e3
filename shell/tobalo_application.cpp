// The app-wide entry points, served by the platform.
#include "shell/tobalo_application.h"
#include "engine/core/logger.h"
#include "engine/net/network.h"
#include "engine/platform/application.h"

bool TobaloApplication::IsAvailableNetwork() {
    return engine::Network::IsReachable();
}

void TobaloApplication::Restart() {
    engine::Logger::Log("TobaloManager.Restart");
    // Without a current application, the request is logged but nothing restarts.
    if (auto* app = engine::Application::Current()) app->Restart();
}

void TobaloApplication::ExitApplication() {
    if (auto* app = engine::Application::Current()) app->Quit();
}

// Stays in force until SetScreenSystemTimeout is called; with no current application the request
// is dropped, not remembered for later.
void TobaloApplication::SetScreenNeverSleep() {
    if (auto* app = engine::Application::Current()) app->SetScreenNeverSleep(true);
}

void TobaloApplication::SetScreenSystemTimeout() {
    if (auto* app = engine::Application::Current()) app->SetScreenNeverSleep(false);
}
