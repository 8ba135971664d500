#pragma once
// Windows whose picture goes on paper. A board drawn many times on one job
// prepares pictures for the job's device first and gives its screen back at
// the end; a view printed once is drawn at a scale of its own size.
#include "platform/print/printjob.h"

namespace pm::print {

class PrintableView {
public:
    virtual ~PrintableView() = default;
    virtual void BeginPrint(PrintJob& job) = 0;
    // The picture as a square of the smaller of width and height at (x, y).
    virtual void DrawScaled(PrintJob& job, int x, int y, int width, int height) = 0;
    virtual void EndPrint() = 0;
};

class ScaledPrintView {
public:
    virtual ~ScaledPrintView() = default;
    // The picture at (x, y), its width scaled by horizontal / 1600 and its
    // height by vertical / 1600; nothing when the smaller scale is 0.
    virtual void DrawToPrinter(PrintJob& job, int x, int y, int horizontal, int vertical) = 0;
};

} // namespace pm::print
