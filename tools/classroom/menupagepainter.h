#pragma once
// The picture of a lesson menu page: the page itself (640x480) with its
// cards, tiles and panels, and below it the pressed picture of each button
// and zone at the place the page's table gives.
#include <QImage>

#include "tutorial/menupages.h"

QImage menuPicture(const MenuPage& page);
