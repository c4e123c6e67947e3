// Whether the internet can be reached, as far as the machine can tell without sending anything.
#pragma once

namespace engine {

class Network {
public:
    // False when offline was forced (--offline) or no network interface other than loopback is up.
    static bool IsReachable();
    static void SetOffline(bool offline);

private:
    static inline bool offline_ = false;
};

}  // namespace engine
