#pragma once
// The presentation page's classroom: the room itself and its nine objects,
// each of which stands for a lesson (or, the birds at the window, for
// leaving). The objects are numbered as the page's table numbers them.
#include <QImage>
#include <QPainter>

namespace classroom {

enum Object { Birds, Teacher, Donkey, BigBoard, Box, Satchel, Book, SmallBoard, Pupils, kObjects };

// The room behind the objects: walls, floor, the desks and the icon shelf.
void drawRoom(QPainter& p);
// The furniture in front of some objects (the desks), drawn after them.
void drawFurniture(QPainter& p);
void drawObject(QPainter& p, Object object);

// The 640x480 scene with one object lit (or none: -1).
QImage scene(int lit);

} // namespace classroom
