// The bar on a book tile that fills while the book downloads.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"

// Visibility and the running flag are separate: Hide leaves the flag as it is, and EndProgress
// leaves the bar on screen.
class BookListMenuDownloadGauge : public engine::UINode {
public:
    explicit BookListMenuDownloadGauge(std::string nodeName = "BookListMenuDownloadGauge")
        : UINode(std::move(nodeName)) {}
    const char* ClassName() const override { return "BookListMenuDownloadGauge"; }

    void Initialize();
    void Show();
    void Hide();
    // Takes the finished fraction of the whole, so 0.4 fills 40 percent of the bar.
    void SetProgress(float progress);
    void StartProgress() { isProgressing = true; }
    void EndProgress() { isProgressing = false; }
    bool GetIsProgressing() const { return isProgressing; }
    float Progress() const;

private:
    friend struct BookListMenuLayout;

    engine::Image* baseImage = nullptr;
    engine::Image* fillImage = nullptr;
    bool isProgressing = false;
};
