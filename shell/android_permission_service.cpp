/*
 * Simulates the permission service with one fixed answer, whichever permission is named.
 */
#include "shell/android_permission_service.h"

std::optional<SimulatedPermissionService::Answer> SimulatedPermissionService::ParseAnswer(
    std::string_view text) {
    if (text == "granted") return Answer::Granted;
    if (text == "allow") return Answer::Allow;
    if (text == "deny") return Answer::Deny;
    if (text == "never") return Answer::Never;
    return std::nullopt;
}

bool SimulatedPermissionService::IsGranted(std::string_view) {
    // Once a request has been allowed, later checks report it as granted.
    return answer_ == Answer::Granted || allowed_;
}

void SimulatedPermissionService::Request(std::string_view, const PermissionCallbacks& callbacks) {
    switch (answer_) {
        case Answer::Granted:
        case Answer::Allow:
            // Set before the callback, which runs inside Request, so a check made from there
            // already sees the grant.
            allowed_ = true;
            callbacks.OnAllow();
            break;
        case Answer::Deny:
            callbacks.OnDeny();
            break;
        case Answer::Never:
            callbacks.OnDenyNeverAskAgain();
            break;
    }
}
