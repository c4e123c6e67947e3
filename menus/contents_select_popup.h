// One unit of one book: its flash cards, videos and word game.
#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "engine/ui/image.h"
#include "model/enums.h"
#include "shell/ui_popup.h"

class ContentsListComponent;
class ContentsListMenu;

class ContentsSelectPopup : public UIPopup {
public:
    const char* ClassName() const override { return "ContentsSelectPopup"; }

    engine::Callback<ContentsListMenu*> OPEN_CONTENTS;
    engine::Callback<ContentsListMenu*> CHECK_CONTENTS_LIST_MENU;

    void Initialize() override;
    // Called each time a unit is opened, before the popup is shown.
    void SetContentsListBookType(BookType book, int unitIndex);
    void SetBgCoverImageEnable(bool enable);
    void CompleteShowMotion() override;
    void StartHideMotion() override;

    ContentsListComponent* GetContentsListComponent() const { return contentsListComponent; }

protected:
    void OnDisable() override;

private:
    friend struct ContentsSelectPopupLayout;

    ContentsListComponent* contentsListComponent = nullptr;
    engine::Image* bgCoverImage = nullptr;
    std::vector<ContentsListMenuType> contentsListMenuTypeList;
    engine::Color bgCoverColor;
};
