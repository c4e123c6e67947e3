/*
 * Runs the pond on its authored layout and reads the outcome back from the leaves, the path list
 * and the captured log. Start seeds the shared random source and hands over the sentences, so it
 * comes before Make. Random choices are covered by looping over many seeds, and rules about the
 * layout are checked in leaf indexes and distances. Since neighbour lists change for good, tests
 * that depend on them build a fresh pond for each round.
 */
#include "games/pond/game07_fixed_pond.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/ui/test_scene.h"
#include "engine/ui/text.h"
#include "games/pond/game07_fixed_pond_layout.h"
#include "games/pond/game07_lotus.h"

namespace {

// Sentences of 1 to 11 words; every word differs from every other sentence's words.
std::string Sentence(int words) {
    // A shorter sentence is the beginning of a longer one. With Sentence(3) on the path,
    // Sentence(5) has only "four" and "five" left to offer as decoys.
    static const char* kWords[] = {"one",   "two",   "three", "four", "five",  "six",
                                   "seven", "eight", "nine",  "ten",  "eleven"};
    std::string s;
    for (int i = 0; i < words; ++i) s += (i ? " " : "") + std::string(kWords[i]);
    return s;
}

// Projects p onto the line and clamps to the ends, so a point beyond an end is measured to that
// end: for a hop from (0, 0) to (10, 0), p = (13, 4) gives t = 1.3, cut to 1, and distance 5. The
// ends must differ, or the division is by zero.
float DistanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 ab = b - a;
    const float t =
        std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
    return engine::Vec2::Distance(p, a + ab * t);
}

struct PondTest : ::testing::Test {
    void SetUp() override {
        pond = Game07FixedPondLayout::Build(scene.canvas.get());
        sink = engine::Logger::AddSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    // The sink captures the fixture, so it has to go before the fixture does.
    void TearDown() override { engine::Logger::RemoveSink(sink); }

    void Start(std::vector<std::string> sentences, uint64_t seed = 1) {
        // Seeding before each setup makes a failing seed repeatable.
        engine::Random::Shared().Seed(seed);
        pond->Initialize(std::move(sentences), GameTypeLevel::HIGH);
    }
    // A leaf that isn't in the pond gives the number of leaves, one past the last valid index.
    int Index(const Game07Lotus* lotus) const {
        const auto& all = pond->Lotuses();
        return static_cast<int>(std::find(all.begin(), all.end(), lotus) - all.begin());
    }
    std::vector<int> PathIndexes() const {
        std::vector<int> out;
        for (auto* lotus : pond->MapPathList()) out.push_back(Index(lotus));
        return out;
    }
    std::vector<int> NearIndexes(int leaf) const {
        std::vector<int> out;
        for (auto* lotus : pond->Lotuses()[static_cast<size_t>(leaf)]->nearLotuses)
            out.push_back(Index(lotus));
        return out;
    }
    // Joins the words in path order, so the result equals the sentence only if each word lies on
    // its leaf and the order holds.
    std::string PathWords() const {
        std::string s;
        for (auto* lotus : pond->MapPathList()) s += (s.empty() ? "" : " ") + std::string(lotus->Word());
        return s;
    }
    // Compares whole log lines, not parts of them.
    bool Logged(std::string_view text) const { return std::find(log.begin(), log.end(), text) != log.end(); }

    engine::testing::TestScene scene;
    Game07FixedPond* pond = nullptr;
    std::vector<std::string> log;
    int sink = 0;
};

TEST_F(PondTest, ShortSentencesStartOnLeafThreeOrFourAndNineWordsOnTheFirstStartLeaf) {
    // Collected over all seeds, then compared as a set: both leaves must turn up and no other may.
    std::set<int> shortStarts;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        for (int words = 1; words <= 4; ++words) {
            Start({Sentence(words), "a cat"}, seed);
            pond->Make(Sentence(words));
            shortStarts.insert(PathIndexes().front());
        }
        Start({Sentence(9), "a cat"}, seed);
        pond->Make(Sentence(9));
        // Leaf 0 is the first one the layout marks as a start.
        EXPECT_EQ(PathIndexes().front(), 0) << "seed " << seed;
    }
    EXPECT_EQ(shortStarts, (std::set<int>{3, 4}));
}

// The leaves keep the change: later sentences of the game see it.
TEST_F(PondTest, NeighbourAdjustmentsStayOnTheStartLeaf) {
    bool sawThree = false, sawFour = false;
    for (uint64_t seed = 1; seed <= 60 && !(sawThree && sawFour); ++seed) {
        pond = Game07FixedPondLayout::Build(scene.canvas.get());  // fresh neighbour lists
        Start({Sentence(3), Sentence(4)}, seed);
        pond->Make(Sentence(3));
        // Leaf 3 or 4, depending on the seed.
        const int start = PathIndexes().front();
        ASSERT_EQ(NearIndexes(start), std::vector<int>{6});
        // Only the middle leaf is forced; the last one is drawn from leaf 6's neighbours on the
        // far line, so it is taken as found.
        EXPECT_EQ(PathIndexes(), (std::vector<int>{start, 6, PathIndexes()[2]}));

        // The four-word sentence draws its start anew, so it is repeated until it lands on the
        // leaf that the three-word one narrowed. A seed that misses 20 times is skipped.
        for (int tries = 0; tries < 20; ++tries) {
            pond->Make(Sentence(4));
            if (PathIndexes().front() == start) break;
        }
        if (PathIndexes().front() != start) continue;
        if (start == 3) {
            sawThree = true;
            EXPECT_EQ(NearIndexes(3), (std::vector<int>{0, 4}));
        } else {
            sawFour = true;
            EXPECT_EQ(NearIndexes(4), (std::vector<int>{1, 5, 6}));
        }
    }
    EXPECT_TRUE(sawThree && sawFour);
}

// Whatever the walk does, the words lie in order on leaves a frog can hop between: near each other,
// with no third leaf in the way.
TEST_F(PondTest, EveryPathIsAChainOfShortHops) {
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        pond = Game07FixedPondLayout::Build(scene.canvas.get());
        Start({Sentence(3), Sentence(5), "a cat"}, seed);
        // All lengths run on the same pond, so the longer sentences also meet neighbour lists
        // narrowed by the three-word one.
        for (int words = 1; words <= 9; ++words) {
            pond->Make(Sentence(words));
            ASSERT_EQ(PathWords(), Sentence(words)) << "seed " << seed;
            const auto& path = pond->MapPathList();
            for (size_t i = 1; i < path.size(); ++i) {
                const engine::Vec2 from = path[i - 1]->AnchoredPosition(), to = path[i]->AnchoredPosition();
                // The same limits the layout promises for its neighbours: hops of at most 560
                // units that keep 140 units from other leaves.
                EXPECT_LE(engine::Vec2::Distance(from, to), 560)
                    << "seed " << seed << ", " << words << " words, leaf " << Index(path[i - 1]) << " to "
                    << Index(path[i]);
                for (auto* other : pond->Lotuses()) {
                    if (other == path[i - 1] || other == path[i]) continue;
                    EXPECT_GE(DistanceToSegment(other->AnchoredPosition(), from, to), 140)
                        << "the hop from leaf " << Index(path[i - 1]) << " to " << Index(path[i])
                        << " passes over leaf " << Index(other);
                }
            }
        }
    }
}

// A pond whose leaves lead nowhere: every walk gets stuck at once.
TEST_F(PondTest, AStuckWalkLaysTheFixedRoute) {
    for (int words = 3; words <= 9; ++words) {
        pond = Game07FixedPondLayout::Build(scene.canvas.get());
        Start({Sentence(words)});
        // For 3 and 4 words Make gives the start leaf neighbours again, so that walk hops once and
        // sticks on the next leaf; longer ones stick on the start.
        for (auto* lotus : pond->Lotuses()) lotus->nearLotuses.clear();
        log.clear();
        pond->Make(Sentence(words));
        EXPECT_TRUE(Logged("pathLotus is NULL"));
        // Row 0 is the three-word route.
        const auto& route = Game07FixedPond::FixedRoutes()[static_cast<size_t>(words - 3)];
        EXPECT_EQ(PathIndexes(), route) << words << " words";
        EXPECT_EQ(PathWords(), Sentence(words));
        // The eight-word route is the only one that ends on leaf 8; the others end on leaf 9.
        if (words == 8) {
            EXPECT_EQ(PathIndexes().back(), 8);
        }
    }
}

TEST_F(PondTest, DecoysAreShortWordsOfTheOtherSentencesOnly) {
    // The chosen sentence is listed twice, so both copies must be skipped. "crocodile" has exactly
    // 9 letters and may be a decoy; "caterpillar" has 11 and may not.
    const std::vector<std::string> sentences = {"I like red apples", "I see a crocodile",
                                                "the caterpillar eats apples", "I like red apples"};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Start(sentences, seed);
        pond->Make("I like red apples");
        // A multiset, because a plain set would hide a decoy laid on two leaves.
        std::multiset<std::string> decoys;
        for (auto* lotus : pond->Lotuses()) {
            if (!lotus->isPath && !lotus->Word().empty()) decoys.emplace(lotus->Word());
        }
        for (const auto& word : decoys) {
            EXPECT_EQ(decoys.count(word), 1u) << word;
            EXPECT_TRUE((std::set<std::string>{"see", "a", "crocodile", "the", "eats"}).count(word)) << word;
        }
    }
}

TEST_F(PondTest, WithoutDecoysEveryLeafOffThePathIsOpenWater) {
    // Nothing remains for the pool: "caterpillar" is too long and the other words are in the
    // sentence.
    Start({"I like red apples", "caterpillar red", "I like apples"});
    log.clear();
    pond->Make("I like red apples");
    EXPECT_TRUE(Logged("splitExampleStringList count is ZERO."));
    int water = 0;
    for (auto* lotus : pond->Lotuses()) {
        if (lotus->isPath) continue;
        EXPECT_TRUE(lotus->IsEmpty());
        EXPECT_EQ(lotus->Word(), "");
        ++water;
    }
    // Eleven leaves less the four on the path.
    EXPECT_EQ(water, 7);
}

TEST_F(PondTest, ZeroToTwoMarkedLeavesBecomeOpenWater) {
    // Fourteen words for seven leaves off the path, so the pool can't run dry and any water comes
    // from the random draw alone.
    const std::string others = "a b c d e f g h i j k l m n";
    std::set<int> counts;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Start({Sentence(4), others}, seed);
        pond->Make(Sentence(4));
        int water = 0;
        for (auto* lotus : pond->Lotuses()) {
            if (!lotus->IsEmpty()) {
                EXPECT_FALSE(lotus->Word().empty());
                continue;
            }
            // Water may appear only on leaves the layout marks for it, and not under a word of the
            // sentence.
            EXPECT_TRUE(lotus->useDisableLotus && !lotus->isPath);
            EXPECT_EQ(lotus->Word(), "");
            ++water;
        }
        counts.insert(water);
    }
    // Each of the three counts has to occur somewhere in the 40 seeds.
    EXPECT_EQ(counts, (std::set<int>{0, 1, 2}));
}

// The width grows with the word from a minimum up to the room beside the leaf's neighbours; a
// longer word shrinks on the leaf instead.
TEST_F(PondTest, LeafWidthGrowsWithTheWordFromAMinimumUpToItsRoom) {
    Start({"hi"});
    pond->Make("hi");
    // A one-word path is just its start, leaf 3 or 4. Their room is 306 and 426 units, so the 282
    // below fits on either, while 746 is cut down on both.
    Game07Lotus* leaf = pond->MapPathList().front();
    EXPECT_EQ(leaf->Size().x, 274);
    leaf->SetWordText("");
    EXPECT_EQ(leaf->Size().x, 274);
    leaf->SetWordText("MMMM");  // 50 + 4 x 58
    EXPECT_EQ(leaf->Size().x, 282);
    EXPECT_EQ(leaf->Size().y, Game07FixedPondLayout::LEAF_HEIGHT);
    leaf->SetWordText("MMMMMMMMMMMM");  // 50 + 12 x 58 = 746: more than any leaf's room
    EXPECT_GT(leaf->Size().x, 282);
    EXPECT_LT(leaf->Size().x, 746);
    // The layout adds the text after the picture, which makes it the last child.
    auto* word = dynamic_cast<engine::Text*>(leaf->Children().back().get());
    ASSERT_NE(word, nullptr);
    EXPECT_TRUE(word->FitAt(1).fits);
    EXPECT_LT(word->FitAt(1).fontSize, Game07FixedPondLayout::WORD_FONT_SIZE);
}

TEST(PondLineRule, LingersWhileWordsOutnumberTheLinesAhead) {
    struct Case {
        int wordsLeft, line;
        bool start;
        int next;
        bool passes;
    };
    const Case cases[] = {
        {2, 1, false, 2, true}, {2, 1, false, 1, false},  // enough lines ahead: forward only
        {2, 2, false, 2, true}, {2, 2, false, 3, false},  // one line ahead, two words: stay
        {3, 2, false, 1, true}, {3, 2, false, 3, false},  // one ahead, three words: not forward
        {5, 0, true, 0, true},  {5, 0, true, 1, true},    // a start leaf: not back
        {3, 1, false, 1, true}, {3, 1, false, 0, false},  // the last chance to go on
        {4, 1, false, 1, true}, {4, 1, false, 2, false},  // one word too many: not forward
        {5, 1, false, 0, true}, {5, 1, false, 1, false},  // far too many: back
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game07FixedPond::PassesLineRule(c.wordsLeft, c.line, c.start, c.next), c.passes)
            << c.wordsLeft << " left on line " << c.line << " to " << c.next;
    }
}

TEST_F(PondTest, PressAndReleaseOnThePondReachTheGame) {
    int downs = 0, ups = 0;
    Start({"a cat"});
    // Set after Start; Initialize leaves the callbacks alone, whereas Remove resets them.
    pond->ON_POINTER_DOWN = [&] { ++downs; };
    pond->ON_POINTER_UP = [&] { ++ups; };
    scene.Tap({960, 1000});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

}  // namespace
