// The controller's application-wide utilities on the platform.
#include "app/tobalo_manager.h"
#include "engine/core/logger.h"
#include "engine/net/network.h"
#include "engine/platform/application.h"

bool TobaloManager::IsAvailableNetwork() {
    return engine::Network::IsReachable();
}

void TobaloManager::Restart() {
    engine::Logger::Log("TobaloManager.Restart");
    // Current() can be null when no application is running; the request is then dropped. The
    // methods below follow the same rule.
    if (auto* app = engine::Application::Current()) app->Restart();
}

void TobaloManager::ExitApplication() {
    if (auto* app = engine::Application::Current()) app->Quit();
}

void TobaloManager::SetScreenNeverSleep() {
    if (auto* app = engine::Application::Current()) app->SetScreenNeverSleep(true);
}

void TobaloManager::SetScreenSystemTimeout() {
    // The counterpart of SetScreenNeverSleep: it lifts the hold, so the device's own timeout
    // applies again.
    if (auto* app = engine::Application::Current()) app->SetScreenNeverSleep(false);
}
