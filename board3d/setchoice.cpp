/*
 * Lists the boards and piece sets found under the data roots, and drives the previews on the board
 * until Ok or Cancel. The constructor moves the board's twelve meshes into kept_ and empties the
 * board's entries. Selecting another set loads it into those entries, while selecting the opening
 * set lends the kept meshes for one rebuild and empties the entries again. Ok and Cancel end the
 * choice by leaving the board with usable entries and rebuilding the pieces from them. Ok with a
 * different set empties kept_, so a Cancel after it would have nothing to put back.
 */
#include "board3d/setchoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/fs/datafilesearch.h"

namespace pm::b3d {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool beginsWith(const std::string& item, const std::string& name) {
    return item.size() >= name.size() && upper(item.substr(0, name.size())) == upper(name);
}

bool onDriveA(const std::string& path) { return !path.empty() && (path[0] == 'A' || path[0] == 'a'); }

// Adds the entries of root/folder (matched without case) that pass the filter.
template <typename Filter>
void addEntries(std::vector<std::string>& list, const std::string& root, const std::string& folder, Filter keep) {
    // An empty root would otherwise turn into a path from the top of the file system.
    if (root.empty()) return;
    const std::string dir = resolveNoCase(root + "/" + folder);
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == "." || name == ".." || !keep(entry, name)) continue;
        const std::string item = upper(name);
        // The test runs one way, so the order of finding counts: with "WOOD2" in the list "WOOD"
        // is left out, but with "WOOD" found first both stay.
        if (std::none_of(list.begin(), list.end(), [&](const std::string& i) { return beginsWith(i, item); }))
            list.push_back(item);
    }
}

} // namespace

std::vector<std::string> FindBoardDesigns(const SetChoiceRoots& r) {
    std::vector<std::string> list;
    auto mesh = [](const std::filesystem::directory_entry&, const std::string& name) {
        return name.size() > 2 && upper(name.substr(name.size() - 2)) == ".X";
    };
    // Comparing addresses tells which root this is, not what it contains, so the drive A rule
    // applies to the games folder alone and an install path on A is still searched.
    for (const std::string* root : {&r.install, &r.start, &r.media, &r.games})
        if (root != &r.games || !onDriveA(*root)) addEntries(list, *root, "3d/chessboa", mesh);
    std::sort(list.begin(), list.end());
    return list;
}

std::vector<std::string> FindPieceSets(const SetChoiceRoots& r) {
    std::vector<std::string> list;
    auto any = [](const std::filesystem::directory_entry&, const std::string&) { return true; };
    // The order differs from that of the board list; because of the prefix rule it can decide
    // which names stay.
    for (const std::string* root : {&r.start, &r.install, &r.games, &r.media})
        if (root != &r.games || !onDriveA(*root)) addEntries(list, *root, "3d/pieces", any);
    std::sort(list.begin(), list.end());
    return list;
}

int FirstBeginningWith(const std::vector<std::string>& list, const std::string& name) {
    if (list.empty()) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (!name.empty() && beginsWith(list[i], name)) return static_cast<int>(i);
    return 0;
}

SetChoice::SetChoice(SetChoiceTarget* target) : target_(target) {
    if (!target_) return;
    openingBoard_ = target_->boardName();
    openingSet_ = target_->pieceSetName();
    // keptType_ tells what kept_ holds: 2 means that entries 6 to 11 have Black's own meshes too.
    // It changes later only when RestoreOpeningSet loads them.
    openingType_ = keptType_ = target_->designType();
    chosen_ = openingType_ == 2 ? 2 : openingType_;
    // The board's meshes are the choice's until it ends.
    kept_ = target_->meshes();
    target_->meshes().fill(nullptr);
}

// Must run before a load or rebuild, so that the board works with the chosen type. An opening type
// of 3 stays in chosen_ but is previewed as 1.
void SetChoice::previewType() { target_->setDesignType(chosen_ == 2 ? 2 : 1); }

void SetChoice::SelectBoard(const std::string& board, const std::string& pieceSet) {
    if (!target_ || board.empty()) return;
    previewType();
    target_->loadBoardDesign(board);
    // RestoreOpeningSet rebuilds the pieces itself when it succeeds, so a rebuild is needed just
    // for a different or empty set.
    if (!RestoreOpeningSet(pieceSet)) target_->rebuildPieces();
    target_->renderScene();
}

void SetChoice::SelectPieceSet(const std::string& pieceSet) {
    if (!target_ || pieceSet.empty()) return;
    previewType();
    if (!RestoreOpeningSet(pieceSet)) {
        target_->loadPieceSet(pieceSet);
        target_->rebuildPieces();
    }
    target_->renderScene();
}

void SetChoice::ChooseMapped(const std::string& board, const std::string& pieceSet) {
    if (chosen_ == 2) return;
    // Set before the previews, because previewType and RestoreOpeningSet both read it. With no set
    // selected the choice changes but nothing is redrawn.
    chosen_ = 2;
    if (!pieceSet.empty()) {
        SelectPieceSet(pieceSet);
        SelectBoard(board, pieceSet);
    }
}

void SetChoice::ChooseWithoutMapping(const std::string& board, const std::string& pieceSet) {
    SelectBoard(board, pieceSet);
    if (chosen_ != 2) return;
    chosen_ = 1;
    if (!pieceSet.empty()) {
        SelectPieceSet(pieceSet);
        SelectBoard(board, pieceSet);
    }
}

// Returns false without touching the board when the set is not the opening one, which tells the
// caller to use the board's own entries.
bool SetChoice::RestoreOpeningSet(const std::string& pieceSet) {
    if (!target_ || pieceSet.empty() || pieceSet != openingSet_) return false;
    auto& entries = target_->meshes();
    entries.fill(nullptr);
    // Mapping needs Black's own meshes, which a board opened with type 1 did not bring. The first
    // mapped preview takes entries 0 to 5 from kept_ and loads 6 to 11; later ones find keptType_
    // at 2 and copy all twelve below.
    if (chosen_ == 2 && keptType_ != 2) {
        // The opening set's Black meshes, loaded once and kept from now on.
        std::copy(kept_.begin(), kept_.begin() + 6, entries.begin());
        target_->loadBlackPieceSet(pieceSet);
        std::copy(entries.begin() + 6, entries.end(), kept_.begin() + 6);
        keptType_ = 2;
    } else {
        entries = kept_;
        target_->setPieceSetName(openingSet_);
    }
    target_->rebuildPieces();
    // Emptied after the rebuild has used them, so that kept_ holds the meshes again until the next
    // preview or the end.
    entries.fill(nullptr);
    return true;
}

void SetChoice::putKeptBack(bool dropBlack) {
    auto& entries = target_->meshes();
    entries = kept_;
    // Black's half is dropped when a board ends unmapped after a mapped preview had added it to
    // kept_; otherwise entries 6 to 11 go back as they were at the opening.
    if (dropBlack && keptType_ == 2)
        for (int k = 6; k < 12; ++k) entries[k] = nullptr;
}

void SetChoice::Ok(const std::string& pieceSet) {
    if (!target_) return;
    if (!pieceSet.empty()) {
        // A different set is already in the board's entries from its preview, so the kept meshes
        // are just given up. The opening set has to be copied back, since its preview left the
        // entries empty.
        if (pieceSet != openingSet_) {
            kept_.fill(nullptr);
        } else {
            putKeptBack(chosen_ == 1);
            target_->setPieceSetName(openingSet_);
        }
    } else {
        // Without a set to choose the board keeps the one it had.
        putKeptBack(chosen_ == 1);
    }
    // Moves made while the choice ran found no meshes: build the pieces again.
    target_->rebuildPieces();
    target_->renderScene();
}

// Puts type, board and meshes back in that order. The board is loaded again only if its name
// changed, while the pieces need no load because kept_ still has them.
void SetChoice::Cancel() {
    if (!target_) return;
    target_->setDesignType(openingType_);
    if (openingBoard_ != target_->boardName()) target_->loadBoardDesign(openingBoard_);
    if (openingSet_ != target_->pieceSetName()) target_->meshes().fill(nullptr);
    putKeptBack(openingType_ != 2);
    target_->rebuildPieces();
    target_->renderScene();
    target_->setPieceSetName(openingSet_);
}

} // namespace pm::b3d
