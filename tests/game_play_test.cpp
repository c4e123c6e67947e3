// The pairs and pond games played from outside, as a program would: through `--script -`, reading
// the cards and the leaves from the dump and answering from the unit's record.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "script_session.h"

namespace {

// Each test walks the menus to a game, dumps the node tree, looks the shown pictures up in the
// unit's record and sends pointer commands at the positions the dump gives. The fixture starts a
// fresh process for each test with a fixed seed, and both tests talk to it through one session. A
// dump is a snapshot, so every round or step takes a new one before choosing where to tap, and the
// waits between let the game reach its next readable state.
const std::string kResources = std::string(TOBALO_BINARY_DIR) + "/fixture-course/resources";

nlohmann::json Record(const std::string& name) {
    std::ifstream in(kResources + "/data/" + name + ".json");
    return nlohmann::json::parse(in);
}

struct GamePlayTest : ::testing::Test {
    void SetUp() override {
        // Named after the running test, so the two tests do not share a data directory.
        dataDir = ::testing::TempDir() + "game_play_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        session = std::make_unique<ScriptSession>(
            std::vector<std::string>{std::string(TOBALO_BINARY_DIR) + "/tobalo", "--headless", "--seed", "5",
                                     "--resources", kResources, "--data-dir", dataDir, "--script", "-"});
    }
    // Sends the commands in order and stops at the first that fails. The assertion returns from
    // this helper only, so the calling test goes on to its next statement.
    void Run(const std::vector<std::string>& commands) {
        for (const auto& command : commands) {
            std::string why;
            ASSERT_TRUE(session->Send(command, &why)) << command << ": " << why;
        }
    }
    void TapAt(const nlohmann::json& node) {
        Run({fmt::format("tap-at {} {}", node["pos"][0].get<float>(), node["pos"][1].get<float>())});
    }

    std::string dataDir;
    std::unique_ptr<ScriptSession> session;
};

// Exactly one of word and picture is filled, and the empty one tells the pairing loop which kind
// of card it has.
struct Card {
    std::string word;  // what a child reads on a word card
    std::string picture;
    // Borrowed from the dumped tree, which must outlive the card.
    const nlohmann::json* node;
};

// A word card shows its text; a picture card shows its picture.
std::vector<Card> ReadCards(const nlohmann::json& tree) {
    std::vector<Card> cards;
    for (const auto* node : NodesOfClass(tree, "Game06Card")) {
        const auto* text = FindNamed(*node, "cardText");
        const auto* image = FindNamed(*node, "cardImage");
        Card card{"", "", node};
        // A sprite name alone does not make a picture card: the fourth colour component must also
        // be above zero, otherwise the card is read by its text.
        if (image->contains("sprite") && (*image)["color"][3].get<float>() > 0) {
            card.picture = (*image)["sprite"];
        } else {
            card.word = (*text)["text"];
        }
        cards.push_back(card);
    }
    return cards;
}

TEST_F(GamePlayTest, PairsAreFoundByMatchingEachWordToItsPicture) {
    std::map<std::string, std::string> wordOfPicture, soundOfWord;
    const nlohmann::json record = Record("l1_u1_wordgame");
    for (const auto& entry : record["data"]) {
        wordOfPicture[entry["image"].get<std::string>()] = entry["word"].get<std::string>();
        soundOfWord[entry["word"].get<std::string>()] = entry["sound"].get<std::string>();
    }
    Run({"frames 2", "tap BookListMenu0", "tap contentsButton", "tap UnitListMenu0", "frames 2",
         "tap ContentsListMenu4", "frames 2", "tap Game06Main/startButton", "wait 4.8"});
    // The second pass plays the board that the retry button brings up, with its cards read afresh.
    for (int game = 0; game < 2; ++game) {
        const nlohmann::json tree = session->Dump();
        const auto cards = ReadCards(tree);
        ASSERT_EQ(cards.size(), 8u);
        int found = 0;
        for (const Card& word : cards) {
            // Only word cards lead the search, so each pair is tapped once, word first.
            if (word.word.empty()) continue;
            for (const Card& picture : cards) {
                // A picture missing from the record looks up as an empty string, which matches no
                // word card.
                if (picture.picture.empty() || wordOfPicture[picture.picture] != word.word) continue;
                TapAt(*word.node);
                TapAt(*picture.node);
                // Eight cards make four pairs: found becomes 1, 2 and 3 here, and the fourth pair
                // falls through to the closing checks.
                if (++found < 4) {
                    Run({"wait 4"});  // the turn, the mark and the word's sound
                    continue;
                }
                // The last pair: the end waits for its word's sound, which follows the mark.
                Run({"wait 1.75", fmt::format("expect-log \"PlayWord : {}\"", soundOfWord[word.word]),
                     "expect Game06Main/overPopup hidden", "wait 3"});
            }
        }
        EXPECT_EQ(found, 4);
        Run({"expect Game06Main/overPopup visible", "expect-log \"End Step\"", "tap Game06Main/retryButton",
             "expect Game06Main/overPopup hidden", "wait 4.8"});
    }
}

TEST_F(GamePlayTest, SentencesAreTracedAcrossTheLeavesThatCarryTheirWords) {
    std::map<std::string, std::string> sentenceOfPicture;
    const nlohmann::json record = Record("l3_u2_wordgame");
    for (const auto& entry : record["data"])
        sentenceOfPicture[entry["image"].get<std::string>()] = entry["sentence"].get<std::string>();
    Run({"frames 2", "tap BookListMenu2", "tap contentsButton", "tap UnitListMenu1", "frames 2",
         "tap ContentsListMenu4", "frames 2", "tap Game07Main/startButton", "wait 0.5"});
    for (int step = 0; step < 5; ++step) {
        const nlohmann::json tree = session->Dump();
        const auto* picture = FindNamed(tree, "highLevelQuestionImage");
        ASSERT_TRUE(picture && picture->contains("sprite"));
        // An unknown picture yields an empty sentence, which the next assertion catches.
        const std::string sentence = sentenceOfPicture[(*picture)["sprite"].get<std::string>()];
        ASSERT_FALSE(sentence.empty());
        std::map<std::string, const nlohmann::json*> leafOfWord;
        for (const auto* leaf : NodesOfClass(tree, "Game07Lotus")) {
            const auto* word = FindNamed(*leaf, "wordText");
            // Hidden leaves are left out because their text is no valid target. If two visible
            // leaves carry the same word, the later one in the list is kept.
            if ((*leaf)["visible"].get<bool>()) leafOfWord[(*word)["text"].get<std::string>()] = leaf;
        }
        // Splitting is on whitespace alone, so punctuation stays attached and must appear on the
        // leaf too.
        std::istringstream words(sentence);
        // One unbroken stroke per sentence: three words give press, move, move, then a single
        // release after the loop.
        std::string word, verb = "press";
        while (words >> word) {
            // Checked before the lookup below, which would otherwise insert a null pointer and
            // dereference it.
            ASSERT_TRUE(leafOfWord.count(word))
                << "no leaf carries \"" << word << "\" of \"" << sentence << "\"";
            const auto& pos = (*leafOfWord[word])["pos"];
            Run({fmt::format("{} {} {}", verb, pos[0].get<float>(), pos[1].get<float>())});
            verb = "move";
        }
        Run({"release 960 1000", "wait 9"});  // the hops, the mark and the sentence's sound
    }
    Run({"expect Game07Main/overPopup visible", "tap Game07Main/retryButton",
         "expect Game07Main/overPopup hidden"});
}

}  // namespace
