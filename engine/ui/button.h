// A picture that answers a tap: click listeners, an interactable switch, and a pressed look (the
// pressed picture if it has one, else a darker tint; the whole button dips a little either way).
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class Button : public Image,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerExitHandler {
public:
    using ListenerId = int;

    explicit Button(std::string nodeName = "Button") : Image(std::move(nodeName)) {}
    const char* ClassName() const override { return "Button"; }

    // Listeners run in the order they were added; one may add or remove listeners as it runs.
    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    size_t ListenerCount() const { return listeners_.size(); }

    bool interactable = true;
    std::shared_ptr<Texture> pressedSprite;
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};
    Color disabledTint{0.7f, 0.7f, 0.7f, 0.5f};
    float pressDip = 6;  // canvas units

    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    Vec2 DrawOffset() const override { return pressed_ ? Vec2{0, -pressDip} : Vec2{}; }

protected:
    Color StateTint() const override;
    Texture* ShownSprite() const override;
    void OnDisable() override { pressed_ = false; }

private:
    struct Listener {
        ListenerId id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    bool pressed_ = false;
};

// A node whose class drives one button reports it, so that checks of "interactable" on the
// node read that button.
class ButtonDriver {
public:
    virtual ~ButtonDriver() = default;
    virtual const Button* DrivenButton() const = 0;
};

}  // namespace engine
