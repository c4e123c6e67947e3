// The start-up walk through the Android permissions the app needs; a refusal ends the app after
// telling the user.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "shell/android_permission_service.h"

class TobaloNavigator;

class AndroidPermissionComponent : public engine::Node {
public:
    AndroidPermissionComponent();
    const char* ClassName() const override { return "AndroidPermissionComponent"; }

    // Takes ownership. Set it before Activate, as without a service the walk stops at its first
    // request.
    void SetPermissionService(std::unique_ptr<AndroidPermissionService> service) {
        permissionService = std::move(service);
    }
    // Not owned, so it must outlive this component; a refusal needs it to show the alert.
    void SetNavigator(TobaloNavigator* navigator) { tobaloNavigator = navigator; }

    void Activate();
    void Deactivate();
    void CheckAndoridPermissions();
    void RequestPermission(std::string_view permission);
    void CheckNextPermission();
    void OnAllow();
    void OnDeny();
    void OnDenyNeverAskAgain();
    void CloseApp();
    void EndCheckPermission() { Deactivate(); }

protected:
    void OnDisable() override;

private:
    engine::Routine CoCheckNextPermissionLater();

    // Asked in this order; the constructor fills it.
    std::vector<std::string> checkPermissions;
    TobaloNavigator* tobaloNavigator = nullptr;
    std::unique_ptr<AndroidPermissionService> permissionService;
    // Built once in the constructor and passed with each request.
    PermissionCallbacks answers;
    int checkPermissionIndex = 0;
    // The list's size, taken anew when a walk starts.
    int maxPermissionIndex = 0;
    // Set only while the wait after an allowed permission runs, so OnDisable can cancel it.
    engine::RoutineHandle pendingStep;
};
