// Every word game the app knows, one row each: the only place outside a game's own folder that
// a new game is added to.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "games/frame/word_game_table_row.h"
#include "model/enums.h"

std::span<const WordGameTableRow> WordGameTable();

// The row of a developer screen's name, or null.
const WordGameTableRow* FindDevGame(std::string_view name);

// Why `name` names no developer screen, as the command line says it; empty when it does.
std::string CheckDevGameName(std::string_view name);
