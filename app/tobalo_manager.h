// The application controller: owns the references to every screen, manager and library, wires
// their callbacks at start-up and carries the user from screen to screen.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "model/book_data.h"
#include "model/enums.h"
#include "model/tobalo_data_manager.h"
#include "shell/singleton.h"
#include "shell/tobalo_application.h"

namespace engine {
class Canvas;
class Camera;
}  // namespace engine

class MainBgObjects;
class BookListPopup;
class BookListMenu;
class AudioSelectPopup;
class AudioPlayerPopup;
class UnitSelectPopup;
class ContentsSelectPopup;
class ContentsListMenu;
class FlashCardPopup;
class TobaloPlayer;
class UIPopup;
class TobaloNavigator;
class TobaloSoundManager;
class TobaloAssetManager;
class TobaloDownloadManager;
class AndroidPermissionComponent;
class EbookSprites;
class EbookAudioClips;
class EbookTrackAudioClips;
class GameAudioClips;
class WordGameScreen;
class BookDownloadTile;
class TobaloProgressManager;
class ParentGatePopup;
class GrownUpsPopup;

class TobaloManager : public engine::Node, public Singleton<TobaloManager>, public TobaloApplication {
public:
    const char* ClassName() const override { return "TobaloManager"; }

    void Initialize();
    void PlayEffectSound(std::string_view name);
    void PlayBgSound(std::string_view name);

    void DownloadSelectBook(BookListMenu* menu);
    void OnProgressDownload();
    void OnCancelDownload() {}
    void OnDownloadingAssetBundle(float progress);
    void OnDeleteBookData(BookListMenu* menu);
    void OnProgressDeleteData();
    void OnCancelDeleteData() {}

    // The grown-ups' question over the screens; `onPassed` runs after the right answer.
    void AskGrownUp(engine::Callback<> onPassed);
    void ShowGrownUpsPopup();
    void HideGrownUpsPopup();

    // Screen flows.
    void ShowAudioSelectPopup(BookType book);
    void HideAudioSelectPopup();
    void ShowUnitSelectPopup(BookType book);
    void HideUnitSelectPopup();
    void ShowAudioPlayerPopup(BookType book);
    void HideAudioPlayerPopup();
    void ShowContentsSelectPopup(int unitIndex);
    void HideContentsSelectPopup();
    void OpenContents(ContentsListMenu* entry);
    void CheckContentsListMenu(ContentsListMenu* entry);
    std::string GetPlayFileName(ContentsListMenu* entry) const;
    void ShowFlashCardPopup();
    void HideFlashCardPopup();
    bool ShowTobaloPlayer(ContentsListMenuType type);
    void HideTobaloPlayer();
    bool ShowOpenGame(GameType type, std::string_view data);
    void HideOpenGame();
    // A game's developer screen (--dev-game): the unit's packages load and the game opens with
    // the unit's record, as from the unit's contents. `devGame` is GAME01..GAME07 or MOLE (which
    // plays the unit's GAME02 record). Returns why it cannot open (the unit's record is another
    // game's), empty when it opens.
    std::string OpenDevGame(std::string_view devGame, BookType book, int unit);
    engine::Routine CoCheckAssetBundle();
    engine::Routine CoCheckAudioTrackAssetBundle();
    void UnloadAssetBundle();
    void SetCurrentBookWordAudioClips();
    EbookSprites* GetCurrentBookSprites() const;
    EbookAudioClips* GetCurrentBookAudioClips() const;
    EbookTrackAudioClips* GetCurrentBookAudioTracks() const;

    BookType CurrentBookType() const { return currentBookType; }
    int CurrentUnitIndex() const { return currentUnitIndex; }

    // Whether start-up acts as on Android (the permission check runs).
    bool runsOnAndroid = false;

protected:
    // Start-up: screen ratios, scaling, camera, wiring and, on Android, the permission check.
    void Awake() override;
    // The back key.
    void Update() override;
    // The back key is input, which wakes the loop itself.
    bool UpdateNeedsFrames() const override { return false; }
    void OnDestroy() override;

private:
    friend struct TobaloSceneBuilder;

    void ChooseScaling();
    // The book's settings record; false (nothing changes) when it is missing or empty.
    bool LoadCurrentBookData(BookType book);
    void ShowMovingBackground();
    // The results kept, the grown-ups' question and page: wired after the navigator.
    void InitializeProgress();
    // A book's files, then (once they are gone) its results.
    engine::Routine CoDeleteBookDataAndResults(BookDownloadTile* tile, BookType book);
    engine::Routine CoOpenDevGame(WordGameScreen* screen, GameType record, std::string data,
                                  bool keepsResults);
    void HideDevGame(WordGameScreen* screen);

    // Authored references.
    engine::Canvas* mainCanvas = nullptr;
    engine::Camera* mainCamera = nullptr;
    MainBgObjects* mainBgObjects = nullptr;
    BookListPopup* bookListPopup = nullptr;
    AudioSelectPopup* audioSelectPopup = nullptr;
    AudioPlayerPopup* audioPlayerPopup = nullptr;
    UnitSelectPopup* unitSelectPopup = nullptr;
    ContentsSelectPopup* contentsSelectPopup = nullptr;
    FlashCardPopup* flashCardPopup = nullptr;
    TobaloPlayer* tobaloPlayer = nullptr;
    // Indexed by GameType, built from the table of word games; GAME02 carries Game08Main.
    std::vector<WordGameScreen*> gamePopups;
    TobaloNavigator* navigator = nullptr;
    TobaloSoundManager* soundManager = nullptr;
    TobaloAssetManager* assetManager = nullptr;
    TobaloDownloadManager* downloadManager = nullptr;
    AndroidPermissionComponent* permissionComponent = nullptr;
    TobaloProgressManager* progressManager = nullptr;
    ParentGatePopup* parentGatePopup = nullptr;
    GrownUpsPopup* grownUpsPopup = nullptr;
    std::array<EbookSprites*, 4> bookSprites{};              // l1Sprites .. l4Sprites
    std::array<EbookAudioClips*, 4> bookAudioClips{};        // l1AudioClips .. l4AudioClips
    std::array<EbookTrackAudioClips*, 4> bookAudioTracks{};  // l1AudioTracks .. l4AudioTracks
    GameAudioClips* gameAudioClips = nullptr;

    // Kept by the controller.
    std::optional<TobaloDataManager> dataManager;
    BookType currentBookType = BookType::L1;
    int currentUnitIndex = 0;
    ContentsListMenuType currentContentsType = ContentsListMenuType::NONE;
    int currentGameIndex = 0;
    float screenWidthRatio = 1;
    float screenHeightRatio = 1;
    float progressRate = 0;
    BookListMenu* currentBookListMenu = nullptr;
    BookData currentBookData;
};
