/*
 * Supplies the start panel texts, their clip names and the full list of spoken lines. AllSpoken
 * builds its list from Text and Clip, so a changed panel text changes the spoken one too.
 */
#include "model/game_instructions.h"

namespace GameInstructions {

std::string_view Text(GameType gameType) {
    switch (gameType) {
        case GameType::GAME01:
            return "Tap left or right to move the \ncharacter under the correct letter.";
        case GameType::GAME02:
            return "Tap on the screen to reach the correct word.";
        case GameType::GAME03:
            return "Tap on the correct word to get a point.";
        // GAME04 and GAME05 share one text but still get separate clips, because Clip goes by the
        // game's name.
        case GameType::GAME04:
        case GameType::GAME05:
            return "Drag your finger across the letters to complete the word.";
        case GameType::GAME06:
            return "Tap on the cards to match the pictures with the correct words.";
        case GameType::GAME07:
            return "Drag your finger across the words to complete the sentence.";
    }
    return "Tap left or right to move the \ncharacter under the correct word/letter.";
}

std::string Clip(GameType gameType) {
    // GAME03 gives "instruction_game03"; a value outside the enum has an empty name and leaves
    // just "instruction_".
    return "instruction_" + ToLower(Name(gameType));
}

std::vector<Spoken> AllSpoken() {
    std::vector<Spoken> all;
    // The games are listed by hand, so a new GameType needs an entry here to get its clip.
    for (GameType game : {GameType::GAME01, GameType::GAME02, GameType::GAME03, GameType::GAME04,
                          GameType::GAME05, GameType::GAME06, GameType::GAME07}) {
        // The line break falls after a space: dropping it leaves one space.
        std::string text;
        for (char c : Text(game)) {
            if (c == '\n') continue;
            text += c;
        }
        all.push_back({Clip(game), std::move(text)});
    }
    all.push_back({std::string(MOLE_CLIP), std::string(MOLE_SPOKEN)});
    return all;
}

}  // namespace GameInstructions
