/*
 * Keeps a print job as lists of drawing operations, one list for each startPage, in a record that
 * can be shared with the caller. Drawing counts only between startPage and endPage and is appended
 * to the newest list; outside that span it is dropped. The document calls are logged by name in
 * the order they come, and the scripted answers set what startDoc, endPage and textExtent give
 * back.
 */
#include "platform/print/recordingprintjob.h"

#include "platform/print/multilinetext.h"

namespace pm::print {

std::vector<std::string> PrintRecord::texts(size_t page) const {
    std::vector<std::string> out;
    if (page >= pages.size()) return out;
    for (const PrintOp& op : pages[page])
        if (op.kind == PrintOp::Kind::Text) out.push_back(op.text.toStdString());
    return out;
}

int PrintRecord::imageCount(size_t page) const {
    int n = 0;
    if (page < pages.size())
        for (const PrintOp& op : pages[page])
            n += op.kind == PrintOp::Kind::Image;
    return n;
}

// A record handed in is used as it is, apart from its size, so pages already in it stay. Without
// one the job makes its own, because width, height and the page calls use record_ unchecked.
RecordingPrintJob::RecordingPrintJob(int width, int height, std::shared_ptr<PrintRecord> record)
    : record_(record ? std::move(record) : std::make_shared<PrintRecord>()) {
    record_->width = width;
    record_->height = height;
}

int RecordingPrintJob::startDoc(const std::string& name) {
    record_->calls.push_back("StartDoc");
    record_->docName = name;
    return startDocResult;
}

int RecordingPrintJob::startPage() {
    record_->calls.push_back("StartPage");
    record_->pages.emplace_back();
    pageOpen_ = true;
    return 1;
}

int RecordingPrintJob::endPage() {
    record_->calls.push_back("EndPage");
    pageOpen_ = false;
    // The count is compared before it goes up, so failingEndPage 0 fails the first call and the
    // default -1 fails none.
    return endPages_++ == failingEndPage ? -1 : 1;
}

int RecordingPrintJob::endDoc() {
    record_->calls.push_back("EndDoc");
    // An abort outlasts this call: once aborted is set, the document ends with -1.
    record_->finished = !record_->aborted;
    return record_->finished ? 1 : -1;
}

int RecordingPrintJob::abortDoc() {
    record_->calls.push_back("AbortDoc");
    record_->aborted = true;
    record_->finished = false;
    return 1;
}

void RecordingPrintJob::drawText(const std::string& utf8, const QRect& box, int height, QColor colour,
                                 bool centre, bool fit, int offset) {
    // Drawing outside a page reaches no paper.
    if (!pageOpen_) return;
    PrintOp op;
    op.kind = PrintOp::Kind::Text;
    op.text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    op.box = box;
    op.height = height;
    op.colour = colour;
    op.centre = centre;
    op.fit = fit;
    op.offset = offset;
    record_->pages.back().push_back(std::move(op));
}

void RecordingPrintJob::drawImage(const QRect& target, const QImage& image) {
    if (!pageOpen_ || image.isNull()) return;
    PrintOp op;
    op.kind = PrintOp::Kind::Image;
    op.box = target;
    // The same picture again (a position repeated) shares the one kept.
    if (image != lastImage_) lastImage_ = image;
    // QImage copies share their pixels, so the operation adds only a handle to the picture kept.
    op.image = lastImage_;
    record_->pages.back().push_back(std::move(op));
}

QSize RecordingPrintJob::textExtent(const std::string& utf8, int height) const {
    if (measure) return measure(utf8, height);
    return MeasureText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), height, nullptr);
}

} // namespace pm::print
