/*
 * Walks a list of permissions one at a time, asking the service for each one not yet granted. A
 * granted permission moves on at once, an allowed one after a short wait, and the end of the list
 * deactivates the component. A refusal stops the walk and shows an alert whose action exits the
 * app.
 */
#include "shell/android_permission_component.h"

#include <string>

#include "engine/core/logger.h"
#include "shell/tobalo_application.h"
#include "shell/tobalo_navigator.h"

using engine::Logger;

AndroidPermissionComponent::AndroidPermissionComponent()
    : checkPermissions{std::string(AndroidPermission::WRITE_EXTERNAL_STORAGE)} {
    // The callbacks hold this component's address, so it must outlive any request still waiting
    // for its answer.
    answers.OnAllow = [this] { OnAllow(); };
    answers.OnDeny = [this] { OnDeny(); };
    answers.OnDenyNeverAskAgain = [this] { OnDenyNeverAskAgain(); };
}

void AndroidPermissionComponent::Activate() {
    SetActive(true);
    CheckAndoridPermissions();
}

void AndroidPermissionComponent::Deactivate() {
    SetActive(false);
}

void AndroidPermissionComponent::CheckAndoridPermissions() {
    checkPermissionIndex = 0;
    maxPermissionIndex = static_cast<int>(checkPermissions.size());
    if (maxPermissionIndex > 0) RequestPermission(checkPermissions.front());
}

void AndroidPermissionComponent::RequestPermission(std::string_view permission) {
    Logger::Log(std::string(">>> RequestPermission : ").append(permission));
    if (!permissionService) return;
    if (permissionService->IsGranted(permission)) {
        // Permissions already granted are passed within the same call, with no wait.
        CheckNextPermission();
        return;
    }
    permissionService->Request(permission, answers);
}

void AndroidPermissionComponent::CheckNextPermission() {
    checkPermissionIndex += 1;
    Logger::Log(">>> CheckNextPermission : " + std::to_string(checkPermissionIndex));
    // With one permission the index goes from 0 to 1, which is no longer below 1, so the walk
    // completes.
    if (checkPermissionIndex < maxPermissionIndex) {
        RequestPermission(checkPermissions[static_cast<size_t>(checkPermissionIndex)]);
        return;
    }
    Logger::Log("--- Complete CheckPermissions ---");
    Deactivate();
}

void AndroidPermissionComponent::OnAllow() {
    pendingStep = StartRoutine(CoCheckNextPermissionLater());
}

engine::Routine AndroidPermissionComponent::CoCheckNextPermissionLater() {
    co_await engine::Seconds(0.3f);
    // Cleared before moving on, because the last step deactivates the component and OnDisable
    // would otherwise stop the routine that is still running.
    pendingStep = {};
    CheckNextPermission();
}

void AndroidPermissionComponent::OnDeny() {
    if (!tobaloNavigator) return;
    tobaloNavigator->ShowAlert("The app grant permission has been denied.", "The app will be terminated.",
                               [this] { CloseApp(); });
}

void AndroidPermissionComponent::OnDenyNeverAskAgain() {
    OnDeny();
}

void AndroidPermissionComponent::CloseApp() {
    TobaloApplication::ExitApplication();
}

void AndroidPermissionComponent::OnDisable() {
    if (pendingStep) StopRoutine(pendingStep);
    pendingStep = {};
}
