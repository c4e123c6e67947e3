// A floating word item on a road panel: a sign with the word, bobbing at one of five heights,
// with a trigger box that judges one touch of the car.
#pragma once

#include <array>
#include <string>

#include "engine/core/tween.h"
#include "engine/physics/physics_body.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Game08ItemController : public engine::PhysicsBody {
public:
    static constexpr float CHARACTER_WIDTH = 45;
    static constexpr float COLLIDER_HEIGHT = 90;
    static constexpr float BOB_HEIGHT = 50;
    static constexpr float BOB_SECONDS = 0.7f;
    static constexpr std::array<float, 5> positionYArray = {-200, -100, 0, 75, 150};

    Game08ItemController();
    const char* ClassName() const override { return "Game08ItemController"; }

    // Stores and shows the word; the trigger box is 45 units a character wide and 90 tall.
    void SetItemName(const std::string& word);
    const std::string& ItemName() const { return itemName; }
    void Show();
    void Hide();
    // One touch: the item goes and the game judges its word.
    void Hit();

protected:
    void Awake() override;

private:
    friend struct Game08MainLayout;
    void OnContactBegin(const engine::Contact& contact);

    engine::Text* itemText = nullptr;
    engine::Image* itemBanner = nullptr;  // the sign behind the word, sized to it
    std::string itemName;
    engine::Vec2 originPosVector;
    bool hasOrigin = false;
    engine::Tween bobTween;
};
