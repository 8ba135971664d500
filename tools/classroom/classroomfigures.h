#pragma once
// The living things of the classroom: the birds at the window, the teacher
// (the mascot with his pointer), the toy donkey and the chessmen on their bench.
#include <QColor>
#include <QPainter>
#include <QPointF>

namespace classroom {

void drawBird(QPainter& p, QPointF at, double scale, const QColor& body, const QColor& breast,
              bool facingLeft);
void drawTeacher(QPainter& p);
void drawDonkey(QPainter& p);
void drawPupils(QPainter& p);

} // namespace classroom
