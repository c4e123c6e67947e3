// A callback field: assignable from any callable, invoked only when set.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Callback> && std::is_invocable_v<F&, Args...>)
        Callback(F&& f)
        : fn_(std::make_shared<std::function<void(Args...)>>(std::forward<F>(f))) {}

    // Invokes the callable if one is set. A handler may reassign or reset this very callback
    // while it runs: the callable being called is kept alive until it returns.
    void operator()(Args... args) const {
        if (!fn_) return;
        std::shared_ptr<std::function<void(Args...)>> keep = fn_;
        (*keep)(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return fn_ != nullptr; }
    void Reset() { fn_.reset(); }

private:
    std::shared_ptr<std::function<void(Args...)>> fn_;
};

}  // namespace engine
