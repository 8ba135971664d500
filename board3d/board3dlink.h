#pragma once
// Entry of the shell's link to the 3D boards (defined in shell/board3dlink.cpp).
namespace pm {

namespace ui {
class CommandMap;
}

// Installs the 3D window operations of the workspace and the windows' hooks.
void installBoard3DLink();
// The main frame's Position setup on the active 3D window too, unless the
// game commands serve it already.
void registerBoard3DFrameCommands(ui::CommandMap& commands);

} // namespace pm
