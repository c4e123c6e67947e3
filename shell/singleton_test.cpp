#include "shell/singleton.h"

#include <gtest/gtest.h>

namespace {

struct Plain : Singleton<Plain> {
    int value = 0;
};

// Shaped like a node: a name and a class name, so a created instance is named after its type.
struct Named : Singleton<Named> {
    std::string name;
    const char* ClassName() const { return "Named"; }
};

TEST(Singleton, FindsALiveObjectBeforeCreatingOne) {
    {
        Plain live;
        live.value = 7;
        EXPECT_EQ(Plain::Instance(), &live);
    }
    // The live one is gone: a fresh instance is made and kept until released.
    Plain* created = Plain::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->value, 0);
    EXPECT_EQ(Plain::Instance(), created);
    Plain::ReleaseInstance();
}

TEST(Singleton, ReleaseForgetsTheCachedInstance) {
    Plain first;
    EXPECT_EQ(Plain::Instance(), &first);
    Plain::ReleaseInstance();
    Plain second;
    // `first` is still alive and registered first, so it is found again.
    EXPECT_EQ(Plain::Instance(), &first);
    Plain::ReleaseInstance();
}

TEST(Singleton, CreatedInstanceIsNamedAfterItsType) {
    Named* created = Named::Instance();
    EXPECT_EQ(created->name, "Named");
    Named::ReleaseInstance();
}

}  // namespace
