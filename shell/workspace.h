#pragma once
// The games and board windows as the main frame drives them: the game model
// and the 2D and 3D boards implement this; tests fake it. Slots: games 1 to
// 20, board windows 0 to 39 in each of the 2D and 3D tables.
#include <string>

#include "shell/session.h"

namespace pm {

class IBoardWorkspace : public ISessionHost {
public:
    // Whether windows of the kind can be made at all in this program.
    virtual bool canCreateBoards(bool threeD) const = 0;
    // First free game slot, or -1.
    virtual int freeGameSlot() const = 0;
    // Makes a board window in a free slot: the default pictures when both
    // names are empty. 2D: board and pieces files and the set index; 3D: the
    // piece set, the board and the design type.
    virtual bool createBoardWindow(bool threeD, int slot, const std::string& first, const std::string& second,
                                   int setOrDesign) = 0;
    virtual void deleteBoardWindow(bool threeD, int slot) = 0;
    // A new game record in the slot, reset, with a human White and a computer Black.
    virtual bool newGameRecord(int game) = 0;
    // Gives the window its game, fits and titles it, shows it and makes it the
    // active board with the focus.
    virtual void attachBoard(bool threeD, int slot, int game, int setIndex) = 0;
    virtual int countBoards(bool threeD) const = 0;
    virtual bool hasCurrentGame() const = 0;
    // Brings every game's clock up to now.
    virtual void tickClocks() = 0;
    // Deletes every board window and every game.
    virtual void deleteAllBoardsAndGames() = 0;
    // Retitles every board window in the current language.
    virtual void retitleBoards() = 0;
};

} // namespace pm
