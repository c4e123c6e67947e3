// The book download, the content data download and the deletion, against the real content
// server (nginx on loopback) serving a small course tree made here.
#include "content/tobalo_download_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "content/content_test_server.h"
#include "content/content_test_support.h"
#include "content/custom_certificate_handler.h"
#include "content/tobalo_asset_manager.h"
#include "engine/automation/node_path.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "menus/book_list_menu.h"
#include "menus/book_list_menu_download_gauge.h"
#include "menus/book_list_menu_layout.h"
#include "model/ebook_constants.h"
#include "model/ebook_utils.h"
#include "shell/alert_popup.h"
#include "shell/tobalo_navigator.h"
#include "shell/tobalo_navigator_layout.h"

namespace {

using namespace content_test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// What one alert carried. The OK callback is reduced to whether there was one; the recording never
// runs it.
struct ShownAlert {
    std::string alert;
    std::string error;
    bool hasOkAction = false;
};

// The second line of a failure alert, expected to be the same whichever step failed.
constexpr std::string_view kClosed = "[Application will be Closed.]";

// The four archive kinds of a book, in download order.
constexpr AssetZipType kArchiveKinds[] = {AssetZipType::ASSETBUNDLE, AssetZipType::SOUND, AssetZipType::CHANT,
                                          AssetZipType::STORY};

// Joins a real download manager to the base fixture's asset manager and records alerts and
// progress instead of showing them. A test puts archives on the server, runs a routine to its end,
// then compares four traces of it: the server's request log, the files on disk, the stored keys
// and the state of the tile.
class DownloadTest : public ServedContentTest {
protected:
    void SetUp() override {
        ServedContentTest::SetUp();
        // A failed assertion in the base SetUp only leaves that function, so without this check
        // the lines below would use a server that may not have started.
        if (HasFatalFailure()) return;
        // Remembers how long the log already is, so that Requests() can leave out what came before
        // this test.
        requestsBefore = server->Requests().size();
        // As the controller shows it (D3): finished archives plus the running one's fraction.
        assetManager.ON_DOWNLOADING = [this](float progress) {
            // With two archives finished and the third half done this gives (2 + 0.5) / 4 = 0.625.
            shownProgress.push_back((downloadManager.CurrentProgress() + progress) /
                                    static_cast<float>(downloadManager.TotalProgress()));
        };
        // Passed by address: the asset manager stays the base fixture's, and tests can still
        // change its server address or read its error.
        downloadManager.Initialize(&assetManager);
        downloadManager.ON_SHOW_ALERT = [this](const AlertMessage& message, engine::Callback<> ok) {
            alerts.push_back({message.alert, message.error, static_cast<bool>(ok)});
        };
        canvas = engine::Node::CreateRoot<engine::Canvas>("Canvas");
    }
    void TearDown() override {
        // The tiles hang below the canvas and go with it; the tile pointer must not be used after
        // this.
        engine::Node::DestroyRoot(std::move(canvas));
        // The key is static and one failure case replaces it; left in place, it would carry over
        // into later tests in the same process.
        CustomCertificateHandler::PUBLIC_KEY.clear();
        ContentTest::TearDown();
    }

    // The book's four archives on the server, each with one member named after the book.
    void ServeBook(BookType book) const {
        // For L1 the two names are "level1" and "l1": the asset archive and its members use the
        // long one, the video archives the short one.
        const std::string level = EbookUtils::GetBookTypeFullName(book, true);
        const std::string l = ToLower(Name(book));
        // The sprite is large on purpose: the test with the full data folder relies on it not
        // fitting, and others check its size to see that it was unpacked whole.
        server->Serve("android/" + level + "/" + level + ".zip",
                      Zip({{level + "_u1_sprite", Noise(400000, 1)}, {level + "_u1_audio", Text("sounds")}}));
        // For L1 and "sound" this serves sound_l1_video.zip holding sound_l1_u1.mp4 and
        // sound_l1_u2.mp4.
        for (std::string kind : {"sound", "chant", "story"})
            server->Serve(kind + "_" + l + "_video.zip", Zip({{kind + "_" + l + "_u1.mp4", Noise(300000, 2)},
                                                              {kind + "_" + l + "_u2.mp4", Text("v")}}));
    }
    void ServeContentsData() const {
        server->Serve("contents_data.zip", Zip({{"l1_book_setting.json", Text("{}")}}));
    }
    void SetContentsDataKey() const {
        // The same mark that a finished contents data download leaves; with it set, a book
        // download goes straight to the four archives.
        engine::KeyValueStore::Shared().Set(EbookConstants::CONTENTS_DATA_KEY, 1);
    }

    // The request lines made during this test.
    std::vector<std::string> Requests() const {
        auto all = server->Requests();
        // The min keeps the start inside the vector should the log be shorter than it was at
        // SetUp.
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(requestsBefore, all.size())), all.end()};
    }
    std::string Get(std::string_view path) const {
        // Callers pass paths with a leading slash, so the expected line has two in a row, as in
        // "/00_eltapp/Quillory//contents_data.zip". The lines are compared exactly, so this is
        // part of what the tests pin down.
        return "GET /00_eltapp/Quillory/" + std::string(path) + " HTTP/1.1";
    }
    bool HasKey(BookType book, AssetZipType kind) const {
        // A stored 1 marks an archive as completely unpacked; the failure tests rely on its
        // absence after a failed step.
        return engine::KeyValueStore::Shared().Get(EbookUtils::GetAssetZipName(book, kind)) == 1;
    }
    // A tile as the book list builds it; not downloaded yet (under its cover) until Initialize.
    BookListMenu* MakeTile(BookType book) {
        // The canvas owns the tile, this member only points to it. A later call builds another
        // tile and redirects the pointer.
        tile = BookListMenuLayout::Build(canvas.get(), book, {0, 0});
        return tile;
    }
    // As the controller starts it (D2): the tile's gauge first, then the routine.
    void Download(BookType book) {
        MakeTile(book)->ShowDownloadProgress();
        // An assertion in a helper leaves only the helper, so when this fails the test body goes
        // on without a download having run.
        ASSERT_TRUE(tile->DownloadGauge()->GetIsProgressing());
        RunUntilDone(downloadManager.CoDownloadSelectBook(tile, book));
    }
    // Finds the cover by its node name, which has to match the one the layout gives it.
    bool CoverShown() const { return tile->FindChild("downloadCover")->ActiveSelf(); }

    size_t requestsBefore = 0;
    TobaloDownloadManager downloadManager;
    std::unique_ptr<engine::Canvas> canvas;
    // Null until MakeTile is called.
    BookListMenu* tile = nullptr;
    std::vector<float> shownProgress;
    std::vector<ShownAlert> alerts;
};

TEST_F(DownloadTest, AWholeBookComesAfterTheContentsDataWithTheGaugeFilledOnce) {
    ServeContentsData();
    ServeBook(BookType::L1);
    Download(BookType::L1);

    // ElementsAre fixes the order and the number, so a repeated or an extra request fails as well.
    EXPECT_THAT(Requests(), ElementsAre(Get("/contents_data.zip"), Get("/android/level1/level1.zip"),
                                        Get("/sound_l1_video.zip"), Get("/chant_l1_video.zip"),
                                        Get("/story_l1_video.zip")));
    EXPECT_THAT(alerts, IsEmpty());
    EXPECT_FALSE(downloadManager.IsDownloading());
    // The count of finished archives keeps its final value after the download; it is not set back
    // to 0.
    EXPECT_EQ(downloadManager.CurrentProgress(), 4.0f);
    // The success road: the gauge ends its progress and stays; the cover goes.
    EXPECT_TRUE(tile->GetIsDownloaded());
    EXPECT_FALSE(tile->DownloadGauge()->GetIsProgressing());
    EXPECT_TRUE(tile->DownloadGauge()->ActiveSelf());
    EXPECT_FALSE(CoverShown());
    EXPECT_EQ(assetManager.error, "");

    // The asset archive unpacks straight into the save directory, the videos into a folder per
    // kind and the contents data into "data".
    EXPECT_THAT(FilesBelow(SaveDirectory()),
                ElementsAre("chant/chant_l1_u1.mp4", "chant/chant_l1_u2.mp4", "data/l1_book_setting.json",
                            "level1_u1_audio", "level1_u1_sprite", "sound/sound_l1_u1.mp4",
                            "sound/sound_l1_u2.mp4", "story/story_l1_u1.mp4", "story/story_l1_u2.mp4"));
    EXPECT_EQ(fs::file_size(SaveDirectory() / "level1_u1_sprite"), 400000u);
    EXPECT_EQ(engine::KeyValueStore::Shared().Get(EbookConstants::CONTENTS_DATA_KEY), 1);
    for (AssetZipType kind : kArchiveKinds) EXPECT_TRUE(HasKey(BookType::L1, kind)) << Name(kind);

    // The gauge moves once from 0 to 1 across the four archives and never back.
    ASSERT_FALSE(shownProgress.empty());
    // The last report comes from the fourth archive: (3 + 1) / 4, which a float holds exactly.
    EXPECT_EQ(shownProgress.back(), 1.0f);
    EXPECT_GE(shownProgress.front(), 0.0f);
    // The first report belongs to the first of four archives and so cannot exceed a quarter. The
    // contents data fetched before them has no share in the gauge.
    EXPECT_LE(shownProgress.front(), 0.25f);
    // Equal neighbours are allowed, since one archive ends on the value at which the next begins.
    for (size_t i = 1; i < shownProgress.size(); ++i) EXPECT_GE(shownProgress[i], shownProgress[i - 1]) << i;
    for (std::string_view zip : {"/android/level1/level1.zip", "/sound_l1_video.zip", "/story_l1_video.zip"})
        EXPECT_TRUE(Logged(traces, "CoDownloadAssetZip >>> www.url : " + server->Url() + std::string(zip)));
}

// The contents data is deliberately not served: asking for it would fail and raise an alert.
TEST_F(DownloadTest, WithTheContentsDataPresentOnlyTheFourArchivesAreFetched) {
    SetContentsDataKey();
    ServeBook(BookType::L3);
    Download(BookType::L3);
    EXPECT_THAT(Requests(), ElementsAre(Get("/android/level3/level3.zip"), Get("/sound_l3_video.zip"),
                                        Get("/chant_l3_video.zip"), Get("/story_l3_video.zip")));
    EXPECT_THAT(alerts, IsEmpty());
    // The folder must not even be created when the contents data step is skipped.
    EXPECT_FALSE(fs::exists(SaveDirectory() / "data"));
    EXPECT_TRUE(HasKey(BookType::L3, AssetZipType::STORY));
}

TEST_F(DownloadTest, TheFlagIsUpExactlyWhileTheBookDownloads) {
    SetContentsDataKey();
    ServeBook(BookType::L2);
    MakeTile(BookType::L2);
    auto& scheduler = engine::RoutineScheduler::Main();
    // Start already runs the routine up to its first wait, which is why the flag can be checked
    // without running the scheduler.
    auto handle = scheduler.Start(downloadManager.CoDownloadSelectBook(tile, BookType::L2));
    EXPECT_TRUE(downloadManager.IsDownloading());
    EXPECT_EQ(downloadManager.TotalProgress(), 4);
    EXPECT_EQ(downloadManager.CurrentProgress(), 0.0f);
    // Breaks the first download off in the middle. The same manager then has to carry a new one
    // through to its end and take the flag down.
    scheduler.Stop(handle);
    RunUntilDone(downloadManager.CoDownloadSelectBook(tile, BookType::L2));
    EXPECT_FALSE(downloadManager.IsDownloading());
}

// A server that fails one step: the Part's alert, the tile reset, no download running, the
// archives before it kept, nothing of the failing one written or marked.
struct FailureCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    BookType book;
    // True skips the contents data step, so the first request is for the book's asset archive.
    bool contentsDataSet;
    // Called once everything has been served, to spoil exactly one thing.
    std::function<void(const ContentServer&)> breakServer;
    std::string_view message;
    std::vector<AssetZipType> keptArchives;
    // The paths expected in the log, the failing request included; nothing may follow it.
    std::vector<std::string> requested;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class DownloadFailureTest : public DownloadTest, public ::testing::WithParamInterface<FailureCase> {};

// One body for all steps: serve everything, spoil one thing, download, then compare what remains
// with what the case expects.
TEST_P(DownloadFailureTest, ShowsThePartsAlertAndResetsTheTile) {
    const FailureCase& failure = GetParam();
    ServeContentsData();
    ServeBook(failure.book);
    if (failure.contentsDataSet) SetContentsDataKey();
    // Has to come after the serving, because most cases delete or overwrite a file that was just
    // put there.
    failure.breakServer(*server);
    Download(failure.book);

    // Exactly one alert means that the routine stopped at the failed step. It is an assertion
    // because the next lines index the list.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].alert, failure.message);
    EXPECT_EQ(alerts[0].error, kClosed);
    EXPECT_TRUE(alerts[0].hasOkAction);
    EXPECT_FALSE(downloadManager.IsDownloading());
    // The failure road: the tile is initialized afresh, its gauge hidden.
    EXPECT_FALSE(tile->DownloadGauge()->ActiveSelf());
    // These two show that the tile was initialized again, not that the book is stored; they read
    // the same after a deletion.
    EXPECT_TRUE(tile->GetIsDownloaded());
    EXPECT_FALSE(CoverShown());
    // The alert has only general wording; the actual cause stays in the asset manager's error and
    // goes to the error log.
    EXPECT_NE(assetManager.error, "");
    EXPECT_TRUE(Logged(errors, assetManager.error));

    std::vector<std::string> expectedRequests;
    for (const auto& path : failure.requested) expectedRequests.push_back(Get(path));
    EXPECT_EQ(Requests(), expectedRequests);
    for (AssetZipType kind : kArchiveKinds) {
        // Compared in both directions: a finished archive must have its key, and the failed one
        // and those after it must not.
        const bool kept = std::find(failure.keptArchives.begin(), failure.keptArchives.end(), kind) !=
                          failure.keptArchives.end();
        EXPECT_EQ(HasKey(failure.book, kind), kept) << Name(kind);
    }
    // Files only in the folders of the kept archives (and the content data's).
    std::vector<std::string> allowedFolders = {"data"};
    // The asset archive has no folder of its own, so the empty name stands for files directly in
    // the save directory.
    for (AssetZipType kind : failure.keptArchives)
        allowedFolders.push_back(kind == AssetZipType::ASSETBUNDLE ? "" : ToLower(Name(kind)));
    for (const auto& file : FilesBelow(SaveDirectory())) {
        const size_t slash = file.find('/');
        // "sound/sound_l2_u1.mp4" gives "sound" and "level2_u1_sprite" gives the empty name.
        const std::string folder = slash == std::string::npos ? "" : file.substr(0, slash);
        EXPECT_THAT(allowedFolders, ::testing::Contains(folder))
            << file << " was written by the failing step";
        EXPECT_THAT(file, ::testing::Not(HasSubstr(".tmp"))) << "a temp file was left";
    }
}

// The cases walk through the download in order, each later archive failure keeping one archive
// more. With the wrong key the connection is given up before any request is sent, so its request
// list is empty. The garbage sound archive differs from the missing ones: the transfer succeeds
// and only the unpacking fails. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Steps, DownloadFailureTest,
    ::testing::Values(
        FailureCase{
            "WrongKey",
            BookType::L1,
            false,
            [](const ContentServer&) { CustomCertificateHandler::PUBLIC_KEY = std::string(540, 'A'); },
            "Accured error when downloading contents data.",
            {},
            {}},
        FailureCase{"ContentsDataMissing",
                    BookType::L1,
                    false,
                    [](const ContentServer& s) { fs::remove(s.Served() / "contents_data.zip"); },
                    "Accured error when downloading contents data.",
                    {},
                    {"/contents_data.zip"}},
        FailureCase{"AssetArchiveMissing",
                    BookType::L2,
                    true,
                    [](const ContentServer& s) { fs::remove_all(s.Served() / "android"); },
                    "Accured error when downloading asset data.",
                    {},
                    {"/android/level2/level2.zip"}},
        FailureCase{
            "SoundArchiveIsGarbage",
            BookType::L2,
            true,
            [](const ContentServer& s) { s.Serve("sound_l2_video.zip", Text("<html>not found</html>")); },
            "Accured error when downloading sound data.",
            {AssetZipType::ASSETBUNDLE},
            {"/android/level2/level2.zip", "/sound_l2_video.zip"}},
        FailureCase{"ChantArchiveMissing",
                    BookType::L3,
                    true,
                    [](const ContentServer& s) { fs::remove(s.Served() / "chant_l3_video.zip"); },
                    "Accured error when downloading chant data.",
                    {AssetZipType::ASSETBUNDLE, AssetZipType::SOUND},
                    {"/android/level3/level3.zip", "/sound_l3_video.zip", "/chant_l3_video.zip"}},
        FailureCase{"StoryArchiveMissing",
                    BookType::L4,
                    true,
                    [](const ContentServer& s) { fs::remove(s.Served() / "story_l4_video.zip"); },
                    "Accured error when downloading story data.",
                    {AssetZipType::ASSETBUNDLE, AssetZipType::SOUND, AssetZipType::CHANT},
                    {"/android/level4/level4.zip", "/sound_l4_video.zip", "/chant_l4_video.zip",
                     "/story_l4_video.zip"}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(DownloadTest, AFailureReachesTheUserThroughTheNavigatorsAlertWhichTheBackKeyCloses) {
    // Built on the same canvas as the tile, so TearDown destroys it too and the paths below can be
    // searched from the canvas.
    TobaloNavigator* navigator = TobaloNavigatorLayout::Build(canvas.get());
    navigator->Initialize();
    // Replaces the recording callback from SetUp, so the alerts list stays empty in this test.
    downloadManager.ON_SHOW_ALERT = [navigator](const AlertMessage& message, engine::Callback<> ok) {
        navigator->ShowAlert(message, ok);
    };
    Download(BookType::L1);  // nothing served: the content data fails
    auto text = [this](std::string_view path) {
        // A path that matches no node or several gives a readable text that fails the comparison.
        // The cast does not check the type, so the path has to name a text node.
        auto found = engine::FindByPath(*canvas, path);
        return found.size() == 1 ? static_cast<engine::Text*>(found.front())->text : "(not one node)";
    };
    ASSERT_TRUE(navigator->GetAlertPopup()->ActiveInHierarchy());
    EXPECT_EQ(text("AlertPopup/alertText"), "Accured error when downloading contents data.");
    EXPECT_EQ(text("AlertPopup/errorText"), kClosed);
    // Why it failed (the server's or curl's words) only under "Details".
    EXPECT_THAT(text("AlertPopup/detailText"), ::testing::StartsWith("Details: "));
    // The label alone is not enough; some cause has to follow it.
    EXPECT_GT(text("AlertPopup/detailText").size(), std::string("Details: ").size());
    // Goes through the navigator, as the key does, instead of hiding the popup directly.
    navigator->BackButtonAction();
    EXPECT_FALSE(navigator->GetAlertPopup()->ActiveInHierarchy());
    EXPECT_FALSE(downloadManager.IsDownloading());
    EXPECT_FALSE(tile->DownloadGauge()->ActiveSelf());
}

// Here the request is answered but the body ends early, so the step has to notice that what it
// received is incomplete.
TEST_F(DownloadTest, AConnectionCutInTheBodyFailsItsStepAndWritesNothing) {
    SetContentsDataKey();
    LyingServer liar(*server, LyingServer::CutBody());
    // Only the asset manager is pointed at the other server. With the contents data marked as
    // present, the book's asset archive is the first thing it asks for.
    assetManager.serverUrl = liar.Url();
    Download(BookType::L2);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].alert, "Accured error when downloading asset data.");
    EXPECT_NE(assetManager.error, "");
    EXPECT_FALSE(HasKey(BookType::L2, AssetZipType::ASSETBUNDLE));
    // The whole save directory has to be empty, which rules out a partly written temp file too.
    EXPECT_THAT(FilesBelow(SaveDirectory()), IsEmpty());
    EXPECT_FALSE(downloadManager.IsDownloading());
}

// The data folder full while a book's archive unpacks: the alert, no key for what did not unpack
// whole, nothing at a member's name but whole members, and the next try, with room, completes.
TEST_F(DownloadTest, AFullDataFolderDuringUnpackingFailsTheStepAndALaterTryCompletes) {
    SetContentsDataKey();
    ServeBook(BookType::L1);
    {
        // Leaves 131072 bytes for a sprite of 400000, so that member can never be written whole.
        // The block ends the shortage before the second try.
        FullFolder full(SaveDirectory(), 128 * 1024);
        Download(BookType::L1);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].alert, "Accured error when downloading asset data.");
        EXPECT_NE(assetManager.error, "");
        EXPECT_TRUE(Logged(errors, assetManager.error));
        // Without the key the later try does not take the archive for finished.
        EXPECT_FALSE(HasKey(BookType::L1, AssetZipType::ASSETBUNDLE));
        EXPECT_FALSE(fs::exists(SaveDirectory() / "level1_u1_sprite")) << "a part of a member is left";
        // The search for temp files is made only if the limited folder could really be mounted.
        if (full.Mounted()) {
            for (const std::string& file : FilesBelow(SaveDirectory()))
                EXPECT_EQ(file.find(".tmp"), std::string::npos) << file;
        }
        EXPECT_FALSE(downloadManager.IsDownloading());
    }
    // The first try's alert has to go, or the check after the second try would find it.
    alerts.clear();
    Download(BookType::L1);
    EXPECT_THAT(alerts, IsEmpty());
    // The failed asset archive now has its key, and so have the three that the first try did not
    // get to.
    for (AssetZipType kind : kArchiveKinds) EXPECT_TRUE(HasKey(BookType::L1, kind));
    EXPECT_EQ(fs::file_size(SaveDirectory() / "level1_u1_sprite"), 400000u);
}

// For the story step the cause is expected among the traces, in addition to the error log that the
// failure cases check.
TEST_F(DownloadTest, TheStoryFailureAlsoTracesItsErrorText) {
    SetContentsDataKey();
    ServeBook(BookType::L1);
    fs::remove(server->Served() / "story_l1_video.zip");
    Download(BookType::L1);
    EXPECT_THAT(assetManager.error, HasSubstr("404"));
    EXPECT_TRUE(Logged(traces, assetManager.error));
}

TEST_F(DownloadTest, ASecondContentsDataDownloadReplacesTheWholeDataFolder) {
    // One stale file directly in the folder and one nested deeper, to show that the folder is
    // cleared completely and not just overwritten by name.
    WriteBytes(SaveDirectory() / "data" / "stale.json", Text("old"));
    WriteBytes(SaveDirectory() / "data" / "old" / "nested.json", Text("old"));
    ServeContentsData();
    // Calls the asset manager directly, without a tile or the download manager. It downloads even
    // if the data is already there.
    RunUntilDone(assetManager.CoDownloadContentsDataZip());
    EXPECT_EQ(assetManager.error, "");
    EXPECT_THAT(FilesBelow(SaveDirectory()), ElementsAre("data/l1_book_setting.json"));
    EXPECT_EQ(engine::KeyValueStore::Shared().Get(EbookConstants::CONTENTS_DATA_KEY), 1);
    EXPECT_THAT(Requests(), ElementsAre(Get("/contents_data.zip")));
}

TEST_F(DownloadTest, AnArchiveWithEscapingNamesUnpacksOnlyWhatStaysInside) {
    // The escaping member comes first, so the test also shows that skipping it does not end the
    // unpacking.
    server->Serve("sound_l1_video.zip",
                  Zip({{"../../escaped.mp4", Text("x")}, {"sound_l1_u1.mp4", Text("video")}}));
    RunUntilDone(assetManager.CoDownloadAssetZip(BookType::L1, AssetZipType::SOUND));
    // Leaving out such a member does not count as a failure of the archive.
    EXPECT_EQ(assetManager.error, "");
    EXPECT_THAT(FilesBelow(SaveDirectory()), ElementsAre("sound/sound_l1_u1.mp4"));
    // Two steps up from the sound folder lies outside the save directory, where the listing above
    // would not find the file.
    EXPECT_FALSE(fs::exists(root / "data" / "escaped.mp4"));
}

TEST_F(DownloadTest, DeletingABookRemovesExactlyItsFilesAndKeys) {
    const fs::path save = SaveDirectory();
    // Mixes files of L1 with those of other books in each place a book uses. Unit 10 is there so
    // that a match on one-digit units only would be noticed.
    for (const char* file : {"level1_u2_sprite", "level1_u1_audio", "level2_u1_sprite",
                             "data/l1_book_setting.json", "sound/sound_l1_u2.mp4", "sound/sound_l2_u1.mp4",
                             "chant/chant_l1_u1.mp4", "story/story_l1_u10.mp4", "story/story_l3_u1.mp4"})
        WriteBytes(save / file, Text("x"));
    fs::create_directories(save / "level1_folder");  // not a file: stays
    auto& store = engine::KeyValueStore::Shared();
    for (AssetZipType kind : kArchiveKinds) {
        store.Set(EbookUtils::GetAssetZipName(BookType::L1, kind), 1);
        // The keys of a second book act as a control: a deletion that reaches too far would take
        // them along.
        store.Set(EbookUtils::GetAssetZipName(BookType::L2, kind), 1);
    }
    SetContentsDataKey();
    // Set beforehand to show that a deletion clears an old error.
    assetManager.error = "left from before";
    // Shown first, so that finding it hidden at the end proves that the tile was reset.
    MakeTile(BookType::L1)->ShowDeleteDataButton();

    RunUntilDone(downloadManager.CoDeleteBookData(tile, BookType::L1));

    // What survives: the contents data, which belongs to no single book, and the files of the
    // other books.
    EXPECT_THAT(FilesBelow(save), ElementsAre("data/l1_book_setting.json", "level2_u1_sprite",
                                              "sound/sound_l2_u1.mp4", "story/story_l3_u1.mp4"));
    EXPECT_TRUE(fs::is_directory(save / "level1_folder"));
    for (AssetZipType kind : kArchiveKinds) {
        EXPECT_FALSE(store.Has(EbookUtils::GetAssetZipName(BookType::L1, kind))) << Name(kind);
        EXPECT_TRUE(HasKey(BookType::L2, kind)) << Name(kind);
    }
    // The contents data keeps its key as well as its file, so the next book download need not
    // fetch it again.
    EXPECT_EQ(store.Get(EbookConstants::CONTENTS_DATA_KEY), 1);
    EXPECT_EQ(assetManager.error, "");
    EXPECT_TRUE(tile->GetIsDownloaded());
    EXPECT_EQ(tile->GetBookType(), BookType::L1);
    EXPECT_FALSE(tile->DeleteDataButton()->ActiveSelf());
    EXPECT_FALSE(CoverShown());
    EXPECT_THAT(alerts, IsEmpty());
}

// Neither files nor keys exist for this book; their absence must not be reported as an error or
// logged as one.
TEST_F(DownloadTest, DeletingWithNothingStoredEndsQuietly) {
    MakeTile(BookType::L4);
    RunUntilDone(downloadManager.CoDeleteBookData(tile, BookType::L4));
    EXPECT_EQ(assetManager.error, "");
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
