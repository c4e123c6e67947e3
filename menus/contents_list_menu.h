// One kind of contents of a unit (flash cards, a video, the word game). A video that is not
// stored yet sits under a cover that shrinks away while it downloads.
#pragma once

#include <memory>
#include <string>

#include "content/video_download_entry.h"
#include "engine/core/callback.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/pressable_tile.h"
#include "model/enums.h"

class ContentsListMenu : public PressableTile, public VideoDownloadEntry {
public:
    explicit ContentsListMenu(std::string nodeName = "ContentsListMenu")
        : PressableTile(std::move(nodeName)) {}
    const char* ClassName() const override { return "ContentsListMenu"; }

    engine::Callback<ContentsListMenu*> ON_SELECT_CONTENTS;

    void Initialize(ContentsListMenuType type);
    ContentsListMenuType GetMenuType() const override { return menuType; }
    bool GetIsOnCover() const { return isOnCover; }
    bool IsDownloading() const { return isDownloading; }
    void SetIsDownloading(bool downloading) override { isDownloading = downloading; }
    // Empty for kinds that are no video; the controller sets it with the entry's cover.
    const std::string& GetVideoFileName() const override { return videoFileName; }
    void SetVideoFileName(std::string fileName) { videoFileName = std::move(fileName); }
    void SetBgImage(std::shared_ptr<engine::Texture> picture);
    void SetBgImageColor(engine::Color color);
    void SetScale(engine::Vec2 scale) { localScale = scale; }
    void SetCoverImage(bool enable) override;
    // `amount` is the downloaded fraction; the cover keeps what is still missing.
    void FillCoverImage(float amount) override;
    // The check of a word game ever cleared.
    void SetCleared(bool cleared);
    void OnPointerClick(const engine::PointerEvent&) override { ON_SELECT_CONTENTS(this); }

    engine::Image* CoverImage() const { return coverImage; }
    engine::Text* ContentNameText() const { return contentNameText; }

private:
    friend struct ContentsListMenuLayout;

    engine::Image* bgImage = nullptr;
    engine::Text* contentNameText = nullptr;
    // The kind's picture, so that a child who cannot read finds it.
    engine::Image* contentIconImage = nullptr;
    engine::Image* coverImage = nullptr;
    engine::Image* clearedMark = nullptr;
    ContentsListMenuType menuType = ContentsListMenuType::NONE;
    bool isOnCover = false;
    bool isDownloading = false;
    std::string videoFileName;
};
