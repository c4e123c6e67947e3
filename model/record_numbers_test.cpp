/*
 * Pins which texts count as numbers and as hints, with one table of cases for ReadInt and one for
 * ReadHint.
 */
#include "model/record_numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordNumbersTest, WholeNumbersWithTheSpacesAroundThemTrimmed) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Only outer spaces and tabs are dropped, so "1 0" fails. A plus sign is refused, and
    // 99999999999 does not fit a 32-bit int.
    for (const Case& c : {Case{"10", 10}, Case{" 10", 10}, Case{"-20 ", -20}, Case{"\t7\t", 7}, Case{"0", 0},
                          Case{"12px", std::nullopt}, Case{"1.5", std::nullopt}, Case{"1 0", std::nullopt},
                          Case{"+3", std::nullopt}, Case{"", std::nullopt}, Case{"  ", std::nullopt},
                          Case{"99999999999", std::nullopt}}) {
        EXPECT_EQ(RecordNumbers::ReadInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(RecordNumbersTest, HintsAreThreeNumbers) {
    using RecordNumbers::Hint;
    struct Case {
        const char* text;
        std::optional<Hint> hint;
    };
    // Each piece is trimmed by itself, so "-20, 35 ,140" reads. "1,,3" fails on its empty middle
    // piece, "1,2,3,4" on the count.
    for (const Case& c :
         {Case{"115,0,99", Hint{115, 0, 99}}, Case{" 10, 0, 100", Hint{10, 0, 100}},
          Case{"-20, 35 ,140", Hint{-20, 35, 140}}, Case{"12px,0,100", std::nullopt},
          Case{"1,2", std::nullopt}, Case{"1,2,3,4", std::nullopt}, Case{"1,,3", std::nullopt},
          Case{"a,b,c", std::nullopt}, Case{"1;2;3", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(RecordNumbers::ReadHint(c.text), c.hint) << '"' << c.text << '"';
    }
}

}  // namespace
