/*
 * Runs a deck of eight cards frame by frame and checks its copies, the preview, the click rules
 * and the font choice. The fixture records the indexes that arrive through the deck's two
 * callbacks, so a test can tell a click that was passed on from a card that finished opening. Deal
 * sets the cards without shuffling, and Wait moves the tweens on, since a turn needs frames to
 * finish.
 */
#include "games/cards/game06_card_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/test_frame.h"
#include "engine/core/time.h"
#include "engine/ui/test_scene.h"
#include "games/cards/game06_card.h"
#include "games/cards/game06_card_list_layout.h"

namespace {

struct DeckTest : ::testing::Test {
    void SetUp() override {
        engine::testkit::ResetCore();
        deck = Game06CardListLayout::Build(scene.canvas.get());
        deck->totalCard = 8;
        deck->MakeCardList();
        deck->ON_CLICK_CARD = [this](Game06Card* card) { clicked.push_back(card->cardIndex); };
        deck->ON_SELECT_CARD = [this](Game06Card* card) { selected.push_back(card->cardIndex); };
        deck->CardGroup()->constraintCount = 4;
    }
    void TearDown() override { engine::testkit::ResetCore(); }

    // Expects the second half of the words to repeat the first. Eight words make 4 pairs: cards 0
    // to 3 are word cards, 4 to 7 picture cards, and card 5 matches card 1. No textures are
    // passed, so picture cards get null.
    void Deal(std::vector<std::string> words, std::string level = "LOW") {
        deck->setLevel(level);
        std::vector<int> entries, slots, images;
        const int pairs = static_cast<int>(words.size()) / 2;
        for (int i = 0; i < static_cast<int>(words.size()); ++i) {
            entries.push_back(i % pairs);
            slots.push_back(i);
            images.push_back(i % pairs);
        }
        deck->SetCardListData(words, entries, slots, {}, images, pairs);
    }
    void Wait(float seconds) {
        // Counts 60 frames to a second and rounds to the nearest, so 0.62 s is 37 frames.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) engine::testkit::RunFrame(scene.canvas.get());
    }
    Game06Card* Card(int i) const { return deck->Cards()[static_cast<size_t>(i)]; }
    // Calls the handler directly, so the card's own flags are tested without any hit testing.
    void Click(int i) { Card(i)->OnPointerClick({}); }

    engine::testing::TestScene scene;
    Game06CardList* deck = nullptr;
    std::vector<int> clicked, selected;
};

TEST_F(DeckTest, CopiesTheTemplateOnceIntoTheGrid) {
    ASSERT_EQ(deck->Cards().size(), 8u);
    EXPECT_EQ(Card(0)->name, "Game06Card0");
    EXPECT_EQ(Card(7)->name, "Game06Card7");
    EXPECT_EQ(deck->CardGroup()->name, "CardGroup");
    EXPECT_EQ(deck->CardGroup()->ChildCount(), 8);
    deck->RemoveAll();
    // Removed cards leave the grid once the destroyed nodes are flushed; the template is the one
    // child left.
    engine::Node::FlushDestroyed();
    EXPECT_EQ(deck->CardGroup()->ChildCount(), 1);
}

// The preview opens a card every 0.3 s, each turn taking 0.3 s, and locks every card.
TEST_F(DeckTest, PreviewOpensOneCardAfterAnotherLocked) {
    Deal({"cat", "dog", "sun", "hat", "cat", "dog", "sun", "hat"});
    deck->DelayShowAll();
    Wait(0.62f);  // cards 0 and 1 are up, card 2 is turning
    EXPECT_TRUE(Card(1)->isOpen && !Card(1)->isTweening);
    EXPECT_TRUE(Card(2)->isTweening);
    // Reaches 2.4 s in total: the last card starts at 7 x 0.3 s and turns for 0.3 s.
    Wait(2.4f - 0.62f);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(Card(i)->isOpen && !Card(i)->isTweening && Card(i)->isFindPair) << i;
        Click(i);
    }
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(selected.empty());  // a locked card is not judged

    deck->HideAll();
    EXPECT_FALSE(Card(0)->isFindPair);
    // Slightly longer than the closing turn of 0.3 s, so that its end callback has run.
    Wait(0.32f);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Card(i)->isOpen) << i;
}

TEST_F(DeckTest, ClicksReachTheGameOnlyOnAClosedRestingCard) {
    Deal({"cat", "dog", "sun", "hat", "cat", "dog", "sun", "hat"});
    Card(1)->Open();  // turning
    Click(1);
    Wait(0.32f);  // up
    Click(1);
    // Card 2 is closed and at rest, so the lock alone must stop this click.
    Card(2)->isFindPair = true;  // locked
    Click(2);
    EXPECT_TRUE(clicked.empty());
    // This entry comes from card 1 finishing its turn, not from a click on it.
    EXPECT_EQ(selected, std::vector<int>{1});
    Click(3);
    EXPECT_EQ(clicked, std::vector<int>{3});
}

TEST_F(DeckTest, LongestDealtWordSetsEveryCardsFont) {
    struct Case {
        std::string longest;
        float size, spacing;
    };
    // The limit is 7 letters: "rainbow" has exactly 7 and keeps the normal font, while "elephant"
    // has 8 and gets the smaller one.
    for (const Case& c : {Case{"rainbow", 68, 0}, Case{"elephant", 66, -5}}) {
        // Dealing can only raise this value, so a longer word from an earlier case would otherwise
        // decide the font.
        deck->longestWordLength = 0;
        Deal({c.longest, "dog", "sun", "hat", c.longest, "dog", "sun", "hat"});
        deck->DelayShowAll();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(Card(i)->FontSize(), c.size) << c.longest;
            EXPECT_EQ(Card(i)->CharacterSpacing(), c.spacing) << c.longest;
        }
        engine::testkit::ResetCore();
    }
}

}  // namespace
