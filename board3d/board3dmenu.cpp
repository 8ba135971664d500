/*
 * Builds the 3D board's context menu as plain data from a snapshot of the window's state. Three
 * small helpers make commands, separators and popups, and the main function puts them together in
 * display order, deciding from the state what is greyed or ticked. Nothing is executed here: an
 * item carries just a command id and the row of its text.
 */
#include "board3d/board3dmenu.h"

namespace pm::b3d {
namespace {

using Item = Board3DMenuItem;

Item command(int id, int row, bool enabled = true, bool checked = false) {
    Item i;
    i.command = id;
    i.textRow = row;
    i.enabled = enabled;
    i.checked = checked;
    return i;
}

Item separator() {
    Item i;
    i.kind = Item::Kind::Separator;
    return i;
}

// The command id keeps its default, since a popup opens its children and runs nothing itself.
Item popup(int row, std::vector<Item> children) {
    Item i;
    i.kind = Item::Kind::Popup;
    i.textRow = row;
    i.children = std::move(children);
    return i;
}

} // namespace

std::vector<Board3DMenuItem> Board3DContextMenu(const Board3DMenuState& s) {
    std::vector<Item> menu = {command(113, 3), command(103, 65), separator(), command(155, 163)};

    // Levels 0 to 18: the ids 120 to 138 with the texts of rows 132 to 150.
    std::vector<Item> levels;
    for (int level = 0; level <= 18; ++level) {
        // Separators split the levels into the groups 0-3, 4-6, 7-10, 11-13, 14-16 and 17-18.
        if (level == 4 || level == 7 || level == 11 || level == 14 || level == 17) levels.push_back(separator());
        const bool custom = level == 18;
        // Level 5 gets id 125 and row 137. Level 18 is the custom one, greyed unless the state
        // allows it; the tick marks the level in use.
        levels.push_back(command(120 + level, 132 + level, !custom || s.customLevel, s.level == level));
    }
    menu.push_back(popup(155, std::move(levels)));
    menu.push_back(command(107, 5, !s.setup));
    menu.push_back(separator());

    menu.push_back(popup(69, {command(100, 268, true, s.shadeMode == 0), command(101, ROW_GOURAUD, true, s.shadeMode == 1),
                              command(102, ROW_PHONG, true, s.shadeMode == 2), command(150, 88, true, s.shadows),
                              separator(), command(104, 66, true, s.dither), command(105, 67, true, s.rgb),
                              command(106, 68, true, s.linear)}));
    // A two-set design has its colours in its meshes.
    const bool colours = s.designType != 2;
    menu.push_back(popup(195, {command(152, 194), command(153, 196, colours), command(154, 197, colours)}));
    menu.push_back(popup(274, {command(156, 275, true, s.lens == 0), command(157, 276, true, s.lens == 1),
                               command(158, 277, true, s.lens == 2)}));

    // The items of the first popup below also need an idle controller; those of the second are
    // blocked by setup alone.
    const bool copies = !s.setup && !s.controllerBusy;
    menu.push_back(separator());
    menu.push_back(command(151, 0, s.sceneDialog));
    menu.push_back(popup(6, {command(108, 70, copies), command(110, 71, copies)}));
    menu.push_back(popup(7, {command(109, 70, !s.setup), command(111, 71, !s.setup)}));
    menu.push_back(separator());
    menu.push_back(command(112, 8, !s.setup && s.engineSettings));
    menu.push_back(separator());
    // Row 75 appears either way: as a popup of setup commands while setting up, otherwise as the
    // single command 115.
    if (s.setup)
        menu.push_back(popup(75, {command(114, 64), separator(), command(117, 78), command(118, 79), command(119, 80),
                                  separator(), command(116, 77)}));
    else
        menu.push_back(command(115, 75));
    return menu;
}

} // namespace pm::b3d
