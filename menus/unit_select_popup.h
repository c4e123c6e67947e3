// The book's units, five to a page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "model/enums.h"
#include "shell/ui_popup.h"

class TobaloProgressManager;
class UnitListComponent;

class UnitSelectPopup : public UIPopup {
public:
    const char* ClassName() const override { return "UnitSelectPopup"; }

    engine::Callback<int> GO_TO_SELECCT_CONTENTS;
    // Where the units' stars come from; none shows no stars.
    TobaloProgressManager* progressManager = nullptr;

    void Initialize() override;
    void SetBookType(BookType book);
    // The units' theme pictures, in unit order.
    void SetThemeImages(const std::vector<std::string>& pictures);
    void SetPositionInit();
    void SetBgCoverImageEnable(bool enable);
    void CompleteShowMotion() override { SetBgCoverImageEnable(true); }
    void StartHideMotion() override { SetBgCoverImageEnable(false); }

    UnitListComponent* GetUnitListComponent() const { return unitListComponent; }

protected:
    // Every showing brings the stars up to date: a game won meanwhile shows at once.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct UnitSelectPopupLayout;

    BookType bookType = BookType::L1;

    UnitListComponent* unitListComponent = nullptr;
    engine::Image* bgCoverImage = nullptr;
    engine::Image* logoImage = nullptr;
    // Shares ownership of the logo's texture with logoImage.
    std::vector<std::shared_ptr<engine::Texture>> logoSprites;
    engine::Color bgCoverColor;
};
