// Scenario tests of the whole app, headless on the fixture course: each builds tobalo's own
// scene, runs automation scripts from tests/scripts/app/ against it and checks, beside what the
// scripts expect, what a script cannot see (the app quitting, the libraries' packages, files).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/tobalo_manager.h"
#include "app/tobalo_scene.h"
#include "content/custom_certificate_handler.h"
#include "content/tobalo_download_manager.h"
#include "engine/automation/node_facts.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/core/logger.h"
#include "engine/core/memory_account.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/net/local_content_server.h"
#include "engine/platform/application.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/world/camera.h"
#include "media/audio_player_popup.h"
#include "media/tobalo_player.h"
#include "menus/book_list_menu.h"
#include "menus/contents_list_menu.h"
#include "shell/alert_popup.h"
#include "shell/audio_source_node.h"
#include "shell/ebook_audio_clips.h"
#include "shell/ebook_sprites.h"
#include "shell/ebook_track_audio_clips.h"
#include "shell/ui_art.h"
#include "tests/scenario_test_support.h"

namespace fs = std::filesystem;

namespace {

using scenario_test::kFixture;
const fs::path kScripts = fs::path(TOBALO_SOURCE_DIR) / "tests" / "scripts" / "app";

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AppScenarioTest : public scenario_test::ScenarioTest {
protected:
    // A script of tests/scripts/app; 0 when every command passed.
    int RunScript(const std::string& fileName) { return runner->RunFile((kScripts / fileName).string()); }

    // A file below the data folder, as a stored download.
    void Store(const fs::path& relative, std::string_view content) {
        const fs::path path = work / "data" / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
};

TEST_F(AppScenarioTest, BookToContentsAndBackByButtonAndKeyWithAClickForEveryStep) {
    std::vector<std::string> missingSounds;
    const int sink = engine::Logger::AddSink([&missingSounds](engine::LogLevel, std::string_view line) {
        if (line.find("AudioClip is NULL") != std::string_view::npos) missingSounds.emplace_back(line);
    });
    Start();
    EXPECT_EQ(RunScript("book_road.txt"), 0);
    engine::Logger::RemoveSink(sink);
    EXPECT_TRUE(missingSounds.empty()) << missingSounds.front();
    int clickChannels = 0;
    for (int i = 0; i < 4; ++i) {
        auto* effect = Find<AudioSourceNode>("AudioSourceNode" + std::to_string(i));
        if (effect && effect->channel.Clip() && effect->channel.Clip()->Name() == "normal_click")
            ++clickChannels;
    }
    EXPECT_EQ(clickChannels, 4) << "the clicks take the effect channels in turn";
}

// The pictures made when first drawn that images of `node`'s tree show, split by whether the
// image is active.
void CollectDeferred(const engine::Node& node, std::set<const engine::Texture*>& active,
                     std::set<const engine::Texture*>& inactive) {
    const auto* image = dynamic_cast<const engine::Image*>(&node);
    if (image != nullptr && image->sprite && image->sprite->IsDeferred()) {
        (node.ActiveInHierarchy() ? active : inactive).insert(image->sprite.get());
    }
    for (const auto& child : node.Children()) CollectDeferred(*child, active, inactive);
}

// A picture is made when a frame first draws it: the first frame makes the book list's, and the
// screens built hidden at start-up (the games, the players) cost nothing until they show.
TEST_F(AppScenarioTest, TheFirstFrameMakesTheBookListsPicturesAndNoHiddenScreens) {
    Start();
    std::set<const engine::Texture*> active, inactive;
    CollectDeferred(app->Root(), active, inactive);
    for (const engine::Texture* picture : active) EXPECT_TRUE(picture->NeedsDecode()) << picture->Name();
    ASSERT_EQ(Run("screenshot first.png\n"), 0);
    for (const std::string_view name : {"panel", "round_button", "dot", "cloud"}) {
        EXPECT_FALSE(UiArt::Load(name)->NeedsDecode()) << name << " on the book list";
    }
    size_t hiddenOnly = 0;
    for (const engine::Texture* picture : inactive) {
        if (active.contains(picture)) continue;
        ++hiddenOnly;
        EXPECT_TRUE(picture->NeedsDecode()) << picture->Name() << " of a hidden screen was made";
    }
    EXPECT_GT(hiddenOnly, 40u);  // every game's art
}

TEST_F(AppScenarioTest, HomeWithThreeScreensOpenLeavesOnlyTheBookList) {
    Start();
    EXPECT_EQ(RunScript("home.txt"), 0);
}

TEST_F(AppScenarioTest, ReviewUnitShowsOnlyChantAndStoryTheNextBookAllFive) {
    Start();
    EXPECT_EQ(RunScript("review_unit.txt"), 0);
}

TEST_F(AppScenarioTest, UnitStripReopensOnItsFirstPage) {
    Start();
    EXPECT_EQ(RunScript("unit_pages.txt"), 0);
}

TEST_F(AppScenarioTest, WithoutInternetACoveredVideoShowsTheAlertThatTheBackKeyCloses) {
    options.offline = true;
    Start();
    EXPECT_EQ(RunScript("offline_video.txt"), 0);
}

TEST_F(AppScenarioTest, DeleteQuestionClosedByBackKeyOrCancelDeletesNothingOkDeletes) {
    const fs::path stored = fs::path("DownloadAssets") / "story" / "story_l3_u1.mp4";
    Store(stored, "video");
    Start();
    EXPECT_EQ(Run("frames 2"), 0);
    EXPECT_EQ(Run(EnterDeleteMode()), 0);
    EXPECT_EQ(RunScript("delete_alert.txt"), 0);
    EXPECT_TRUE(fs::exists(work / "data" / stored));
    EXPECT_EQ(Run("tap BookListMenu2/deleteDataButton\ntap DownloadAlertPopup/okButton\nframes 3"), 0);
    EXPECT_FALSE(fs::exists(work / "data" / stored));
}

// Every book counts as present, so only the controller itself can ask for a book download.
TEST_F(AppScenarioTest, DownloadQuestionNamesTheSizeAndIsNotAskedInDeleteMode) {
    Start();
    auto* manager = Find<TobaloManager>("TobaloManager");
    auto* level2 = Find<BookListMenu>("BookListMenu1");
    ASSERT_TRUE(manager && level2);
    manager->DownloadSelectBook(level2);
    EXPECT_EQ(Run("frames 1\n"
                  "expect DownloadAlertPopup/alertText text \"If you use 3G or LTE,\\nyou\u2019ll be charged "
                  "a data "
                  "fee.\"\n"
                  "expect DownloadAlertPopup/addText text \"(Data Size : 207MB)\"\n"
                  "screenshot alert_download.png\n"
                  "key back\n"
                  "expect DownloadAlertPopup hidden\n"),
              0);
    EXPECT_EQ(Run(EnterDeleteMode()), 0);
    manager->DownloadSelectBook(level2);
    EXPECT_EQ(Run("frames 1\nexpect DownloadAlertPopup hidden"), 0);
}

TEST_F(AppScenarioTest, ExitQuestionStaysOnTheBackKeyCancelClosesOkQuits) {
    Start();
    EXPECT_EQ(RunScript("exit_question.txt"), 0);
    EXPECT_FALSE(app->QuitRequested());
    EXPECT_EQ(Run("tap AppExitPopup/okButton"), 0);
    EXPECT_TRUE(app->QuitRequested());
    EXPECT_EQ(app->ExitCode(), 0);
}

TEST_F(AppScenarioTest, UnclosableAlertIgnoresTheBackKeyAndOkRunsItsActionAllTheSame) {
    Start();
    int confirmed = 0;
    TobaloManager::ON_SHOW_ALERT("Wait data downloading.", "[Don't close the application.]",
                                 [&confirmed] { ++confirmed; });
    auto* alert = Find<AlertPopup>("AlertPopup");
    ASSERT_TRUE(alert);
    alert->CanClose(false);
    EXPECT_EQ(Run("frames 1\n"
                  "key back\n"
                  "expect AlertPopup visible\n"
                  "expect AlertPopup/alertText text \"Wait data downloading.\"\n"
                  "screenshot alert_unclosable.png\n"
                  "tap AlertPopup/okButton\n"
                  "expect AlertPopup visible\n"
                  "expect AppExitPopup hidden\n"),
              0);
    EXPECT_EQ(confirmed, 1);
    alert->CanClose(true);
    EXPECT_EQ(Run("key back\nexpect AlertPopup hidden\nexpect AppExitPopup hidden"), 0);
    EXPECT_EQ(confirmed, 1) << "the back key closes without the action";
}

TEST_F(AppScenarioTest, CoversLieOverMissingVideosOnlyAndAStoredOneOpensThePlayer) {
    Store(fs::path("DownloadAssets") / "chant" / "chant_l1_u1.mp4", "video");
    Start();
    EXPECT_EQ(RunScript("covers.txt"), 0);
}

// A unit's pictures and word sounds are in memory only while its contents are shown.
TEST_F(AppScenarioTest, LeavingAUnitUnloadsItsPackagesAndTheNextUnitsPicturesLoad) {
    Start();
    auto* pictures = Find<EbookSprites>("L1Sprites");
    auto* words = Find<EbookAudioClips>("L1AudioClips");
    ASSERT_TRUE(pictures && words);
    EXPECT_EQ(Run("frames 2\ntap BookListMenu0\ntap contentsButton\ntap UnitListMenu0\nframes 2"), 0);
    ASSERT_TRUE(pictures->assetBundle);
    EXPECT_TRUE(pictures->GetSprite("cat"));
    EXPECT_TRUE(words->GetAudioClip("dog"));
    EXPECT_EQ(Run("key back"), 0);
    EXPECT_FALSE(pictures->assetBundle);
    EXPECT_FALSE(words->assetBundle);
    EXPECT_EQ(pictures->IndexedCount(), 0u);
    EXPECT_FALSE(pictures->GetSprite("cat"));
    EXPECT_EQ(Run("tap UnitListMenu1\nframes 2\nexpect unitText text \"Unit 2\""), 0);
    EXPECT_TRUE(pictures->GetSprite("apple"));
    EXPECT_TRUE(words->GetAudioClip("banana"));
    EXPECT_FALSE(pictures->GetSprite("cat")) << "only the second unit's pictures";
}

// A package load belongs to its unit: leaving unit 1 before its packages land and opening unit 2
// shows unit 2's pictures and words only, whenever the child leaves.
TEST_F(AppScenarioTest, PackagesThatLandAfterTheirUnitWasLeftAreNotKept) {
    Start();
    auto* pictures = Find<EbookSprites>("L1Sprites");
    auto* words = Find<EbookAudioClips>("L1AudioClips");
    ASSERT_TRUE(pictures && words);
    ASSERT_EQ(Run("frames 2\ntap BookListMenu0\ntap contentsButton"), 0);
    for (const char* between : {"", "frames 1\n"}) {
        SCOPED_TRACE(std::string("leaving after: ") + (*between ? between : "no frame"));
        ASSERT_EQ(Run(std::string("tap UnitListMenu0\n") + between + "key back\nframes 3"), 0);
        EXPECT_FALSE(pictures->assetBundle) << "nothing of unit 1 is kept after it was left";
        EXPECT_FALSE(words->assetBundle);
        ASSERT_EQ(Run("tap UnitListMenu1\nframes 3\nexpect unitText text \"Unit 2\""), 0);
        EXPECT_TRUE(pictures->GetSprite("apple"));
        EXPECT_TRUE(words->GetAudioClip("banana"));
        EXPECT_FALSE(pictures->GetSprite("cat")) << "unit 1's pictures in unit 2";
        EXPECT_FALSE(words->GetAudioClip("dog")) << "unit 1's words in unit 2";
        ASSERT_EQ(Run("key back\nframes 2"), 0);
    }
}

// The real content server (nginx on loopback) serves the fixture course's videos; the app
// trusts it by the pinned key of the server's settings file only.
TEST_F(AppScenarioTest, CoveredVideoDownloadsFromTheContentServerUnderThePinnedKeyOnly) {
    engine::LocalContentServer server("tobalo_app_scenario");
    ASSERT_TRUE(server.Ready());
    const fs::path served = kFixture / "server";
    for (const char* video : {"sound/sound_l1_u1.mp4", "story/story_l1_u1.mp4"}) {
        server.Serve(video, ReadBytes(served / video));
    }
    appOptions.settingsFile = (server.State() / "settings.json").string();
    ASSERT_EQ(ApplySettingsFile(appOptions), "");
    Start();
    EXPECT_EQ(RunScript("download_video.txt"), 0);
    const fs::path stored = work / "data" / "DownloadAssets";
    EXPECT_EQ(ReadBytes(stored / "sound" / "sound_l1_u1.mp4"),
              ReadBytes(served / "sound" / "sound_l1_u1.mp4"));

    CustomCertificateHandler::PUBLIC_KEY = "00" + server.Key().substr(2);
    EXPECT_EQ(Run("tap ContentsListMenu3\n"
                  "frames 6\n"
                  "expect AlertPopup/alertText text \"An error occurred while downloading.\"\n"
                  "expect ContentsListMenu3/coverImage visible\n"
                  "screenshot alert_download_failed.png\n"
                  "tap AlertPopup/okButton\n"
                  "expect AlertPopup hidden\n"),
              0);
    EXPECT_FALSE(fs::exists(stored / "story" / "story_l1_u1.mp4"));

    // Left covered, the entry downloads on the next tap; a second tap while it runs adds nothing.
    CustomCertificateHandler::PUBLIC_KEY = server.Key();
    auto* manager = Find<TobaloManager>("TobaloManager");
    auto* story = Find<ContentsListMenu>("ContentsListMenu3");
    ASSERT_TRUE(manager && story);
    manager->OpenContents(story);
    manager->OpenContents(story);
    EXPECT_EQ(Run("frames 6\nexpect ContentsListMenu3/coverImage hidden\nexpect AlertPopup hidden"), 0);
    const auto requests = server.Requests();
    EXPECT_EQ(std::count_if(
                  requests.begin(), requests.end(),
                  [](const std::string& line) { return line.find("story_l1_u1.mp4") != std::string::npos; }),
              1);
    EXPECT_TRUE(fs::exists(stored / "story" / "story_l1_u1.mp4"));
}

TEST_F(AppScenarioTest, PermissionAlreadyGrantedCompletesAtOnce) {
    appOptions.androidPermission = "granted";
    Start();
    EXPECT_EQ(RunScript("permission_granted.txt"), 0);
}

TEST_F(AppScenarioTest, PermissionAllowedCompletesAfterThreeTenthsOfASecond) {
    appOptions.androidPermission = "allow";
    Start();
    EXPECT_EQ(RunScript("permission_allow.txt"), 0);
}

TEST_F(AppScenarioTest, PermissionRefusedTellsTheUserAndOkQuits) {
    for (const char* answer : {"deny", "never"}) {
        SCOPED_TRACE(answer);
        appOptions.androidPermission = answer;
        Start();
        EXPECT_EQ(RunScript("permission_deny.txt"), 0);
        EXPECT_TRUE(app->QuitRequested());
        runner.reset();
        app.reset();
    }
}

// The refusal's alert closed with the back key: the app goes on, the walk stays where it was.
TEST_F(AppScenarioTest, PermissionRefusalClosedByTheBackKeyLeavesTheAppRunning) {
    appOptions.androidPermission = "deny";
    Start();
    EXPECT_EQ(Run("frames 1\n"
                  "expect AlertPopup visible\n"
                  "key back\n"
                  "expect AlertPopup hidden\n"
                  "expect AndroidPermissionComponent visible\n"
                  "tap BookListMenu0\n"
                  "expect AudioSelectPopup visible\n"),
              0);
    EXPECT_FALSE(app->QuitRequested());
}

// On the desktop no permission is asked for and the component stays as authored.
TEST_F(AppScenarioTest, WithoutTheAndroidFlagNoPermissionCheckRuns) {
    Start();
    EXPECT_EQ(Run("frames 30\nexpect AndroidPermissionComponent hidden\nexpect AlertPopup hidden\n"
                  "expect BookListPopup visible"),
              0);
    EXPECT_NE(Run("expect-log \">>> RequestPermission\""), 0);
}

// Start-up's scaling choice: wider than 16:9 follows the height; exactly 16:9 the width with
// camera size 5; narrower the width with camera size 5.6 when taller than 1080, else as authored.
TEST_F(AppScenarioTest, StartUpChoosesTheScalingAndCameraSizeByTheScreensShape) {
    struct Case {
        int width, height;
        float match, cameraSize;
    };
    const Case cases[] = {{2560, 1080, 1, 5}, {1920, 1080, 0, 5}, {2048, 1536, 0, 5.6f}, {1024, 768, 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        options.width = c.width;
        options.height = c.height;
        Start();
        auto* canvas = Find<engine::Canvas>("Canvas");
        auto* camera = Find<engine::Camera>("MainCamera");
        ASSERT_TRUE(canvas && camera);
        EXPECT_FLOAT_EQ(canvas->scaler.matchWidthOrHeight, c.match);
        EXPECT_FLOAT_EQ(TobaloManager::matchWidthOrHeight, c.match);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.cameraSize);
        runner.reset();
        app.reset();
    }
}

// What a script reads before the first frame is what that frame draws, and stays so: tiles that a
// layout group places are where they will be drawn from the first command on.
TEST_F(AppScenarioTest, TheSceneIsLaidOutBeforeTheFirstFrameAtAWideScreen) {
    options.width = 2560;
    options.height = 1080;
    Start();
    auto tilePlaces = [this] {
        std::vector<engine::Vec2> places;
        for (int i = 0; i < 4; ++i)
            places.push_back(
                Find<engine::UINode>("BookListMenu" + std::to_string(i))->RectInWorld().Center());
        return places;
    };
    const auto beforeAnyFrame = tilePlaces();
    EXPECT_EQ(Run("frames 1"), 0);
    EXPECT_EQ(tilePlaces(), beforeAnyFrame) << "the first drawn frame moved the tiles";
    EXPECT_EQ(Run("frames 1"), 0);
    EXPECT_EQ(tilePlaces(), beforeAnyFrame);
}

// The scripts of the road, each starting with a tap at frame 0, at every screen shape.
struct RoadRun {
    const char* script;
    int width, height;
};

void PrintTo(const RoadRun& run, std::ostream* out) {
    *out << run.script << " at " << run.width << "x" << run.height;
}

class AppRoadTest : public AppScenarioTest, public ::testing::WithParamInterface<RoadRun> {};

TEST_P(AppRoadTest, ScriptPassesFromFrameZero) {
    options.width = GetParam().width;
    options.height = GetParam().height;
    Start();
    EXPECT_EQ(RunScript(std::string(GetParam().script) + ".txt"), 0);
}

std::vector<RoadRun> RoadRuns() {
    std::vector<RoadRun> runs;
    for (const char* script : {"book_road", "home", "review_unit", "unit_pages", "open_contents"}) {
        for (auto [width, height] : {std::pair{2560, 1080}, {1920, 1080}, {2048, 1536}, {1024, 768}})
            runs.push_back({script, width, height});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryScreenSize, AppRoadTest, ::testing::ValuesIn(RoadRuns()),
                         [](const ::testing::TestParamInfo<RoadRun>& info) {
                             return std::string(info.param.script) + "_" + std::to_string(info.param.width) +
                                    "x" + std::to_string(info.param.height);
                         });

// How many requests the server got for a file.
long RequestsFor(const engine::LocalContentServer& server, std::string_view file) {
    const auto requests = server.Requests();
    return std::count_if(requests.begin(), requests.end(),
                         [file](const std::string& line) { return line.find(file) != std::string::npos; });
}

// On a slow link (--net-rate) a download spans many frames: the cover shrinks frame by frame,
// and a second tap while it runs starts nothing and opens nothing.
TEST_F(AppScenarioTest, OnASlowLinkTheCoverShrinksStepByStepAndASecondTapStartsNothing) {
    engine::LocalContentServer server("tobalo_app_scenario");
    ASSERT_TRUE(server.Ready());
    const fs::path video = kFixture / "server" / "sound" / "sound_l1_u1.mp4";
    server.Serve("sound/sound_l1_u1.mp4", ReadBytes(video));
    appOptions.settingsFile = (server.State() / "settings.json").string();
    ASSERT_EQ(ApplySettingsFile(appOptions), "");
    options.netRate = 600000;  // 10000 bytes a frame: some 20 frames for the song
    Start();
    ASSERT_EQ(
        Run("tap BookListMenu0\ntap contentsButton\ntap UnitListMenu0\nframes 2\ntap ContentsListMenu1"), 0);
    auto* song = Find<ContentsListMenu>("ContentsListMenu1");
    ASSERT_TRUE(song);
    std::vector<float> fills;
    while (song->GetIsOnCover() && fills.size() < 200) {
        fills.push_back(song->CoverImage()->fillAmount);
        ASSERT_EQ(Run(fills.size() == 5 ? "tap ContentsListMenu1\nexpect TobaloPlayer hidden" : "frames 1"),
                  0);
    }
    EXPECT_GE(fills.size(), 15u);
    EXPECT_GT(fills.front(), 0.8f);
    EXPECT_LT(fills.back(), 0.2f);
    EXPECT_TRUE(std::is_sorted(fills.rbegin(), fills.rend())) << "the cover only ever shrinks";
    EXPECT_GE(std::set<float>(fills.begin(), fills.end()).size(), 10u) << "it shrinks in steps, not at once";
    EXPECT_FALSE(song->IsDownloading());
    EXPECT_EQ(RequestsFor(server, "sound_l1_u1.mp4"), 1);
    EXPECT_EQ(ReadBytes(work / "data" / "DownloadAssets" / "sound" / "sound_l1_u1.mp4"), ReadBytes(video));
}

// A download belongs to its video: leaving unit 1 while its song downloads and opening unit 2 (whose
// entries are the same objects) shows unit 2's song as it is stored, whole under its cover; unit 1's
// file landing leaves it so, and a tap on it fetches unit 2's own song.
TEST_F(AppScenarioTest, AVideoDownloadThatOutlivesItsUnitLeavesTheNextUnitsEntryAlone) {
    engine::LocalContentServer server("tobalo_app_scenario");
    ASSERT_TRUE(server.Ready());
    const fs::path served = kFixture / "server";
    for (const char* video : {"sound/sound_l1_u1.mp4", "sound/sound_l1_u2.mp4"})
        server.Serve(video, ReadBytes(served / video));
    appOptions.settingsFile = (server.State() / "settings.json").string();
    ASSERT_EQ(ApplySettingsFile(appOptions), "");
    options.netRate = 600000;  // some 40 to 70 frames a song
    Start();
    const fs::path stored = work / "data" / "DownloadAssets" / "sound";
    ASSERT_EQ(Run("tap BookListMenu0\ntap contentsButton\ntap UnitListMenu0\nframes 2\n"
                  "tap ContentsListMenu1\nframes 3\n"
                  "key back\ntap UnitListMenu1\nframes 1"),
              0);
    auto* song = Find<ContentsListMenu>("ContentsListMenu1");
    ASSERT_TRUE(song);
    ASSERT_FALSE(fs::exists(stored / "sound_l1_u1.mp4")) << "unit 1's song must still be on its way";
    EXPECT_EQ(Run("expect TobaloNavigator/unitText text \"Unit 2\""), 0);
    EXPECT_TRUE(song->GetIsOnCover());
    EXPECT_FALSE(song->IsDownloading());
    for (int frame = 0; frame < 60 && !fs::exists(stored / "sound_l1_u1.mp4"); ++frame) {
        EXPECT_FLOAT_EQ(song->CoverImage()->fillAmount, 1) << "frame " << frame << " shows unit 1's progress";
        ASSERT_EQ(Run("frames 1"), 0);
    }
    ASSERT_EQ(Run("frames 3"), 0);
    ASSERT_TRUE(fs::exists(stored / "sound_l1_u1.mp4"));
    EXPECT_TRUE(song->GetIsOnCover()) << "unit 2's song is not stored";
    EXPECT_TRUE(song->CoverImage()->ActiveSelf());
    EXPECT_FLOAT_EQ(song->CoverImage()->fillAmount, 1);

    // A tap fetches unit 2's own song and opens nothing meanwhile.
    EXPECT_EQ(Run("tap ContentsListMenu1\nexpect TobaloPlayer hidden"), 0);
    for (int frame = 0; frame < 240 && !fs::exists(stored / "sound_l1_u2.mp4"); ++frame)
        ASSERT_EQ(Run("frames 1"), 0);
    EXPECT_EQ(Run("frames 3\nexpect TobaloPlayer hidden\nexpect ContentsListMenu1/coverImage hidden"), 0);
    EXPECT_EQ(ReadBytes(stored / "sound_l1_u2.mp4"), ReadBytes(served / "sound" / "sound_l1_u2.mp4"));
    EXPECT_EQ(RequestsFor(server, "sound_l1_u1.mp4"), 1);
    EXPECT_EQ(RequestsFor(server, "sound_l1_u2.mp4"), 1);
    // Back in unit 1, its stored song plays.
    EXPECT_EQ(Run("key back\ntap UnitListMenu0\nframes 1\nexpect ContentsListMenu1/coverImage hidden\n"
                  "tap ContentsListMenu1\nframes 2\nexpect TobaloPlayer/videoImage visible"),
              0);
    auto* player = Find<TobaloPlayer>("TobaloPlayer");
    ASSERT_TRUE(player);
    EXPECT_EQ(fs::path(player->VideoPath()).filename(), "sound_l1_u1.mp4");
}

// A developer screen's game opens once its unit's packages load; a tap on a book meanwhile must
// not leave that book's screen shown, and stacked, under the game.
TEST_F(AppScenarioTest, ATapWhileADeveloperScreenLoadsOpensNothingUnderTheGame) {
    appOptions.devGame = "GAME01";
    appOptions.devBook = "L1";
    appOptions.devUnit = 2;
    Start();
    auto* book = Find<BookListMenu>("BookListMenu0");
    ASSERT_TRUE(book);
    const engine::Vec2 at = engine::ScreenRect(*book).Center();
    engine::Input::InjectPress(at);
    app->RunFrame();
    engine::Input::InjectRelease(at);
    app->RunFrame();
    EXPECT_EQ(Run("frames 5\nexpect Game01Main visible\nexpect AudioSelectPopup hidden\n"
                  "key back\nexpect BookListPopup visible\nexpect Game01Main hidden\n"
                  "expect AudioSelectPopup hidden"),
              0);
}

// Every game's start panel speaks its instruction (a built-in clip, traced as a word) after the
// start sound; its listen button says it again; Start silences it. The grid, pond, driving and
// mole games show their first move with the hand.
struct StartPanelCase {
    const char* devGame;
    const char* book;
    int unit;
    const char* screen;
    const char* clip;
    bool hand;
};

class StartPanelVoiceTest : public AppScenarioTest, public ::testing::WithParamInterface<StartPanelCase> {};

TEST_P(StartPanelVoiceTest, TheInstructionIsSpokenAndTheListenButtonSaysItAgain) {
    const StartPanelCase& game = GetParam();
    appOptions.devGame = game.devGame;
    appOptions.devBook = game.book;
    appOptions.devUnit = game.unit;
    int spoken = 0;
    const std::string trace = std::string("PlayWord : ") + game.clip;
    const int sink = engine::Logger::AddSink([&](engine::LogLevel, std::string_view line) {
        if (line == trace) ++spoken;
    });
    Start();
    const std::string screen = game.screen;
    EXPECT_EQ(
        Run("frames 5\nexpect " + screen + "/instructionListenButton visible\nexpect " + screen +
            "/howToHand " + (game.hand ? "visible" : "hidden") + "\nwait 1.6\nexpect-log \"" + trace + "\""),
        0);
    EXPECT_EQ(spoken, 1);
    EXPECT_EQ(Run("tap " + screen + "/instructionListenButton\nexpect-log \"" + trace + "\""), 0);
    EXPECT_EQ(spoken, 2) << "the listen button says it again";
    auto* voice = Find<AudioSourceNode>("wordAudioSource");
    ASSERT_TRUE(voice);
    EXPECT_TRUE(voice->channel.IsPlaying());
    ASSERT_TRUE(voice->channel.Clip());
    EXPECT_EQ(voice->channel.Clip()->Name(), game.clip) << "the clip is built into the app";
    EXPECT_EQ(Run("tap " + screen + "/startButton\nframes 1\nexpect " + screen + "/howToHand hidden"), 0);
    // The game may speak its first word at once; the instruction is over either way.
    const bool stillSpeaking =
        voice->channel.IsPlaying() && voice->channel.Clip() && voice->channel.Clip()->Name() == game.clip;
    EXPECT_FALSE(stillSpeaking) << "Start silences the instruction";
    engine::Logger::RemoveSink(sink);
}

INSTANTIATE_TEST_SUITE_P(
    Games, StartPanelVoiceTest,
    ::testing::Values(StartPanelCase{"GAME01", "L1", 2, "Game01Main", "instruction_game01", false},
                      StartPanelCase{"GAME02", "L1", 9, "Game08Main", "instruction_game02", true},
                      StartPanelCase{"GAME03", "L1", 3, "Game03Main", "instruction_game03", false},
                      StartPanelCase{"GAME04", "L3", 1, "Game04Main", "instruction_game04", true},
                      StartPanelCase{"GAME05", "L4", 1, "Game05Main", "instruction_game05", true},
                      StartPanelCase{"GAME06", "L1", 1, "Game06Main", "instruction_game06", false},
                      StartPanelCase{"GAME07", "L3", 2, "Game07Main", "instruction_game07", true},
                      StartPanelCase{"MOLE", "L1", 9, "Game02Main", "instruction_mole", true}),
    [](const ::testing::TestParamInfo<StartPanelCase>& info) { return std::string(info.param.devGame); });

// Leaving a game while its start panel speaks (back) silences the voice.
TEST_F(AppScenarioTest, LeavingAGameSilencesItsInstruction) {
    appOptions.devGame = "GAME04";
    appOptions.devBook = "L3";
    appOptions.devUnit = 1;
    Start();
    EXPECT_EQ(Run("frames 5\nwait 1.6\nexpect-log \"PlayWord : instruction_game04\""), 0);
    auto* voice = Find<AudioSourceNode>("wordAudioSource");
    ASSERT_TRUE(voice);
    EXPECT_TRUE(voice->channel.IsPlaying());
    EXPECT_EQ(Run("key back\nframes 1\nexpect Game04Main hidden"), 0);
    EXPECT_FALSE(voice->channel.IsPlaying());
}

TEST_F(AppScenarioTest, FlashCardsAndWordGamesOpenWithTheUnitsRecordsAndReturnToTheUnit) {
    Start();
    EXPECT_EQ(RunScript("open_contents.txt"), 0);
}

// The book's tracks are in memory only while its audio player is shown.
TEST_F(AppScenarioTest, AudioPlayerGetsTheBooksTracksAndLeavingItUnloadsThem) {
    Start();
    EXPECT_EQ(RunScript("audio_player.txt"), 0);
    auto* tracks = Find<EbookTrackAudioClips>("L2AudioTracks");
    auto* player = Find<AudioPlayerPopup>("AudioPlayerPopup");
    ASSERT_TRUE(tracks && player);
    EXPECT_EQ(player->TrackAudioClips(), tracks);
    ASSERT_TRUE(tracks->assetBundle);
    EXPECT_TRUE(tracks->GetAudioClip("U01 School Song").get());
    EXPECT_EQ(Run("key back\nexpect AudioSelectPopup visible\nexpect AudioPlayerPopup hidden"), 0);
    EXPECT_FALSE(tracks->assetBundle);
}

// One unit's pictures and sounds at a time: back on the book list after each of three units (its
// flash cards opened), the pictures and sounds held are what they were after the first; the audio
// player holds the track playing and the one after it, however many it has played.
TEST_F(AppScenarioTest, UnitsAndTracksLeaveNoPicturesOrSoundsBehind) {
    using engine::MemoryAccount;
    using engine::MemoryKind;
    const auto held = [] {
        return std::pair{MemoryAccount::Of(MemoryKind::Pictures).bytes,
                         MemoryAccount::Of(MemoryKind::SoundClips).bytes};
    };
    Start();
    std::pair<int64_t, int64_t> afterFirst;
    for (int unit = 0; unit < 3; ++unit) {
        ASSERT_EQ(Run("tap BookListMenu0\ntap contentsButton\ntap UnitListMenu" + std::to_string(unit) +
                      "\nframes 2\ntap ContentsListMenu0\nexpect FlashCardPopup visible\nframes 2\nkey back\n"
                      "key back\nkey back\nkey back\nexpect BookListPopup visible\nframes 2"),
                  0);
        if (unit == 0) afterFirst = held();
        EXPECT_EQ(held(), afterFirst) << "unit " << unit + 1;
    }
    const int64_t clipsOnTheBookList = MemoryAccount::Of(MemoryKind::SoundClips).items;
    ASSERT_EQ(Run("tap BookListMenu1\ntap audioButton\nframes 2\ntap AudioPlayerPopup/playButton\nframes 2"),
              0);
    for (int press = 0; press < 6; ++press) {
        ASSERT_EQ(Run("tap AudioPlayerPopup/nextButton\nframes 2"), 0);
        EXPECT_LE(MemoryAccount::Of(MemoryKind::SoundClips).items, clipsOnTheBookList + 2) << press;
    }
    ASSERT_EQ(Run("key back\nexpect AudioSelectPopup visible\nframes 2"), 0);
    EXPECT_EQ(MemoryAccount::Of(MemoryKind::SoundClips).items, clipsOnTheBookList);
}

// Restart builds every object anew: the book list again, nothing on the navigator's stacks, the
// alerts reach the new navigator.
TEST_F(AppScenarioTest, RestartStartsAgainOnTheBookListWithEverythingFresh) {
    Start();
    EXPECT_EQ(Run("frames 2\ntap BookListMenu0\ntap contentsButton\nexpect UnitSelectPopup visible"), 0);
    TobaloManager::Restart();
    EXPECT_EQ(Run("frames 2\n"
                  "expect-log \"TobaloManager.Restart\"\n"
                  "expect BookListPopup visible\n"
                  "expect UnitSelectPopup hidden\n"
                  "expect TobaloNavigator/backButton hidden\n"
                  "key back\n"
                  "expect AppExitPopup visible\n"
                  "tap AppExitPopup/cancelButton\n"),
              0);
    TobaloManager::ON_SHOW_ALERT("Restarted", "", nullptr);
    EXPECT_EQ(Run("frames 1\nexpect AlertPopup/alertText text \"Restarted\"\ntap AlertPopup/okButton"), 0);
    EXPECT_EQ(RunScript("book_road.txt"), 0);
}

// A whole book through the controller from nginx: the question, OK, the content data and the
// book's four archives unpacked; the back key meanwhile asks to quit and the download goes on.
// Afterwards the book's videos are stored, so its units show them uncovered.
TEST_F(AppScenarioTest, BookDownloadGoesOnBehindTheExitQuestionAndUncoversTheBooksVideos) {
    engine::LocalContentServer server("tobalo_app_book_download");
    const fs::path served = kFixture / "server";
    for (const char* archive : {"contents_data.zip", "android/level2/level2.zip", "sound_l2_video.zip",
                                "chant_l2_video.zip", "story_l2_video.zip"}) {
        server.Serve(archive, ReadBytes(served / archive));
    }
    appOptions.settingsFile = (server.State() / "settings.json").string();
    ASSERT_EQ(ApplySettingsFile(appOptions), "");
    Start();
    auto* manager = Find<TobaloManager>("TobaloManager");
    auto* downloads = Find<TobaloDownloadManager>("TobaloDownloadManager");
    ASSERT_TRUE(manager && downloads);
    manager->DownloadSelectBook(Find<BookListMenu>("BookListMenu1"));
    EXPECT_EQ(Run("frames 1\n"
                  "tap DownloadAlertPopup/okButton\n"
                  "key back\n"
                  "expect AppExitPopup visible\n"
                  "tap AppExitPopup/cancelButton\n"),
              0);
    EXPECT_TRUE(downloads->IsDownloading());
    // Unpacking runs on its own worker in real time: step frames until the book is in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (downloads->IsDownloading() && std::chrono::steady_clock::now() < deadline) app->RunFrame();
    ASSERT_FALSE(downloads->IsDownloading());
    EXPECT_EQ(Run("frames 2\nexpect AlertPopup hidden\nexpect BookListPopup visible"), 0);
    EXPECT_TRUE(fs::exists(work / "data" / "DownloadAssets" / "sound" / "sound_l2_u1.mp4"));
    EXPECT_EQ(engine::KeyValueStore::Shared().Get("sound_l2_video.zip"), 1);
    EXPECT_EQ(Run("tap BookListMenu1\n"
                  "tap contentsButton\n"
                  "tap UnitListMenu0\n"
                  "frames 2\n"
                  "expect ContentsListMenu1/coverImage hidden\n"
                  "expect ContentsListMenu2/coverImage hidden\n"
                  "expect ContentsListMenu3/coverImage hidden\n"),
              0);
}

// Through the controller, a failed book download reaches the user in the navigator's alert,
// whose OK closes the app.
TEST_F(AppScenarioTest, AFailedBookDownloadTellsTheUserAndOkQuits) {
    engine::LocalContentServer server("tobalo_app_book_download_failure");  // serves nothing
    appOptions.settingsFile = (server.State() / "settings.json").string();
    ASSERT_EQ(ApplySettingsFile(appOptions), "");
    Start();
    auto* manager = Find<TobaloManager>("TobaloManager");
    auto* downloads = Find<TobaloDownloadManager>("TobaloDownloadManager");
    ASSERT_TRUE(manager && downloads);
    manager->DownloadSelectBook(Find<BookListMenu>("BookListMenu2"));
    EXPECT_EQ(Run("frames 1\ntap DownloadAlertPopup/okButton\n"), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (downloads->IsDownloading() && std::chrono::steady_clock::now() < deadline) app->RunFrame();
    ASSERT_FALSE(downloads->IsDownloading());
    EXPECT_EQ(Run("frames 1\n"
                  "expect AlertPopup/alertText text \"Accured error when downloading contents data.\"\n"
                  "expect AlertPopup/errorText text \"[Application will be Closed.]\"\n"
                  "tap AlertPopup/okButton\n"),
              0);
    EXPECT_TRUE(app->QuitRequested());
}

// A word game record that is not valid JSON opens nothing and leaves the unit as it was; a
// missing one still opens its game, with no steps.
TEST_F(AppScenarioTest, ABrokenWordGameRecordOpensNothingAMissingOneOpensTheGame) {
    const fs::path resources = work / "resources";
    fs::copy(kFixture / "resources", resources, fs::copy_options::recursive);
    std::ofstream(resources / "data" / "l1_u1_wordgame.json", std::ios::trunc)
        << "{\"book\": \"L1\", \"data\": [";
    fs::remove(resources / "data" / "l1_u2_wordgame.json");
    options.resourcesDir = resources.string();
    Start();
    EXPECT_EQ(Run("tap BookListMenu0\n"
                  "tap contentsButton\n"
                  "tap UnitListMenu0\n"
                  "tap ContentsListMenu4\n"
                  "expect Game06Main hidden\n"
                  "expect ContentsSelectPopup visible\n"
                  "expect TobaloNavigator/unitText text \"Unit 1\"\n"
                  "expect-log \"data/l1_u1_wordgame is broken\"\n"
                  "key back\n"
                  "tap UnitListMenu1\n"
                  "tap ContentsListMenu4\n"
                  "expect Game01Main visible\n"
                  "expect ContentsSelectPopup hidden\n"),
              0);
}

// A book whose settings record is missing or broken cannot be opened: its tap changes nothing,
// and the other books still open.
TEST_F(AppScenarioTest, ABookWithoutAReadableSettingsRecordOpensNothing) {
    const fs::path resources = work / "resources";
    fs::copy(kFixture / "resources", resources, fs::copy_options::recursive);
    fs::remove(resources / "data" / "l3_book_setting.json");
    std::ofstream(resources / "data" / "l4_book_setting.json", std::ios::trunc)
        << "{\"book\": \"L4\", \"setting\": [";
    options.resourcesDir = resources.string();
    Start();
    EXPECT_EQ(Run("frames 2\n"
                  "tap BookListMenu2\n"
                  "expect BookListPopup visible\n"
                  "expect AudioSelectPopup hidden\n"
                  "tap BookListMenu3\n"
                  "expect BookListPopup visible\n"
                  "expect AudioSelectPopup hidden\n"
                  "expect TobaloNavigator/backButton hidden\n"
                  "tap BookListMenu1\n"
                  "expect AudioSelectPopup visible\n"),
              0);
}

}  // namespace
