/*
 * Defines the two shared drawing pointers, null until assigned elsewhere.
 */
#include "board2d/sharedpictures.h"

CDib* SharedPalette = nullptr;
QImage* OffscreenBitmap = nullptr;
