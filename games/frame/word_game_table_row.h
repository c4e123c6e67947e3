// One row of the table of word games: what the controller, the developer screens and the
// command line know of a game.
#pragma once

#include <optional>
#include <string_view>

#include "model/enums.h"

namespace engine {
class UINode;
}

class WordGameScreen;

struct WordGameTableRow {
    // The records' game; none for a screen reached only as a developer screen.
    std::optional<GameType> gameType;
    // Its developer screen's name (--dev-game).
    std::string_view devGameName;
    // Builds the screen, named by its class, hidden.
    WordGameScreen* (*build)(engine::UINode* parent) = nullptr;
    // The records' game whose record it plays, when not its own (the mole game plays GAME02's).
    std::optional<GameType> playsRecordOf;

    std::optional<GameType> RecordGame() const { return playsRecordOf ? playsRecordOf : gameType; }

    template <class Layout>
    static WordGameScreen* Build(engine::UINode* parent) {
        return Layout::Build(parent);
    }
};
