#pragma once
// The course's mascot, a raven in a mortarboard, drawn in any pose: the
// mood clips animate the pose, the classroom shows him as the teacher.
#include <QPainter>
#include <QPointF>

struct MascotPose {
    double lean = 0;                    // degrees, the whole bird
    double headTurn = 0;                // degrees, the head on the body
    double headLift = 0;                // units up (negative: sunk)
    double hop = 0;                     // units up, the whole bird
    double squash = 0;                  // 0 normal, >0 squashed (landing), <0 stretched
    double eyeOpen = 1;                 // 0 shut .. 1 open
    double eyeSquint = 0;               // 0 round .. 1 a happy arc
    double lookX = 0, lookY = 0;        // pupils, -1 .. 1
    double brow = 0;                    // -1 sad (outer ends down) .. +1 angry (inner ends down)
    double beakOpen = 0;                // 0 .. 1
    double wingLeft = 0, wingRight = 0; // degrees raised
    double blush = 0;                   // 0 .. 1 pink cheeks
    double anger = 0;                   // 0 .. 1 red face
    double capTilt = 0;                 // degrees
    bool pointer = false;               // holds the teacher's pointer
    double pointerAngle = -40;
};

// Draws the mascot with its feet at `feet`; `scale` 1 makes him 100 units high.
void drawMascot(QPainter& p, QPointF feet, double scale, const MascotPose& pose);
