/*
 * Answers from the offline flag first, then from the system's interface list.
 */
#include "engine/net/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

bool Network::IsReachable() {
    if (offline_) return false;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool usable = false;
    for (ifaddrs* i = interfaces; i && !usable; i = i->ifa_next) {
        bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
        // An interface may have no address; it then counts as AF_UNSPEC and is not usable.
        int family = i->ifa_addr ? i->ifa_addr->sa_family : AF_UNSPEC;
        usable = up && (family == AF_INET || family == AF_INET6);
    }
    // The list is ours to free once getifaddrs succeeds.
    freeifaddrs(interfaces);
    return usable;
}

void Network::SetOffline(bool offline) {
    offline_ = offline;
}

}  // namespace engine
