#pragma once
// The two clock faces drawn with polygons: two rows of seven-segment digits,
// or two dials with hour marks and three hands.
#include <QColor>

class QPainter;

struct ClockTime {
    int hours = 0, minutes = 0, seconds = 0;
};

inline const QColor kClockBlue{0x50, 0x50, 0xFF};
inline const QColor kClockDarkGrey{0x80, 0x80, 0x80};
inline const QColor kClockLightGrey{0xC0, 0xC0, 0xC0};

// Upper row and lower row in a width x height area; the lower row's digits are
// white and the upper row's black, swapped when the board is flipped.
void DrawDigitalClock(QPainter& p, int width, int height, const ClockTime& upper, const ClockTime& lower,
                      bool flipped);
// One dial: left (Black, black hands) or right (White, dark grey hands) half.
void DrawAnalogDial(QPainter& p, int width, int height, bool left, const ClockTime& t);
// A raised square mark of n logical units centred on a point, the bevel
// lengths scaled by sx, sy.
void DrawRaisedMark(QPainter& p, double x, double y, int n, double sx, double sy);
