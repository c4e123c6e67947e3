/*
 * Plays the pairs game frame by frame on a test canvas and checks the deal, the preview, the click
 * locks, the judging times, the end with its retry, and records that ask for too much. The fixture
 * opens a record, runs frames for a given time and clicks cards through their handler. Cards are
 * grouped by their text, so the tests find pairs without knowing the shuffle. Many waits stop just
 * before or just after a change, so altering a duration in the game means working them out again.
 */
#include "games/cards/game06_main.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/core/test_frame.h"
#include "engine/ui/test_scene.h"
#include "games/cards/game06_card.h"
#include "games/cards/game06_card_list.h"
#include "games/cards/game06_main_layout.h"
#include "games/frame/word_sounds_test_support.h"
#include "shell/tobalo_sound_manager.h"
#include "shell/tobalo_sound_manager_layout.h"

namespace {

WordGameData::WordGame06Data Record(std::vector<std::string> words, uint32_t pair,
                                    std::string level = "LOW") {
    WordGameData::WordGame06Data record;
    record.book = "L1";
    record.unit = 1;
    record.game = "GAME06";
    record.level = std::move(level);
    record.pair = pair;
    // The image and sound names come from the word: "cat" gives "cat_i" and "cat_s".
    for (auto& word : words) record.data.push_back({word, word + "_i", word + "_s"});
    return record;
}

const std::vector<std::string> kWords = {"cat", "dog", "fish", "bird", "frog", "lion", "bear", "duck"};

struct PairsTest : ::testing::Test {
    void SetUp() override {
        engine::testkit::ResetCore();
        // A fixed seed makes the deals the same on each run.
        engine::Random::Shared().Seed(7);
        game = Game06MainLayout::Build(scene.canvas.get());
        // The sink captures the fixture, so TearDown has to remove it before the fixture goes.
        sink = engine::Logger::AddSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        engine::Logger::RemoveSink(sink);
        engine::testkit::ResetCore();
    }

    // SetData comes first because Initialize deals from what it stored. The null sprites leave the
    // cards without pictures, which the tests don't need.
    void Open(const WordGameData::WordGame06Data& record) {
        game->SetData(record, nullptr);
        game->Show();
        game->Initialize();
    }
    void Wait(float seconds) {
        // Sixty frames to a second, rounded to the nearest: 0.32 s is 19 frames, one more than the
        // 18 of a card's 0.3 s turn.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) engine::testkit::RunFrame(scene.canvas.get());
    }
    // Start, then the preview to its end and the cards' turn down.
    void StartAndPreview() {
        game->StartGame();
        // For eight cards 2.4 + 2.0 + 0.35 = 4.75 s, just past the end of the turn down at 4.7 s.
        Wait(static_cast<float>(Cards().size()) * 0.3f + 2.0f + 0.35f);
    }
    const std::vector<Game06Card*>& Cards() const { return game->CardList()->Cards(); }
    // Calls the handler directly, so neither hit testing nor raycastTarget plays a part here.
    void Click(Game06Card* card) { card->OnPointerClick({}); }
    // The cards of each word, in deal order.
    std::map<std::string, std::vector<Game06Card*>> Pairs() const {
        std::map<std::string, std::vector<Game06Card*>> pairs;
        for (auto* card : Cards()) pairs[card->CardText()].push_back(card);
        return pairs;
    }
    bool Visible(const char* path) const {
        auto* node = game->FindChild(path);
        return node && node->ActiveInHierarchy();
    }

    engine::testing::TestScene scene;
    Game06Main* game = nullptr;
    std::vector<std::string> log;
    int sink = 0;
};

TEST_F(PairsTest, DealsOneWordCardAndOnePictureCardPerChosenWord) {
    struct Case {
        const char* level;
        uint32_t pair;
        int columns;
    };
    // Eight cards in LOW's two rows and twelve in HIGH's three both come to four columns.
    for (const Case& c : {Case{"LOW", 4, 4}, Case{"HIGH", 6, 4}}) {
        Open(Record(kWords, c.pair, c.level));
        ASSERT_EQ(Cards().size(), 2 * c.pair) << c.level;
        EXPECT_EQ(game->CardList()->CardGroup()->constraintCount, c.columns);
        EXPECT_EQ(game->TotalExample(), static_cast<int>(c.pair));
        const auto pairs = Pairs();
        EXPECT_EQ(pairs.size(), c.pair);
        for (const auto& [word, cards] : pairs) {
            ASSERT_EQ(cards.size(), 2u) << word;
            // One shows its word, the other keeps it invisible under the picture.
            auto* text0 = cards[0]->FindChild("backObj/cardText");
            auto* text1 = cards[1]->FindChild("backObj/cardText");
            EXPECT_NE(text0->Opacity(), text1->Opacity()) << word;
        }
        game->Hide();
    }
}

TEST_F(PairsTest, PreviewOpensTheCardsInTurnAndClosesThemAllAfterFourPointFourSeconds) {
    Open(Record(kWords, 4));
    game->StartGame();
    EXPECT_FALSE(Visible("startOverPopup/startPopup"));
    // The eighth card starts at 2.1 s and turns for 0.3 s.
    Wait(2.4f);
    for (auto* card : Cards()) EXPECT_TRUE(card->isOpen && !card->isTweening && card->isFindPair);
    // isGaming is already true and no card has been clicked, so OnClickCard would accept this
    // click; the lock has to be the card's own.
    Click(Cards()[0]);
    EXPECT_FALSE(Cards()[0]->isTweening);  // locked
    Wait(4.4f - 2.4f);
    for (auto* card : Cards()) EXPECT_TRUE(card->isTweening && !card->isFindPair);
    Wait(0.32f);
    for (auto* card : Cards()) EXPECT_FALSE(card->isOpen);
}

TEST_F(PairsTest, ThirdCardAndCardsUpTurningOrLockedAreIgnored) {
    Open(Record(kWords, 4));
    StartAndPreview();
    auto pairs = Pairs();
    std::vector<Game06Card*> different;
    // One card from each word, so any two of these are a wrong pair.
    for (auto& [word, cards] : pairs) different.push_back(cards[0]);
    Click(different[0]);
    Click(different[0]);  // turning
    Click(different[1]);
    Click(different[2]);  // a third card
    EXPECT_TRUE(different[0]->isOpen && different[1]->isOpen);
    EXPECT_FALSE(different[2]->isOpen);
    // Just over the turn time, so both cards are up and have been judged.
    Wait(0.32f);
    Click(different[0]);  // up
    Click(different[2]);  // judging
    EXPECT_FALSE(different[2]->isOpen);
    // Wrong: down between 0.3 and 0.6 s, clicks again from 1.3 s.
    Wait(0.62f);
    EXPECT_FALSE(different[0]->isOpen || different[1]->isOpen);
    EXPECT_FALSE(game->IsGaming());
    // Together with the wait before it 1.32 s, just past the 1.3 s at which play opens again.
    Wait(0.7f);
    EXPECT_TRUE(game->IsGaming());
    EXPECT_EQ(game->CountCorrect(), 0);

    // A found pair stays up and locked.
    auto* first = pairs.begin()->second[0];
    auto* second = pairs.begin()->second[1];
    Click(first);
    Click(second);
    Wait(0.32f);
    EXPECT_TRUE(first->isFindPair && second->isFindPair);
    EXPECT_EQ(game->CountCorrect(), 1);
    // The second card is up at 0.3 s, so the mark ends at 1.6 s: the waits reach 1.57 s here and
    // 1.67 s after the next one.
    Wait(1.25f);  // the mark ends 1.3 s after the second card is up; the word sound follows
    EXPECT_FALSE(game->IsGaming());
    Wait(0.1f);
    EXPECT_TRUE(game->IsGaming());
    Click(first);
    EXPECT_TRUE(first->isOpen && !first->isTweening);
}

// Word sounds of a second: each found pair's sound is waited for, the last one's before the end.
TEST_F(PairsTest, LastPairEndsTheGameClearedAfterItsSoundAndRetryDealsAgain) {
    TobaloSoundManager* sounds = TobaloSoundManagerLayout::Build(scene.canvas.get());
    sounds->Initialize();
    std::vector<std::string> names;
    // The names have to match the "_s" sounds that Record gives its entries.
    for (const auto& word : kWords) names.push_back(word + "_s");
    WordSounds words(names, 1.0f);
    sounds->SetCurrentWordAudioClips(&words.clips);
    game->SetSoundManager(sounds);
    Open(Record(kWords, 4));
    StartAndPreview();
    std::set<std::string> firstDeal;
    for (auto& [word, cards] : Pairs()) {
        firstDeal.insert(word);
        Click(cards[0]);
        Click(cards[1]);
        // Adds up to 2.12 s, while the one-second word runs from about 1.6 to 2.6 s. The 0.55 s
        // below goes past its end.
        Wait(0.32f + 0.3f + 1.0f + 0.5f);  // up, the judging delay, the mark, half the word
        EXPECT_FALSE(game->IsGaming()) << word;
        EXPECT_FALSE(Visible("startOverPopup/overPopup")) << word;
        Wait(0.55f);
    }
    EXPECT_EQ(game->CountCorrect(), 4);
    EXPECT_TRUE(Visible("startOverPopup/overPopup"));
    // The clips are local to this test but the manager belongs to the fixture's scene, so it must
    // not keep the pointer.
    sounds->SetCurrentWordAudioClips(nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "End Step"), log.end());

    bool newChoice = false;
    // Four words out of eight can be chosen in 70 ways, so a single retry may repeat the first
    // choice; five tries make that very unlikely.
    for (int retry = 0; retry < 5 && !newChoice; ++retry) {
        game->RetryGame();
        EXPECT_FALSE(Visible("startOverPopup/overPopup"));
        EXPECT_EQ(game->CountCorrect(), 0);
        EXPECT_EQ(Cards().size(), 8u);
        std::set<std::string> deal;
        for (auto& [word, cards] : Pairs()) deal.insert(word);
        newChoice = deal != firstDeal;
    }
    EXPECT_TRUE(newChoice);
}

// A record the deal cannot honour as written still deals distinct pairs and ends.
TEST_F(PairsTest, BrokenRecordsDealWhatTheyCanAsDistinctPairs) {
    struct Case {
        WordGameData::WordGame06Data record;
        size_t cards;
    };
    // Pair 0 falls back to four pairs, pair 4 is cut to the two words there are, and the repeated
    // cat and dog leave three distinct words for three pairs.
    const Case cases[] = {
        {Record({"cat", "dog", "fish", "bird", "frog"}, 0), 8},
        {Record({"cat", "dog"}, 4), 4},
        {Record({"cat", "cat", "dog", "dog", "fish"}, 3), 6},
    };
    for (const Case& c : cases) {
        log.clear();
        Open(c.record);
        EXPECT_EQ(Cards().size(), c.cards);
        EXPECT_EQ(Pairs().size(), c.cards / 2);
        EXPECT_FALSE(log.empty());
        StartAndPreview();
        for (auto& [word, cards] : Pairs()) {
            Click(cards[0]);
            Click(cards[1]);
            // A pair needs about 1.6 s from click to the next turn: 0.3 s to open and 1.3 s until
            // the mark ends.
            Wait(1.7f);
        }
        EXPECT_TRUE(Visible("startOverPopup/overPopup")) << c.cards << " cards";
        game->Hide();
    }
    // Nothing to deal: the start panel says so in place of its button, and no card stands behind
    // it, not even the layout's own; the next deal shows it again.
    Open(Record({}, 2));
    Wait(0.1f);  // the last deal's copies go at the end of a frame
    EXPECT_TRUE(Visible("startOverPopup/startPopup/panel/startMessageText"));
    EXPECT_FALSE(Visible("startOverPopup/startPopup/panel/startButton"));
    const engine::Node* group = game->CardList()->CardGroup();
    // Walks the grid's own children, not Cards(), because the deck's list is empty here while the
    // template is still in the grid.
    for (const auto& card : group->Children()) EXPECT_FALSE(card->ActiveInHierarchy()) << card->name;
    game->Hide();
    Open(Record({"cat", "dog"}, 2));
    Wait(0.1f);
    EXPECT_EQ(Cards().size(), 4u);
    // Card 0 is the template that the empty deal switched off, so this also shows that
    // MakeCardList turns it on again.
    for (auto* card : Cards()) EXPECT_TRUE(card->ActiveInHierarchy()) << card->name;
}

}  // namespace
