#pragma once
// Making, attaching and deleting 2D board windows in their slots of
// g_boards2D, as the shell's board workspace does for its new-board commands,
// and the two shared drawing objects the main frame makes at start.
#include <string>

class CEchiquierWindow;
class QWidget;

// A window registered in a free 2D slot with its pictures loaded (the
// defaults when both names are empty); null when the slot is taken or invalid.
CEchiquierWindow* CreateBoard2D(QWidget* parent, int slot, const std::string& boardFile, const std::string& piecesFile,
                                int setIndex);
// Gives the window its game, fits it in cascade, titles and shows it and makes
// it the active board with the focus.
void AttachBoard2D(int slot, int game, int setIndex);
// Unregisters and deletes the window of a slot (after the event loop unwinds).
void DeleteBoard2D(int slot);

// SharedPalette from bitmap resource 123, and with double buffering a
// screen-sized OffscreenBitmap.
void CreateSharedPictures(bool doubleBuffer);
void DestroySharedPictures();
