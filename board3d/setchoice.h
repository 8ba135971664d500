#pragma once
// The choice of a 3D board's design, mesh set and mapping, apart from the
// dialog that shows it: the lists found in the data folders, the previews on
// the board itself, and OK and Cancel handing the board its meshes back.
// While the choice runs the board's mesh entries belong to it: the meshes of
// the opening set are kept here and only put back to show or to keep them.
#include <array>
#include <string>
#include <vector>

#include "platform/rm/meshbuilder.h"

namespace pm::b3d {

// What the choice works on: the current 3D board window.
class SetChoiceTarget {
public:
    virtual ~SetChoiceTarget() = default;
    virtual int designType() const = 0;
    virtual void setDesignType(int type) = 0;
    virtual std::string boardName() const = 0;
    virtual std::string pieceSetName() const = 0;
    virtual void setPieceSetName(const std::string& name) = 0;
    virtual std::array<rm::MeshPtr, 12>& meshes() = 0;
    virtual void loadBoardDesign(const std::string& name) = 0;
    virtual void loadPieceSet(const std::string& name) = 0;
    // Black's six meshes into entries 6 to 11.
    virtual void loadBlackPieceSet(const std::string& name) = 0;
    virtual void rebuildPieces() = 0;
    virtual void renderScene() = 0;
};

// The data roots in the order each list searches them; a games folder on
// drive A (its path beginning with "A" or "a") is not searched.
struct SetChoiceRoots {
    std::string install, start, media, games;
};
// Board meshes ("3d\chessboa\*.x"), upper case, extension kept, sorted; a
// name is left out when an item already begins with it (without case).
std::vector<std::string> FindBoardDesigns(const SetChoiceRoots& roots);
// Every entry of "3d\pieces" but "." and "..", by the same rules.
std::vector<std::string> FindPieceSets(const SetChoiceRoots& roots);
// The first item that begins with name without regard to case, else 0; -1
// for an empty list.
int FirstBeginningWith(const std::vector<std::string>& list, const std::string& name);

class SetChoice {
public:
    // Takes the board's meshes and remembers its design; null: no board.
    explicit SetChoice(SetChoiceTarget* target);

    int ChosenType() const { return chosen_; }
    bool Mapped() const { return chosen_ == 2; }
    const std::string& OpeningPieceSet() const { return openingSet_; }
    const std::string& OpeningBoard() const { return openingBoard_; }

    // Previews of the list selections (empty: none) and the radio buttons.
    void SelectBoard(const std::string& board, const std::string& pieceSet);
    void SelectPieceSet(const std::string& pieceSet);
    void ChooseMapped(const std::string& board, const std::string& pieceSet);
    void ChooseWithoutMapping(const std::string& board, const std::string& pieceSet);
    void Ok(const std::string& pieceSet);
    void Cancel();

    // True when the opening set was shown from the kept meshes.
    bool RestoreOpeningSet(const std::string& pieceSet);
    bool KeptBlackSet() const { return keptType_ == 2; }
    const std::array<rm::MeshPtr, 12>& Kept() const { return kept_; }

private:
    void previewType();
    void putKeptBack(bool dropBlack);

    SetChoiceTarget* target_;
    int chosen_ = 1;
    int keptType_ = -1;
    int openingType_ = -1;
    std::array<rm::MeshPtr, 12> kept_{};
    std::string openingSet_, openingBoard_;
};

} // namespace pm::b3d
