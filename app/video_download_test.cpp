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
#include "engine/automation/node_path.h"
#include "engine/net/http.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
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
        assetManager.ON_SHOW_ALERT = [this](const AlertMessage& message) {
            alerts.push_back(message);
            navigator->ShowAlert(message, [this] { navigator->HideAlert(); });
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
    std::vector<AlertMessage> alerts;
};

// What a parent reads first holds no address, port, path or curl's words: those go under "Details".
void ExpectPlain(const std::string& text) {
    for (const char* technical :
         {"://", "/", "port", "curl", "SSL", "HTTP", "Failed to", "Could not", "Couldn't"})
        EXPECT_EQ(text.find(technical), std::string::npos) << "\"" << text << "\" holds " << technical;
}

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
    std::string plainReason = "The server could not be reached.";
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
    EXPECT_EQ(alerts[0].alert, "An error occurred while downloading.");
    EXPECT_EQ(alerts[0].error, GetParam().plainReason);
    EXPECT_NE(alerts[0].detail, "");
    EXPECT_TRUE(Logged(errors, alerts[0].detail)) << "the request's error text is logged";
    ExpectPlain(alerts[0].alert);
    ExpectPlain(alerts[0].error);
    auto* detail = static_cast<engine::Text*>(engine::FindByPath(*canvas, "AlertPopup/detailText").front());
    EXPECT_TRUE(detail->ActiveSelf());
    EXPECT_EQ(detail->text, "Details: " + alerts[0].detail);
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
                                   },
                                   "The video is not on the server."},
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
    EXPECT_EQ(alerts[0].alert, "An error occurred while downloading.");
    EXPECT_TRUE(Logged(errors, alerts[0].detail));
    ExpectPlain(alerts[0].error);
    if (full.Mounted()) {
        EXPECT_EQ(alerts[0].error, "There is not enough space on this device.");
    }
    EXPECT_FALSE(fs::exists(Stored()));
    if (full.Mounted()) {
        EXPECT_THAT(FilesBelow(SaveDirectory() / "sound"), IsEmpty());
    }
    EXPECT_TRUE(entry->GetIsOnCover());
    EXPECT_FALSE(entry->IsDownloading()) << "a second tap may try again";
}

// Without the content server's settings nothing is asked of any server: the alert says what the
// app needs, in words a parent can act on.
TEST_F(MovieDownloadTest, WithoutServerSettingsTheAlertSaysWhatIsMissing) {
    const size_t requests = server->Requests().size();
    for (auto unset : {+[](TobaloAssetManager& m) { m.serverUrl.clear(); },
                       +[](TobaloAssetManager&) { CustomCertificateHandler::PUBLIC_KEY.clear(); }}) {
        alerts.clear();
        unset(assetManager);
        entry->SetIsDownloading(true);
        Download();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].alert, "Videos need the content server's address and key: see `tobalo --help`");
        EXPECT_EQ(alerts[0].picture, AlertPictures::SETTINGS);
        ExpectPlain(alerts[0].alert);
        EXPECT_TRUE(entry->GetIsOnCover());
        EXPECT_FALSE(entry->IsDownloading());
        navigator->GetAlertPopup()->OnClickOkButton();
    }
    EXPECT_EQ(server->Requests().size(), requests);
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
