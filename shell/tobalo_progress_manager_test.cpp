/*
 * Checks the manager against a real key-value store in a temporary folder. StartApp plays a
 * restart: it ends the old scene, drops the shared store and loads a new manager, so what is read
 * afterwards has come from the store. WaitForTheWrite runs frames until the worker has written the
 * changes. The tests go from the star rule and the best score through storage and shutdown to the
 * word ranking and clearing.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/background_job.h"
#include "engine/core/test_frame.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "shell/tobalo_progress_manager.h"

namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::pair<std::string, int>>;  // word, wrong first answers

class ProgressManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testkit::ResetCore();
        // The process id keeps test processes that run side by side out of each other's folder;
        // the removal below clears what an earlier process with the same id may have left.
        folder = fs::temp_directory_path() / ("tobalo_progress_test_" + std::to_string(getpid()));
        fs::remove_all(folder);
        engine::Files::SetDataFolder(folder.string());
        // Drops a store opened earlier, so that the next use opens one in the new folder.
        engine::KeyValueStore::ResetShared();
        StartApp();
    }
    void TearDown() override {
        // The scene goes first because the manager writes its remaining changes as it is
        // destroyed; only then can the store and the folder go.
        engine::Node::DestroyRoot(std::move(root));
        engine::KeyValueStore::ResetShared();
        fs::remove_all(folder);
    }

    // A start of the app: a new manager reads what the store keeps.
    void StartApp() {
        // The old manager must end while its store is still there, since its last changes are
        // written at that moment.
        if (root) engine::Node::DestroyRoot(std::move(root));
        engine::KeyValueStore::ResetShared();
        root = engine::Node::CreateRoot<engine::Node>("Scene");
        progress = root->AddChild<TobaloProgressManager>("TobaloProgressManager");
        progress->Load();
    }
    // Frames go on, each after the background work in flight as the app's headless frames do,
    // until the changes are in the store (a worker writes them); the frames that took.
    int WaitForTheWrite() {
        int frames = 0;
        // The limit turns a write that never finishes into a failed check instead of an endless
        // loop.
        for (; frames < 600 && progress->HasUnwrittenChanges(); ++frames) {
            engine::BackgroundJob::WaitForNone(5);
            engine::testkit::RunFrame(root.get());
        }
        EXPECT_FALSE(progress->HasUnwrittenChanges());
        return frames;
    }
    // Keeps only the word and its wrong count, in ranking order, so that a test can compare the
    // whole list at once.
    Words Hardest(BookType book, size_t count = 5) {
        Words words;
        for (const auto& word : progress->HardestWords(book, count))
            words.emplace_back(word.word, word.wrong);
        return words;
    }

    fs::path folder;
    std::unique_ptr<engine::Node> root;
    TobaloProgressManager* progress = nullptr;
};

TEST_F(ProgressManagerTest, StarsComeFromTheBestScoreAsAShareOfTheMaximum) {
    struct Case {
        int best, max, stars;
    };
    // 2 of 5 and 3 of 5 lie on either side of half. 0 of 0 has to give no star although the score
    // equals the maximum.
    for (Case c : {Case{0, 5, 0}, Case{1, 5, 1}, Case{2, 5, 1}, Case{3, 5, 2}, Case{4, 5, 2}, Case{5, 5, 3},
                   Case{3, 3, 3}, Case{0, 0, 0}}) {
        EXPECT_EQ(TobaloProgressManager::Stars({c.best, c.max, false}), c.stars) << c.best << " of " << c.max;
    }
    EXPECT_FALSE(progress->GetUnitResult(BookType::L1, 1).has_value());
    EXPECT_EQ(progress->GetUnitStars(BookType::L1, 1), 0);
}

TEST_F(ProgressManagerTest, ABetterScoreRaisesTheStarsAWorseOneLeavesThemAndAClearStays) {
    progress->RecordGameEnd(BookType::L2, 3, 2, 5, false);
    EXPECT_EQ(progress->GetUnitStars(BookType::L2, 3), 1);
    progress->RecordGameEnd(BookType::L2, 3, 4, 5, false);
    EXPECT_EQ(progress->GetUnitStars(BookType::L2, 3), 2);
    // 1 of 5 against the stored 4 of 5 compares 1 * 5 with 4 * 5, so both the stars and the best
    // score stay.
    progress->RecordGameEnd(BookType::L2, 3, 1, 5, false);
    EXPECT_EQ(progress->GetUnitStars(BookType::L2, 3), 2);
    EXPECT_EQ(progress->GetUnitResult(BookType::L2, 3)->bestScore, 4);
    EXPECT_FALSE(progress->IsUnitCleared(BookType::L2, 3));
    progress->RecordGameEnd(BookType::L2, 3, 5, 5, true);
    // A later game with no points and no clear takes away neither the three stars nor the clear.
    progress->RecordGameEnd(BookType::L2, 3, 0, 5, false);
    EXPECT_EQ(progress->GetUnitStars(BookType::L2, 3), 3);
    EXPECT_TRUE(progress->IsUnitCleared(BookType::L2, 3));
    // Another unit and another book are another result.
    EXPECT_FALSE(progress->GetUnitResult(BookType::L2, 4).has_value());
    EXPECT_FALSE(progress->GetUnitResult(BookType::L3, 3).has_value());
}

TEST_F(ProgressManagerTest, ResultsReachTheStoreUnderTheirBookUnitAndWordAndTheNextStartReadsThem) {
    progress->RecordGameEnd(BookType::L1, 2, 3, 5, false);
    progress->RecordFirstAnswer(BookType::L1, 2, "apple", true);
    progress->RecordFirstAnswer(BookType::L1, 2, "apple", false);
    progress->RecordFirstAnswer(BookType::L1, 2, "a red bus", true);
    // In the store once the frame after the end has waited for its worker; the frames go on
    // meanwhile, and changes made while a write runs go in the next one.
    EXPECT_LE(WaitForTheWrite(), 2);
    auto& store = engine::KeyValueStore::Shared();
    EXPECT_EQ(store.Get("progress/L1/2/best"), 3);
    EXPECT_EQ(store.Get("progress/L1/2/max"), 5);
    // A clear is stored only once it happens, so the key is absent and not 0.
    EXPECT_FALSE(store.Has("progress/L1/2/cleared"));
    // Both answers count as asked, but only the first of them was wrong.
    EXPECT_EQ(store.Get("progress/L1/2/word/apple/asked"), 2);
    EXPECT_EQ(store.Get("progress/L1/2/word/apple/wrong"), 1);

    StartApp();
    EXPECT_EQ(progress->GetUnitStars(BookType::L1, 2), 2);
    // Each word was wrong once. "a red bus" leads because it was wrong 1 time of 1 and "apple" 1
    // of 2: 1 * 2 > 1 * 1. Its spaces also come back intact from the key.
    EXPECT_EQ(Hardest(BookType::L1), (Words{{"a red bus", 1}, {"apple", 1}}));
    // 5 of 5 replaces the 3 of 5 read from the store, so a loaded result is compared like one from
    // this run.
    progress->RecordGameEnd(BookType::L1, 2, 5, 5, true);
    WaitForTheWrite();
    StartApp();
    EXPECT_EQ(progress->GetUnitStars(BookType::L1, 2), 3);
    EXPECT_TRUE(progress->IsUnitCleared(BookType::L1, 2));
}

TEST_F(ProgressManagerTest, WhatIsUnwrittenWhenTheAppEndsIsWrittenThen) {
    progress->RecordGameEnd(BookType::L4, 10, 5, 5, true);
    // The change is in memory only, as no frame has run since it was made.
    EXPECT_TRUE(progress->HasUnwrittenChanges());
    StartApp();  // the old scene ends without another frame
    EXPECT_TRUE(progress->IsUnitCleared(BookType::L4, 10));
}

TEST_F(ProgressManagerTest, HardestWordsComeMostWrongFirstThenByShareAndOnlyTheBooksOwn) {
    // Records the wrong answers first and then the right ones; a word's asked count is the sum of
    // both.
    const auto answer = [this](BookType book, int unit, const char* word, int wrong, int right) {
        for (int i = 0; i < wrong; ++i) progress->RecordFirstAnswer(book, unit, word, true);
        for (int i = 0; i < right; ++i) progress->RecordFirstAnswer(book, unit, word, false);
    };
    answer(BookType::L1, 1, "cat", 2, 3);
    answer(BookType::L1, 4, "dog", 2, 0);
    answer(BookType::L1, 2, "sun", 3, 9);
    // Never answered wrong, so it has no wrong count and stays out of the list.
    answer(BookType::L1, 3, "hat", 0, 4);
    answer(BookType::L2, 1, "bus", 5, 0);
    // "sun" leads with 3 although its share is only 3 of 12. "dog" and "cat" tie at 2, and 2 of 2
    // goes before 2 of 5. "bus" belongs to another book.
    EXPECT_EQ(Hardest(BookType::L1), (Words{{"sun", 3}, {"dog", 2}, {"cat", 2}}));
    // The list is cut after sorting, so the hardest words are the ones that stay.
    EXPECT_EQ(Hardest(BookType::L1, 2), (Words{{"sun", 3}, {"dog", 2}}));
    EXPECT_EQ(progress->HardestWords(BookType::L1, 1).front().asked, 12);
    EXPECT_EQ(progress->HardestWords(BookType::L1, 1).front().unit, 2);
    EXPECT_EQ(Hardest(BookType::L3), Words{});
}

TEST_F(ProgressManagerTest, ClearingABookForgetsItsResultsOnlyAndClearingAllForgetsEvery) {
    progress->RecordGameEnd(BookType::L2, 1, 5, 5, true);
    progress->RecordFirstAnswer(BookType::L2, 1, "bus", true);
    progress->RecordGameEnd(BookType::L3, 1, 2, 5, false);
    progress->RecordFirstAnswer(BookType::L3, 1, "kite", true);
    // With both books in the store first, clearing has to remove stored keys and not merely drop
    // changes that were still waiting.
    WaitForTheWrite();
    progress->ClearBook(BookType::L2);
    WaitForTheWrite();
    StartApp();
    EXPECT_FALSE(progress->GetUnitResult(BookType::L2, 1).has_value());
    EXPECT_EQ(Hardest(BookType::L2), Words{});
    // The other book keeps its 2 of 5, which is below half and gives one star.
    EXPECT_EQ(progress->GetUnitStars(BookType::L3, 1), 1);
    EXPECT_EQ(Hardest(BookType::L3), (Words{{"kite", 1}}));
    progress->ClearAll();
    WaitForTheWrite();
    StartApp();
    EXPECT_FALSE(progress->GetUnitResult(BookType::L3, 1).has_value());
    // Asks the store itself, so a leftover key of any kind under the prefix would show, even one
    // that no getter reads.
    EXPECT_TRUE(engine::KeyValueStore::Shared().ListWithPrefix(TobaloProgressManager::KEY_PREFIX).empty());
}

}  // namespace
