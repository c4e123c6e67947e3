// The Android runtime permission service as the app uses it: ask whether a permission is granted,
// and request one, which answers exactly one of three ways.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/callback.h"

namespace AndroidPermission {
inline constexpr std::string_view WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
}

struct PermissionCallbacks {
    engine::Callback<> OnAllow;
    engine::Callback<> OnDeny;
    engine::Callback<> OnDenyNeverAskAgain;
};

class AndroidPermissionService {
public:
    virtual ~AndroidPermissionService() = default;
    virtual bool IsGranted(std::string_view permission) = 0;
    virtual void Request(std::string_view permission, const PermissionCallbacks& callbacks) = 0;
};

// Stands in for the device when the desktop build acts as Android: the user answers every
// request the same way at once.
class SimulatedPermissionService : public AndroidPermissionService {
public:
    enum class Answer { Granted, Allow, Deny, Never };

    explicit SimulatedPermissionService(Answer answer) : answer_(answer) {}
    // "granted", "allow", "deny" or "never"; nothing for any other text.
    static std::optional<Answer> ParseAnswer(std::string_view text);

    bool IsGranted(std::string_view permission) override;
    void Request(std::string_view permission, const PermissionCallbacks& callbacks) override;

private:
    Answer answer_;
    bool allowed_ = false;
};
