#pragma once
// Entry of the shell's link to the 3D boards (defined in shell/board3dlink.cpp).
class QWidget;

namespace pm {

namespace ui {
class CommandMap;
}

// Installs the 3D window operations of the workspace and the windows' hooks.
void installBoard3DLink();
// The main frame's Position setup on the active 3D window too, unless the
// game commands serve it already.
void registerBoard3DFrameCommands(ui::CommandMap& commands);
// The end of a 3D board's position setup: the end dialog over the window,
// then the position taken over (1), the dialog cancelled (0) or the position
// refused (-1). The board offers the new start to the network peer itself.
int finishBoard3DSetup(QWidget* owner, int game);

} // namespace pm
