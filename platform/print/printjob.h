#pragma once
// One print job as the program's printing code drives it: a document of
// pages on a device whose printable area is measured in device pixels, with
// the two kinds of output the program puts on paper, texts and pictures.
// The program draws through this whether the job goes to a printer, to a PDF
// file, to a preview or to a test's record.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <string>

namespace pm::print {

class PrintJob {
public:
    virtual ~PrintJob() = default;

    // The printable area in device pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Bits per pixel of the device: pictures are chosen by it.
    virtual int colorDepth() const { return 24; }

    // Document and pages. startDoc gives more than 0 when the document
    // began; endPage less than 0 when the page failed.
    virtual int startDoc(const std::string& name) = 0;
    virtual int startPage() = 0;
    virtual int endPage() = 0;
    virtual int endDoc() = 0;
    virtual int abortDoc() = 0;

    // Bold Arial of the height (device pixels) in the colour, split into
    // lines at carriage returns; centred lines stand one under the other in
    // the box, others each at its top left corner; with fit the last line is
    // cut to the box's width. offset moves centred lines down from the top.
    virtual void drawText(const std::string& utf8, const QRect& box, int height, QColor colour, bool centre,
                          bool fit, int offset = 0) = 0;
    // The picture stretched onto the target rectangle.
    virtual void drawImage(const QRect& target, const QImage& image) = 0;
    // Width and line height of a one-line text in that bold face.
    virtual QSize textExtent(const std::string& utf8, int height) const = 0;
};

} // namespace pm::print
