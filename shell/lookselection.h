#pragma once
// The looks of the Design menu: twelve 2D picture sets in three sizes and
// twelve 3D designs with and without texture mapping, each choice a command.
#include <array>
#include <string>

namespace pm {

// One 2D picture set: its file stem and its commands for the big, medium and
// small squares.
struct BoardSet2D {
    const char* stem;
    std::array<int, 3> commands;
};
inline constexpr int kBoardSets2D = 12;
const std::array<BoardSet2D, kBoardSets2D>& boardSets2D();

// One 3D design: its piece set, its board mesh and its commands without and
// with texture mapping (design types 1 and 2).
struct Design3D {
    const char* name;
    const char* meshFile;
    int plainCommand, mappedCommand;
};
inline constexpr int kDesigns3D = 12;
const std::array<Design3D, kDesigns3D>& designs3D();

// The board file, piece file and set index (set number x 3 + size, 0 big,
// 1 medium, 2 small) of a 2D look command; false for any other command.
struct LookFiles2D {
    std::string boardFile, piecesFile;
    int setIndex = -1;
};
bool lookFilesOf2D(int command, LookFiles2D& out);

// The set index of a board or piece file of the table ("HEROIC.sec" gives
// 8 x 3 + 2), matched on the stem exactly and the size letter in either case;
// -1 for a file of no set.
int setIndexOfFile(const std::string& file);

} // namespace pm
