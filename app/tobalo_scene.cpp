/*
 * Assembles the app's node tree in one pass and hands that pass out as a factory that can run
 * again. The controller is created first but stays outside the tree while its pointers are filled:
 * screens go under the canvas, services and per-book libraries under a separate "Managers" node.
 * Only then does the root adopt it, and the two developer options act on it afterwards. The order
 * inside the build matters, because later steps use nodes made by earlier ones.
 */
#include "app/tobalo_scene.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "app/tobalo_manager.h"
#include "content/custom_certificate_handler.h"
#include "content/tobalo_asset_manager.h"
#include "content/tobalo_download_manager.h"
#include "engine/core/logger.h"
#include "engine/platform/application.h"
#include "engine/storage/text_resources.h"
#include "engine/ui/canvas.h"
#include "engine/world/camera.h"
#include "games/frame/word_game_screen.h"
#include "games/word_game_table.h"
#include "media/audio_player_popup_layout.h"
#include "media/flash_card_popup_layout.h"
#include "media/tobalo_player_layout.h"
#include "menus/audio_select_popup_layout.h"
#include "menus/book_list_component.h"
#include "menus/book_list_menu.h"
#include "menus/book_list_popup.h"
#include "menus/book_list_popup_layout.h"
#include "menus/contents_select_popup_layout.h"
#include "menus/grown_ups_popup_layout.h"
#include "menus/unit_select_popup_layout.h"
#include "shell/android_permission_component.h"
#include "shell/ebook_audio_clips.h"
#include "shell/ebook_sprites.h"
#include "shell/ebook_track_audio_clips.h"
#include "shell/game_audio_clips.h"
#include "shell/main_bg_objects_layout.h"
#include "shell/parent_gate_popup_layout.h"
#include "shell/tobalo_navigator_layout.h"
#include "shell/tobalo_progress_manager.h"
#include "shell/tobalo_sound_manager_layout.h"

namespace {

// Each value, cast to a number, is also the index into the controller's per-book sprite, clip and
// track arrays, so a book added here needs a slot in those too.
constexpr BookType kBooks[] = {BookType::L1, BookType::L2, BookType::L3, BookType::L4};

// The playlist order of a book's tracks, from its "lN_audio_tracks" record.
std::vector<std::string> TrackNames(BookType book) {
    // The record's name is in lower case, so L1 reads data/l1_audio_tracks.
    std::string address = "data/" + ToLower(Name(book)) + "_audio_tracks";
    auto text = engine::TextResources::Load(address);
    // An absent record gives an empty playlist without a log line here; only one that is present
    // but malformed is reported.
    if (!text) return {};
    // The false turns parse exceptions off, so bad JSON comes back as a discarded value.
    // contains() has to run before the [] lookups: it answers false for a record that is not an
    // object, where [] with a key would throw.
    auto record = nlohmann::json::parse(*text, nullptr, false);
    if (record.is_discarded() || !record.contains("tracks") || !record["tracks"].is_array()) {
        engine::Logger::Error("Broken track list: " + address);
        return {};
    }
    std::vector<std::string> names;
    for (const auto& track : record["tracks"]) {
        // Entries that are not strings are dropped and the later ones move up: ["a", 5, "b"] gives
        // a, b.
        if (track.is_string()) names.push_back(track.get<std::string>());
    }
    return names;
}

// Without them every download fails; say why, and where they are looked for, once at start
// rather than only in each alert.
void WarnAboutMissingServerSettings(const AppOptions& options) {
    if (!options.serverUrl.empty() && !options.serverKey.empty()) return;
    // The case with both missing is tested first; after the serverUrl case it would never be
    // reached, and the message would leave out the key.
    std::string missing = options.serverUrl.empty() && options.serverKey.empty() ? "serverUrl and serverKey"
                          : options.serverUrl.empty()                            ? "serverUrl"
                                                                                 : "serverKey";
    // Every candidate file ends in ", then " so that the list runs on into the two command-line
    // options, which also reads correctly when there are no candidates.
    std::string places;
    for (const std::string& file : SettingsFileCandidates(options)) places += file + ", then ";
    engine::Logger::Error("No content server settings (" + missing + "): looked in " + places +
                          "--server-url and --server-key; videos cannot be downloaded");
}

// Screens start hidden; the book list, the first screen, shows.
template <class Screen>
Screen* Hidden(Screen* screen) {
    // Handing the same pointer back, with its own type, lets a build call be wrapped inside the
    // assignment that stores it.
    screen->SetActive(false);
    return screen;
}

}  // namespace

struct TobaloSceneBuilder {
    static void Build(engine::Application& app, const AppOptions& options) {
        // The key is static and so shared by the whole process; every build sets it again from the
        // options, before the download services exist.
        CustomCertificateHandler::PUBLIC_KEY = options.serverKey;

        auto manager = std::make_unique<TobaloManager>();
        manager->name = "TobaloManager";
        // This reference stays good after the pointer is moved into the tree below, since the move
        // passes on ownership and leaves the object where it is.
        TobaloManager& m = *manager;
        engine::Node& root = app.Root();
        m.mainCamera = root.AddChild<engine::Camera>("MainCamera");
        m.mainCanvas = root.AddChild<engine::Canvas>("Canvas");
        engine::Canvas* canvas = m.mainCanvas;

        m.mainBgObjects = MainBgObjectsLayout::Build(canvas);
        m.bookListPopup = BookListPopupLayout::Build(canvas);
        m.audioSelectPopup = Hidden(AudioSelectPopupLayout::Build(canvas));
        m.unitSelectPopup = Hidden(UnitSelectPopupLayout::Build(canvas));
        m.contentsSelectPopup = Hidden(ContentsSelectPopupLayout::Build(canvas));
        m.audioPlayerPopup = Hidden(AudioPlayerPopupLayout::Build(canvas));
        m.flashCardPopup = Hidden(FlashCardPopupLayout::Build(canvas));
        m.tobaloPlayer = Hidden(TobaloPlayerLayout::Build(canvas));
        for (const WordGameTableRow& row : WordGameTable()) {
            // A row without a game type has no index to be stored under, so no screen is built for
            // it.
            if (!row.gameType) continue;
            const auto index = static_cast<size_t>(*row.gameType);
            // The list grows to fit whichever type comes up, so rows may stand in any order: type
            // 5 met first makes six slots, and 0 to 4 stay null until their own rows are reached.
            if (m.gamePopups.size() <= index) m.gamePopups.resize(index + 1);
            m.gamePopups[index] = Hidden(row.build(canvas));
        }
        m.grownUpsPopup = Hidden(GrownUpsPopupLayout::Build(canvas));
        // Over every screen it is asked from, under the navigator's buttons.
        m.parentGatePopup = ParentGatePopupLayout::Build(canvas);
        m.navigator = TobaloNavigatorLayout::Build(canvas);

        engine::Node* managers = root.AddChild("Managers");
        m.soundManager = TobaloSoundManagerLayout::Build(managers);
        m.assetManager = managers->AddChild<TobaloAssetManager>("TobaloAssetManager");
        m.assetManager->serverUrl = options.serverUrl;
        WarnAboutMissingServerSettings(options);
        m.downloadManager = managers->AddChild<TobaloDownloadManager>("TobaloDownloadManager");
        m.progressManager = managers->AddChild<TobaloProgressManager>("TobaloProgressManager");
        m.permissionComponent =
            Hidden(managers->AddChild<AndroidPermissionComponent>("AndroidPermissionComponent"));
        // Only an option that parses as an answer makes the controller behave as on Android, with
        // a simulated service giving that answer; otherwise both settings are left as they were.
        if (auto answer = SimulatedPermissionService::ParseAnswer(options.androidPermission)) {
            m.runsOnAndroid = true;
            m.permissionComponent->SetPermissionService(
                std::make_unique<SimulatedPermissionService>(*answer));
        }

        engine::Node* libraries = managers->AddChild("Libraries");
        m.gameAudioClips = libraries->AddChild<GameAudioClips>("GameAudioClips");
        // The package path comes from the asset manager, which therefore has to be created
        // earlier.
        m.gameAudioClips->LoadBuiltInPackage(m.assetManager->GetStreamingAssetsPath("game_audio_clips"));
        for (BookType book : kBooks) {
            const auto index = static_cast<size_t>(book);
            const std::string level(Name(book));
            m.bookSprites[index] = libraries->AddChild<EbookSprites>(level + "Sprites");
            m.bookSprites[index]->bookType = book;
            m.bookAudioClips[index] = libraries->AddChild<EbookAudioClips>(level + "AudioClips");
            m.bookAudioClips[index]->bookType = book;
            m.bookAudioTracks[index] = libraries->AddChild<EbookTrackAudioClips>(level + "AudioTracks");
            m.bookAudioTracks[index]->bookType = book;
            // Track names are read during the build, while the sprites and clips are told only
            // which book they belong to.
            m.bookAudioTracks[index]->audioClips = TrackNames(book);
        }

        // Last: its start-up finds everything in place.
        root.AdoptChild(std::move(manager));
        if (!options.devGame.empty()) OpenDevGame(app, m, options);
        if (!options.offerDownload.empty()) OfferDownload(m, options.offerDownload);
    }

    // Every tile counts as stored, so no tap would reach the book download: this tile does not,
    // and its tap, the question's OK and the download are then the app's own.
    static void OfferDownload(TobaloManager& m, std::string_view book) {
        // The last character picks the tile: "L3" gives '3' - '1' = 2, the third. The name must
        // not be empty, which the caller has checked.
        const auto index = static_cast<size_t>(book.back() - '1');
        m.bookListPopup->GetBookListComponent()->BookListMenus().at(index)->MarkNotDownloaded();
    }

    // A unit whose record is not of the developer screen's game ends the app (exit 2).
    static void OpenDevGame(engine::Application& app, TobaloManager& m, const AppOptions& options) {
        // Relies on the enum counting up from 0 in book order, so a name ending in 2 becomes L2.
        // It must end in a book's digit.
        const BookType book = static_cast<BookType>(options.devBook.back() - '1');
        // The answer is the reason for a failure, and an empty one means the game opened.
        const std::string why = m.OpenDevGame(options.devGame, book, options.devUnit);
        if (why.empty()) return;
        engine::Logger::Error("tobalo: " + why);
        app.Quit(2);
    }
};

// The options move into the closure and each build only reads them, so a rebuilt scene starts from
// the same values.
engine::Application::SceneFactory TobaloScene(AppOptions options) {
    return
        [options = std::move(options)](engine::Application& app) { TobaloSceneBuilder::Build(app, options); };
}
