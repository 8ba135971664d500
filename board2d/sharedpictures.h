#pragma once
// The two program-wide drawing objects of the 2D views. The main frame makes
// and deletes them; the views only read them.
#include <QImage>

class CDib;

// The picture whose palette every 2D view selects; null before the frame makes it.
extern CDib* SharedPalette;
// The screen-sized bitmap in which 2D views compose their pictures; null
// while double buffering is off.
extern QImage* OffscreenBitmap;
