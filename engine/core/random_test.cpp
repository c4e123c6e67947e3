/*
 * Checks the range ends, empty ranges and repeatability of the random source, using fixed seeds so
 * that each run draws the same numbers.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(RandomTest, IntegersComeFromTheHalfOpenRange) {
    Random random(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(random.Range(-6, 6));
    // Equality proves both halves: all twelve values turn up, and the excluded 6 never does.
    EXPECT_EQ(seen, (std::set<int>{-6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(random.Range(3, 3), 3);  // empty range: the minimum
}

TEST(RandomTest, RealsStayInTheClosedRange) {
    Random random(7);
    for (int i = 0; i < 2000; ++i) {
        float x = random.Range(100.0f, 150.0f);
        ASSERT_GE(x, 100.0f);
        ASSERT_LE(x, 150.0f);
    }
    // Equal bounds return the minimum itself, so exact comparison is fine.
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(123), b(123);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
}  // namespace engine
