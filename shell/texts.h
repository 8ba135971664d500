#pragma once
// The game's table of texts and the language in use. Every text the game
// shows is a row of the table read in the current language.
#include <cstdint>
#include <string>
#include <vector>

#include "gamestate/gamesettings.h"
#include "platform/core/textformat.h"
#include "platform/core/texttable.h"

// The language in use is g_language: a language number, Polish from the start
// and again after every reading of the preferences; stored nowhere.

namespace pm {

// Rows 0-337 are the classic table; rows from 400 hold the texts of later windows and dialogs.
inline constexpr int kGameTextRows = 1000;

// Row numbers the shell uses by name.
enum TextRow : int {
    ROW_PROGRAM_NAME = 105,
    ROW_MAX_BOARDS = 115,
    ROW_GAME_TOOLBAR = 116,
    ROW_SIZE_TOOLBAR = 118,
    ROW_NOT_FOUND = 131,
    ROW_FIRST_LEVEL = 132,
    ROW_PIECE_LETTERS = 151,
    ROW_FEW_COLOURS = 191,
    ROW_OUT_OF_DATE = 213,
    ROW_MAX_GAMES = 252,
    ROW_BAD_VERSION = 258,
    ROW_LANGUAGE_NAME = 278,
};

// The program-wide table; empty until loadGameTexts has run.
TextTable& gameTexts();
// Reads texts.tsv from the install folder (or the given path).
Result<void> loadGameTexts(const std::string& path = {});

// A row in the current language.
const std::string& Text(int row);

// A row's text with its %d and %s filled in order (formatText).
std::string FormatRow(int row, const std::vector<TextArg>& args);

} // namespace pm
