// One road panel of the driving game's ring: decorations shown at random and one word item.
#pragma once

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/ui_node.h"

class Game08ItemController;

class Game08BackGroundController : public engine::UINode {
public:
    const char* ClassName() const override { return "Game08BackGroundController"; }

    // Back to the panel's first place, with no decoration and no item.
    void Initialize();
    // Each decoration on a coin toss; the item goes.
    void SetRandom();
    // The item shows the word (the picture is not used on the road).
    void SetItemData(const engine::Texture* sprite, const std::string& word);

    // The part the road ring moves.
    engine::UINode* BaseTf() const { return baseTf; }
    Game08ItemController* Item() const { return item; }

private:
    friend struct Game08MainLayout;

    std::vector<engine::Node*> bgObjArray;
    Game08ItemController* item = nullptr;
    engine::UINode* baseTf = nullptr;
    engine::Vec2 initPosition;
};
