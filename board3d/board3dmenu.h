#pragma once
// The context menu of the 3D board window as data: its items, their texts
// (rows of the text table), checks and greying, built afresh from the
// window's state at every right click.
#include <vector>

namespace pm::b3d {

// Rows of the window's own texts beside the classic table.
enum Board3DTextRow : int {
    ROW_GOURAUD = 600,
    ROW_PHONG = 601,
};

struct Board3DMenuState {
    int shadeMode = 1; // 0 flat, 1 Gouraud, 2 Phong
    bool shadows = false;
    bool dither = false;
    bool rgb = false;    // the device's colour model
    bool linear = false; // the device's texture filtering
    int designType = 2;
    int lens = 1;        // the "Field" setting
    int level = -1;      // the window's game's level, -1 without a game
    bool setup = false;  // board mode 2
    bool controllerBusy = false;
    // Dialogs that exist in this build; without one its item is greyed.
    bool sceneDialog = true, engineSettings = true, customLevel = true;
};

struct Board3DMenuItem {
    enum class Kind { Command, Popup, Separator };
    Kind kind = Kind::Command;
    int command = 0; // commands only
    int textRow = -1;
    bool enabled = true;
    bool checked = false;
    std::vector<Board3DMenuItem> children;
};

std::vector<Board3DMenuItem> Board3DContextMenu(const Board3DMenuState& state);

} // namespace pm::b3d
