// A page arrow that fires on release after a press on it. The paging operations check the page
// bounds themselves, so the press-release handling ignores the interactable look.
#pragma once

#include "engine/core/callback.h"
#include "engine/ui/button.h"

class BookListPageButton : public engine::Button {
public:
    explicit BookListPageButton(std::string nodeName = "BookListPageButton") : Button(std::move(nodeName)) {}
    const char* ClassName() const override { return "BookListPageButton"; }

    engine::Callback<> ON_POINTER_CLICK;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void SetButtonInteractable(bool interactable);

private:
    bool isDown = false;
};
