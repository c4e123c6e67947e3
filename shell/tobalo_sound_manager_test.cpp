/*
 * Runs the sound manager on the real channel layout with a small library of generated clips, and
 * checks it through channel state and captured trace lines. The fixture builds the nodes, fills
 * the library, initializes the manager and only then starts listening, so each log begins with the
 * test's own requests. One library serves both music and effects. The last test checks the clip
 * library alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/allocation_hook.h"
#include "engine/core/logger.h"
#include "engine/core/node.h"
#include "shell/audio_source_node.h"
#include "shell/ebook_audio_clips.h"
#include "shell/game_audio_clips.h"
#include "shell/tobalo_sound_manager.h"
#include "shell/tobalo_sound_manager_layout.h"

namespace {

// Two samples make a frame, so the default 4800 frames need 9600 samples.
std::shared_ptr<engine::SoundClip> Clip(const std::string& name, int frames = 4800) {
    return engine::SoundClip::FromSamples(std::vector<int16_t>(static_cast<size_t>(frames) * 2, 100), name);
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::Node::CreateRoot("root");
        manager = TobaloSoundManagerLayout::Build(root.get());
        library = root->AddChild<GameAudioClips>("GameAudioClips");
        for (const char* name : {"a", "b", "c", "d", "e", "carEffSound_02_warming"})
            library->audioClips.push_back(Clip(name));
        // The dictionary is made after the clips are pushed, because the manager finds clips
        // through GetAudioClip by name.
        library->MakeAudioClipDictionary();
        // Has to follow Build, which creates the effect nodes that Initialize collects.
        manager->Initialize();
        manager->SetBgAudioClips(library);
        manager->SetEffectAudioClips(library);
        sink = engine::Logger::AddSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        // The layout puts nothing but AudioSourceNode children here, which is what makes the
        // static_cast valid. Their order is that of creation, so effects[2] is the channel named
        // effect2.
        for (const auto& child : root->FindChild("TobaloSoundManager/effectSoundObj")->Children()) {
            effects.push_back(&static_cast<AudioSourceNode*>(child.get())->channel);
        }
    }
    void TearDown() override {
        // The sink's lambda holds this fixture's address, so it goes before the fixture does.
        engine::Logger::RemoveSink(sink);
        engine::Node::DestroyRoot(std::move(root));
    }

    std::unique_ptr<engine::Node> root;
    TobaloSoundManager* manager = nullptr;
    GameAudioClips* library = nullptr;
    std::vector<engine::AudioChannel*> effects;
    std::vector<std::string> log;
    int sink = 0;
};

TEST_F(SoundManagerTest, EffectsTakeTheChannelsInTurnStartingAtTheThird) {
    ASSERT_EQ(effects.size(), 4u);
    const char* names[] = {"a", "b", "c", "d", "e"};
    // The index starts at 1 and moves before each use: 2, 3, then 4 wraps to 0, then 1, and the
    // fifth effect takes channel 2 again from the first.
    const int expectedChannel[] = {2, 3, 0, 1, 2};
    for (int i = 0; i < 5; ++i) {
        manager->PlayEffect(names[i]);
        auto* channel = effects[static_cast<size_t>(expectedChannel[i])];
        ASSERT_TRUE(channel->Clip());
        EXPECT_EQ(channel->Clip()->Name(), names[i]) << "effect " << i;
        EXPECT_TRUE(channel->IsPlaying());
    }
}

TEST_F(SoundManagerTest, StopLoopEffectStopsTheLoopingChannelOnlyAndKeepsTheRotation) {
    manager->PlayLoopEffect("carEffSound_02_warming");  // channel 2
    manager->PlayEffect("a");                           // channel 3
    manager->StopLoopEffect("carEffSound_02_warming");
    EXPECT_FALSE(effects[2]->IsPlaying());
    EXPECT_TRUE(effects[3]->IsPlaying());
    // An unknown name returns early and changes no channel.
    manager->StopLoopEffect("no such clip");
    manager->PlayEffect("b");
    // Channels 2 and 3 are used, so the next turn wraps to 0; stopping a loop neither frees its
    // place nor moves the index.
    EXPECT_EQ(effects[0]->Clip()->Name(), "b");
}

TEST_F(SoundManagerTest, MissingNamesAreLoggedAndPlayNothing) {
    manager->PlayEffect("nothing");
    manager->PlayBg("nomusic");
    EXPECT_NE(std::find(log.begin(), log.end(), "effectAudioClip is NULL : nothing"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "bgAudioClip is NULL : nomusic"), log.end());
    // A clip is set on a channel only after its lookup succeeds, so all four are still empty.
    for (auto* channel : effects) EXPECT_FALSE(channel->Clip());
    // The missing effect did not move the rotation: the next one still takes channel 2.
    manager->PlayEffect("a");
    EXPECT_TRUE(effects[2]->Clip());
}

TEST_F(SoundManagerTest, WordLengthIsThatOfTheLastWordLookedUp) {
    // This library has no clips, so each word asked of it is missing.
    EbookAudioClips words;
    manager->SetCurrentWordAudioClips(&words);
    manager->PlayWord("apple");
    // The failed lookup stored a null clip, and a null clip has length 0.
    EXPECT_EQ(manager->GetWordAudioClipTime(), 0.0f);
    EXPECT_NE(std::find(log.begin(), log.end(), "PlayWord : apple"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "wordAudioClip is NULL : apple"), log.end());
}

// An instruction is a built-in clip spoken on the word channel: it replaces the word playing,
// leaves the length of the last word alone, and stops on StopWord.
TEST_F(SoundManagerTest, BuiltInWordsTakeTheWordChannel) {
    auto* word =
        &static_cast<AudioSourceNode*>(root->FindChild("TobaloSoundManager/wordAudioSource"))->channel;
    // The name comes from the effect library; no word library is set in this test.
    manager->PlayBuiltInWord("c");
    ASSERT_TRUE(word->Clip());
    EXPECT_EQ(word->Clip()->Name(), "c");
    EXPECT_TRUE(word->IsPlaying());
    // Still 0 although a clip is playing: PlayBuiltInWord hands its clip straight to Speak and
    // does not store it as the last word.
    EXPECT_EQ(manager->GetWordAudioClipTime(), 0.0f);
    EXPECT_NE(std::find(log.begin(), log.end(), "PlayWord : c"), log.end());
    for (auto* channel : effects) EXPECT_FALSE(channel->Clip()) << "not an effect";
    manager->StopWord();
    EXPECT_FALSE(word->IsPlaying());
    manager->PlayBuiltInWord("instruction_none");
    EXPECT_NE(std::find(log.begin(), log.end(), "wordAudioClip is NULL : instruction_none"), log.end());
}

TEST_F(SoundManagerTest, MusicLoopsFromTheStart) {
    manager->PlayBg("a");
    auto* bg = &static_cast<AudioSourceNode*>(root->FindChild("TobaloSoundManager/bgAudioSource"))->channel;
    EXPECT_TRUE(bg->IsPlaying());
    EXPECT_TRUE(bg->Loop());
    // The 0.3 is set by Initialize; PlayBg itself leaves the volume alone.
    EXPECT_FLOAT_EQ(bg->Volume(), 0.3f);
}

// Scripts and reviewers check a screen's sounds by these lines, the built-in clips and the
// book's alike (the music with its volume); a missing clip is traced as asked for too.
TEST_F(SoundManagerTest, EverySoundAskedForLeavesATraceLineNamingIt) {
    EbookAudioClips words;
    manager->SetCurrentWordAudioClips(&words);
    manager->PlayEffect("a");
    manager->PlayLoopEffect("carEffSound_02_warming");
    // Set before PlayBg because the trace line reads the channel's volume at the moment of the
    // request, here giving " 0.5".
    manager->SetBgVolume(0.5f);
    manager->PlayBg("b");
    manager->StopBg("b");
    manager->PlayWord("caterpillar");
    manager->PlayEffect("no_such_effect");
    const std::vector<std::string> expected = {"PlayEffect : a",
                                               "PlayEffect : carEffSound_02_warming",
                                               "PlayMusic : b 0.5",
                                               "StopMusic : b",
                                               "PlayWord : caterpillar",
                                               "wordAudioClip is NULL : caterpillar",
                                               "PlayEffect : no_such_effect",
                                               "effectAudioClip is NULL : no_such_effect"};
    // Comparing the whole log also proves the order and that nothing else was traced; the two
    // missing names give two lines each.
    EXPECT_EQ(log, expected);
}

// Sounds play all through a game: their trace lines are built without the heap, listened to or not.
TEST_F(SoundManagerTest, TracingSoundsAllocatesNothing) {
    // The fixture's sink copies each line into a std::string, and those allocations would be
    // counted too.
    engine::Logger::RemoveSink(sink);
    manager->PlayBg("a");  // the channels' first use
    manager->PlayEffect("b");
    // Read after the first plays, so that only the 200 calls of the loop count.
    const long before = engine::heapAllocations.load();
    for (int i = 0; i < 50; ++i) {
        manager->PlayEffect("b");
        manager->PlayBg("a");
        manager->StopBg("a");
        // At 33 characters the name outgrows the in-place buffer of the common std::string
        // implementations, so a hidden copy would show up as an allocation. With no word library
        // set, this also covers the trace of a missing clip.
        manager->PlayWord("a_word_longer_than_a_short_string");
    }
    EXPECT_EQ(engine::heapAllocations.load() - before, 0);
}

TEST(GameAudioClipsTest, FirstClipOfANameWins) {
    GameAudioClips library;
    auto first = Clip("correct", 100);
    // The null entry checks that building the dictionary copes with an empty slot.
    library.audioClips = {first, Clip("correct", 200), nullptr};
    library.MakeAudioClipDictionary();
    // Compares pointers, as both clips carry the same name and only identity tells them apart.
    EXPECT_EQ(library.GetAudioClip("correct"), first);
    // Lookup is case-sensitive.
    EXPECT_EQ(library.GetAudioClip("Correct"), nullptr);
}

}  // namespace
