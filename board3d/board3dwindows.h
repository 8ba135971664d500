#pragma once
// Making, attaching and deleting 3D board windows in the g_boards3D table.
#include <string>

class QWidget;
class CWin3D;

// A new window stored in a free slot; null when the slot is taken.
CWin3D* CreateBoard3D(QWidget* parent, int slot, const std::string& pieceSet, const std::string& boardDesign,
                      int designType);
// Gives the window its game, title and focus and shows it.
void AttachBoard3D(int slot, int game);
void DeleteBoard3D(int slot);
