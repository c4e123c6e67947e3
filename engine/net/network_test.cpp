/*
 * Checks that forced offline wins.
 */
#include <gtest/gtest.h>

#include "engine/net/network.h"

namespace engine {
namespace {

TEST(NetworkTest, OfflineIsUnreachableWhateverTheInterfaces) {
    Network::SetOffline(true);
    EXPECT_FALSE(Network::IsReachable());
    // The flag is static, so later tests would see it.
    Network::SetOffline(false);
}

}  // namespace
}  // namespace engine
