// A unit's video fetched on demand from a tapped contents entry, against the real content server
// (nginx on loopback), its failure shown in the navigator's alert.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/content_test_server.h"
#include "content/content_test_support.h"
#include "content/custom_certificate_handler.h"
#include "content/tobalo_asset_manager.h"
#include "engine/net/http.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "menus/contents_list_menu.h"
#include "menus/contents_list_menu_layout.h"
#include "shell/alert_popup.h"
#include "shell/tobalo_navigator.h"
#include "shell/tobalo_navigator_layout.h"

namespace {

using namespace content_test;
using ::testing::IsEmpty;

constexpr std::string_view kFileName = "sound_l1_u3";

class MovieDownloadTest : public ServedContentTest {
protected:
    void SetUp() override {
        ServedContentTest::SetUp();
        if (HasFatalFailure()) return;
        canvas = engine::Node::CreateRoot<engine::Canvas>("Canvas");
        navigator = TobaloNavigatorLayout::Build(canvas.get());
        navigator->Initialize();
        // As the controller wires it.
        assetManager.ON_SHOW_ALERT = [this](std::string_view alert, std::string_view error) {
            alerts.push_back({std::string(alert), std::string(error)});
            navigator->ShowAlert(alert, error, [this] { navigator->HideAlert(); });
        };
        // As the controller finds and taps it: a song entry under its cover, now downloading.
        entry = ContentsListMenuLayout::Build(canvas.get(), 1);
        entry->Initialize(ContentsListMenuType::SOUND);
        entry->SetVideoFileName(std::string(kFileName));
        entry->SetCoverImage(true);
        entry->SetIsDownloading(true);
    }
    void TearDown() override {
        engine::Node::DestroyRoot(std::move(canvas));
        CustomCertificateHandler::PUBLIC_KEY.clear();
        engine::Http::SetStallTimeout(60);
        ContentTest::TearDown();
    }

    void Download() { RunUntilDone(assetManager.CoDownloadMovieFile(entry, std::string(kFileName))); }
    fs::path Stored() const { return SaveDirectory() / "sound" / (std::string(kFileName) + ".mp4"); }

    std::unique_ptr<engine::Canvas> canvas;
    TobaloNavigator* navigator = nullptr;
    ContentsListMenu* entry = nullptr;
    std::vector<std::pair<std::string, std::string>> alerts;
};

TEST_F(MovieDownloadTest, TheWholeVideoReplacesAnyOldFileAndTheCoverGoes) {
    const Bytes video = Noise(600000, 3);
    server->Serve("sound/" + std::string(kFileName) + ".mp4", video);
    WriteBytes(Stored(), Text("an older copy"));
    Download();

    EXPECT_TRUE(
        Logged(traces, "CoDownloadMovieFile >>> www.url : " + server->Url() + "/sound/sound_l1_u3.mp4"));
    EXPECT_EQ(ReadText(Stored()), std::string(video.begin(), video.end()));
    EXPECT_THAT(alerts, IsEmpty());
    EXPECT_FALSE(entry->GetIsOnCover());
    EXPECT_FALSE(entry->CoverImage()->ActiveSelf());
    EXPECT_FALSE(entry->IsDownloading());
}

struct MovieFailure {
    std::string name;
    // Breaks the road to the video; may hand back a stand-in server that must outlive the download.
    std::function<std::shared_ptr<void>(TobaloAssetManager&)> breakRoad;
};

void PrintTo(const MovieFailure& failure, std::ostream* out) {
    *out << failure.name;
}

// Points the asset manager at a server that gives `answer` instead of the video.
std::function<std::shared_ptr<void>(TobaloAssetManager&)> LyingAnswer(std::string answer,
                                                                      bool stall = false) {
    return [answer, stall](TobaloAssetManager& manager) {
        if (stall) engine::Http::SetStallTimeout(1);  // TearDown puts the default back
        auto liar = std::make_shared<LyingServer>(*MovieDownloadTest::server, answer, stall);
        manager.serverUrl = liar->Url();
        return std::shared_ptr<void>(liar);
    };
}

class MovieDownloadFailureTest : public MovieDownloadTest,
                                 public ::testing::WithParamInterface<MovieFailure> {};

TEST_P(MovieDownloadFailureTest, ShowsTheAlertWithTheRequestsErrorAndLeavesTheEntryCoveredAndNoFile) {
    server->Serve("sound/" + std::string(kFileName) + ".mp4", Noise(600000, 4));
    auto standIn = GetParam().breakRoad(assetManager);
    Download();

    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].first, "An error occurred while downloading.");
    EXPECT_NE(alerts[0].second, "");
    EXPECT_TRUE(Logged(errors, alerts[0].second)) << "the request's error text is logged";
    EXPECT_TRUE(entry->GetIsOnCover());
    EXPECT_TRUE(entry->CoverImage()->ActiveSelf());
    EXPECT_FLOAT_EQ(entry->CoverImage()->fillAmount, 1) << "the cover is whole again";
    EXPECT_FALSE(entry->IsDownloading()) << "a second tap may try again";
    EXPECT_THAT(FilesBelow(SaveDirectory()), IsEmpty());
    // OK closes the alert through the navigator.
    ASSERT_TRUE(navigator->GetAlertPopup()->IsShow());
    navigator->GetAlertPopup()->OnClickOkButton();
    EXPECT_FALSE(navigator->GetAlertPopup()->IsShow());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, MovieDownloadFailureTest,
    ::testing::Values(MovieFailure{"AnotherServerKey",
                                   [](TobaloAssetManager&) {
                                       CustomCertificateHandler::PUBLIC_KEY = std::string(540, 'A');
                                       return std::shared_ptr<void>();
                                   }},
                      MovieFailure{"NotOnTheServer",
                                   [](TobaloAssetManager&) {
                                       fs::remove_all(MovieDownloadTest::server->Served() / "sound");
                                       return std::shared_ptr<void>();
                                   }},
                      MovieFailure{"ConnectionCutInTheBody", LyingAnswer(LyingServer::CutBody())},
                      MovieFailure{"ServerStallsInTheBody", LyingAnswer(LyingServer::CutBody(), true)},
                      MovieFailure{"RedirectedElsewhere", LyingAnswer(LyingServer::Redirect())},
                      MovieFailure{
                          "RedirectedToPlainHttp",
                          LyingAnswer("HTTP/1.1 301 Moved Permanently\r\nLocation: "
                                      "http://127.0.0.1:1/00_eltapp/Quillory/sound/sound_l1_u3.mp4\r\n"
                                      "Content-Length: 0\r\n\r\n")}),
    [](const ::testing::TestParamInfo<MovieFailure>& info) { return info.param.name; });

// The data folder full while the video is written: the alert, the entry tappable again, and
// nothing left below the folder, not even a part of the file.
TEST_F(MovieDownloadTest, AFullDataFolderShowsTheAlertAndLeavesNoPartOfTheVideo) {
    server->Serve("sound/" + std::string(kFileName) + ".mp4", Noise(600000, 5));
    FullFolder full(SaveDirectory() / "sound", 64 * 1024);
    Download();

    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].first, "An error occurred while downloading.");
    EXPECT_TRUE(Logged(errors, alerts[0].second));
    EXPECT_FALSE(fs::exists(Stored()));
    if (full.Mounted()) {
        EXPECT_THAT(FilesBelow(SaveDirectory() / "sound"), IsEmpty());
    }
    EXPECT_TRUE(entry->GetIsOnCover());
    EXPECT_FALSE(entry->IsDownloading()) << "a second tap may try again";
}

// A body far longer than its announced length: only the announced bytes are taken, never the
// flood behind them (what they are is the player's to find out: it drops a video it cannot play).
TEST_F(MovieDownloadTest, ABodyFarLongerThanAnnouncedKeepsOnlyTheAnnouncedBytes) {
    const Bytes flood = Noise(4 * 1024 * 1024, 6);
    LyingServer liar(
        *server, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(flood.begin(), flood.end()));
    assetManager.serverUrl = liar.Url();
    Download();
    EXPECT_FALSE(entry->IsDownloading());
    ASSERT_TRUE(fs::exists(Stored()));
    EXPECT_EQ(fs::file_size(Stored()), 1000u);
}

}  // namespace
