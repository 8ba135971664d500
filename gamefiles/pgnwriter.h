#pragma once
// Writes one game record as PGN text: an optional tag section, a leading
// comment with the engine-settings directive and the game comment, the
// movetext with numbers, marks, NAGs, comments and nested variations wrapped
// near column 70, and the result. The movetext reader and the file reader
// read it back, and so do other programs.
#include <string>

#include "gamefiles/pgnheader.h"
#include "gamefiles/pgntagoptions.h"

class CPartie;
struct MoveNode;

// Tag sets of WritePgnGame.
enum PgnTagSet : int { PGN_NO_TAGS = 0, PGN_ALL_TAGS = 1, PGN_POSITION_TAGS = 2 };

// The two switch blocks of the program: the first decides which tags every
// PGN text carries, the second which tags the coloured move list shows.
PgnTagOptions& PgnDisplayOptions();
PgnTagOptions& PgnFileOptions();
// Makes a block the one the writer follows, for the life of the object:
// the tags the user chose for a copy or a print, or every tag.
class PgnTagsInEffect {
public:
    explicit PgnTagsInEffect(const PgnTagOptions& tags);
    ~PgnTagsInEffect();
    PgnTagsInEffect(const PgnTagsInEffect&) = delete;
    PgnTagsInEffect& operator=(const PgnTagsInEffect&) = delete;

private:
    PgnTagOptions saved_;
};
// Both blocks from and into the settings file (section "Design"); a block
// that is absent or damaged keeps its defaults.
void LoadPgnTagOptions(const std::string& settingsFile);
void SavePgnTagOptions(const std::string& settingsFile);

// Replaces out with the whole text of the game.
void WritePgnGame(const CPartie& game, const PgnHeader& header, std::string& out, int tagSet, bool withResult,
                  bool withEngineSettings, bool withComments);
void WritePgnTags(const CPartie& game, const PgnHeader& header, std::string& out, int tagSet);
void WriteEngineSettingsComment(std::string& out, const CPartie& game);
// Appends a node, its alternatives and its continuation; column is the
// count of characters since the last line break.
void WritePgnMoves(int number, bool whiteToMove, const MoveNode* node, std::string& out, bool withComments,
                   int& column);

// The move's text as PGN writes it: a capture en passant without " ep.".
std::string PgnMoveText(const char* text);
// A tag value with "\" and the double quote escaped.
std::string EscapePgnValue(const char* value);
