// Screens that are on their way: each says in big friendly words and a picture what will be
// here, and takes what the controller hands it, so the flows can reach it already.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/text.h"
#include "shell/ui_popup.h"

class ComingSoonPopup : public UIPopup {
public:
    // The second line: what the screen was given.
    void SetDetail(std::string detail);
    std::string Detail() const { return detailText ? detailText->text : std::string(); }
    // "1 card is ready", "5 cards are ready".
    static std::string ReadyCount(size_t count, std::string_view thing);

private:
    friend struct ComingSoonLayout;
    engine::Text* detailText = nullptr;
};

struct ComingSoonLayout {
    template <class Screen>
    static Screen* Build(engine::UINode* parent, std::string_view emoji, std::string_view title) {
        auto* screen = parent->AddChild<Screen>("");
        screen->name = screen->ClassName();
        Decorate(screen, emoji, title);
        screen->SetActive(false);
        return screen;
    }

private:
    static void Decorate(ComingSoonPopup* screen, std::string_view emoji, std::string_view title);
};
