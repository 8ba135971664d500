#pragma once
// What the lesson interpreter asks of the window that shows the lesson:
// drawing, boxes, sounds, timers and the blocking animations.
#include <string>

#include "tutorial/lessonboard.h"

class LessonHost {
public:
    virtual ~LessonHost() = default;

    // The board, its marks or the text box changed: repaint from the model.
    virtual void boardChanged() = 0;
    virtual void textChanged() = 0;
    virtual void messageBox(const std::string& text, const std::string& caption) = 0;
    virtual void playSound(int channel, const std::string& name, bool wait) = 0;
    virtual void stopSound(int channel) = 0;
    virtual void startTimer(int id, int milliseconds) = 0;
    virtual void killTimer(int id) = 0;
    // The mascot's clip of a mood; an empty name finds no clip. The standby
    // clip loops until a mood replaces it.
    virtual void playClip(const std::string& name, bool standby) = 0;
    // The board was drawn again from the page picture (a board line, a
    // refresh): the frames drawn only on the window are gone.
    virtual void boardRedrawn() {}

    // Animations that run to their end before returning.
    virtual void animateArrow(Square square) = 0;
    virtual void animateHand(Square square) = 0;
    virtual void moveHand(Square from, Square to) = 0;
    virtual void animatePiece(int code, Square from, Square to) = 0;
    virtual void frameSquares(Square first, Square last) = 0;
    virtual void pointCoordinates(bool files) = 0;

    // The promotion chooser: 0..3 for knight, bishop, rook, queen, -1 when closed.
    virtual int choosePromotion(bool white) = 0;
    // The lesson has ended or been left; the window goes back to its menu page.
    virtual void leaveLesson() = 0;
};
