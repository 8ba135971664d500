#pragma once
// Entry of the shell's link to the 3D boards (defined in shell/board3dlink.cpp).
namespace pm {

// Installs the 3D window operations of the workspace.
void installBoard3DLink();

} // namespace pm
