// The look commands of the Design menu and the two operations behind them.
#include "shell/lookselection.h"

#include <cctype>
#include <map>

#include "gamestate/controleur.h"
#include "gamestate/registries.h"
#include "platform/core/keystate.h"
#include "platform/gdi/devicecontext.h"
#include "shell/boarddesignops.h"
#include "shell/mainframe.h"
#include "shell/settings.h"

namespace pm {

// The row number is part of every set index, so moving or inserting a row renumbers the sets after
// it. Within a row the commands must follow the order of kSizeLetters.
const std::array<BoardSet2D, kBoardSets2D>& boardSets2D() {
    static constexpr std::array<BoardSet2D, kBoardSets2D> sets = {{
        {"pro", {40003, 40004, 40005}},
        {"Staunton", {40006, 40007, 40008}},
        {"inca", {40036, 40037, 40038}},
        {"CLASSIC", {40015, 40016, 40017}},
        {"STANDARD", {40018, 40019, 40020}},
        {"EMERAUDE", {40021, 40022, 40023}},
        {"TRESOR", {40024, 40025, 40026}},
        {"micro", {40033, 40034, 40035}},
        {"HEROIC", {40030, 40031, 40032}},
        {"ANIMAUX", {40027, 40028, 40029}},
        {"GUERRE", {40039, 40040, 40041}},
        {"modern", {40042, 40043, 40044}},
    }};
    return sets;
}

// Names and mesh files do not always match: STAUN1 uses STAUNTO1.X. The command ids follow no
// pattern either, so each row spells out all four values.
const std::array<Design3D, kDesigns3D>& designs3D() {
    static constexpr std::array<Design3D, kDesigns3D> designs = {{
        {"LIGHT", "LIGHT.X", 40247, 40248},
        {"MODERN", "MODERN.X", 40260, 40261},
        {"ESPACE", "ESPACE.X", 40241, 40256},
        {"CLASSIQ", "CLASSIQ.X", 40010, 40251},
        {"ANTIQ", "ANTIQ.X", 40234, 40243},
        {"CHAOS", "CHAOS.X", 40236, 40253},
        {"RA", "RA.X", 40240, 40255},
        {"SF60", "SF60.X", 40242, 40257},
        {"UFO", "UFO.X", 40239, 40258},
        {"STAUN1", "STAUNTO1.X", 40249, 40244},
        {"STAUNTON", "STAUNTO2.X", 40235, 40252},
        {"INCA", "INCA.X", 40250, 40245},
    }};
    return designs;
}

namespace {

// Indexed by size number; the letter begins the file extension.
constexpr char kSizeLetters[3] = {'b', 'm', 's'};

} // namespace

// Searches the table for the command and builds the file names from its row and column. Command
// 40031 is row 8, size 1, which gives "HEROIC.mec", "HEROIC.mpi" and index 8 x 3 + 1 = 25. When
// nothing matches, out is left as it was.
bool lookFilesOf2D(int command, LookFiles2D& out) {
    const auto& sets = boardSets2D();
    for (size_t set = 0; set < sets.size(); ++set)
        for (int size = 0; size < 3; ++size) {
            if (sets[set].commands[static_cast<size_t>(size)] != command) continue;
            const std::string stem = std::string(sets[set].stem) + '.' + kSizeLetters[size];
            out.boardFile = stem + "ec";
            out.piecesFile = stem + "pi";
            out.setIndex = static_cast<int>(set) * 3 + size;
            return true;
        }
    return false;
}

int setIndexOfFile(const std::string& file) {
    const size_t dot = file.rfind('.');
    // The dot and exactly three characters must remain, which also makes the read of file[dot + 1]
    // below valid.
    if (dot == std::string::npos || file.size() - dot != 4) return -1;
    const std::string stem = file.substr(0, dot);
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char first. Only this letter of the extension is compared, so a set's board file and piece
    // file give the same index.
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(file[dot + 1])));
    const auto& sets = boardSets2D();
    for (size_t set = 0; set < sets.size(); ++set) {
        // Anything before the stem, such as a folder, stays part of it and prevents a match.
        if (stem != sets[set].stem) continue;
        for (int size = 0; size < 3; ++size)
            if (letter == kSizeLetters[size]) return static_cast<int>(set) * 3 + size;
    }
    return -1;
}

} // namespace pm

namespace {

using pm::ui::CommandState;

// The 3D looks: on screens of more than 7 bits with 3D enabled, or with Ctrl
// held; never during permanent analysis.
bool threeDLooksAllowed() {
    const bool allowed =
        (pm::gdi::screenColorDepth() > 7 && pm::settings().enable3D) || pm::isKeyDown(pm::Key::Control);
    // Permanent analysis overrides the Ctrl key as well.
    return allowed && !g_monitor;
}

} // namespace

// Binds every command of the two tables to its apply method, with a rule for the menu item's
// state. The 2D items get a check mark, the 3D items are only enabled or greyed. The marks live in
// a shared map that the handlers keep alive after this function returns.
void CMainFrame::registerLookCommands() {
    // With no 2D board a look item keeps the mark it last had.
    auto lastMarks = std::make_shared<std::map<int, bool>>();
    for (const pm::BoardSet2D& set : pm::boardSets2D())
        for (int command : set.commands) {
            pm::LookFiles2D files;
            // The result needs no check, as the command comes from the same table that is
            // searched.
            pm::lookFilesOf2D(command, files);
            commands_.on(
                command, [this, files] { ApplyBoardSet2D(files.boardFile, files.piecesFile, files.setIndex); },
                [lastMarks, command, index = files.setIndex](CommandState& s) {
                    // A first lookup creates the entry as false, so an item starts without a mark.
                    bool& mark = (*lastMarks)[command];
                    const auto& current = pm::board2DDesignOps().boardSetIndex;
                    // The mark is also kept when no boardSetIndex hook is installed.
                    if (IsBoard2D(g_current2D) && current) mark = current(g_current2D) == index;
                    s.checked = mark;
                });
        }
    const auto rule3D = [](CommandState& s) { s.enabled = threeDLooksAllowed(); };
    for (const pm::Design3D& d : pm::designs3D()) {
        // Copied into strings that the handlers capture by value, so they do not depend on the
        // loop variable.
        const std::string name = d.name, mesh = d.meshFile;
        commands_.on(d.plainCommand, [this, name, mesh] { ApplyPieceSet3D(name, mesh, 1); }, rule3D);
        commands_.on(d.mappedCommand, [this, name, mesh] { ApplyPieceSet3D(name, mesh, 2); }, rule3D);
    }
}

// Changes the look of the current 2D board. With none open, NewBoard2D makes a board with this
// look and a new game for it.
void CMainFrame::ApplyBoardSet2D(const std::string& boardFile, const std::string& piecesFile, int setIndex) {
    if (!IsBoard2D(g_current2D)) {
        NewBoard2D(boardFile, piecesFile, setIndex);
        return;
    }
    // Without an installed hook the look stays unchanged, but the board still gets the focus.
    if (const auto& apply = pm::board2DDesignOps().applySet) apply(g_current2D, boardFile, piecesFile, setIndex);
    FocusActiveBoard();
}

// The 3D counterpart, where designType is 1 for plain and 2 for texture mapped. Unlike the 2D
// version it does not move the focus afterwards.
void CMainFrame::ApplyPieceSet3D(const std::string& name, const std::string& meshFile, int designType) {
    if (!IsBoard3D(g_current3D)) {
        NewBoard3D(name, meshFile, designType);
        return;
    }
    if (const auto& apply = pm::board3DDesignOps().applyDesign) apply(g_current3D, name, meshFile, designType);
}
