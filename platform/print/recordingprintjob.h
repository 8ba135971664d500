#pragma once
// A print job that keeps what is drawn, page by page, instead of sending it
// anywhere: the device jobs send the finished record at the end of the
// document, and tests read it. Tests can also script the device's answers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/printjob.h"

namespace pm::print {

struct PrintOp {
    enum class Kind { Text, Image };
    Kind kind = Kind::Text;
    QString text;
    QRect box; // the text's box or the picture's target
    int height = 0;
    QColor colour;
    bool centre = false;
    bool fit = false;
    int offset = 0;
    QImage image;
};

struct PrintRecord {
    int width = 0;
    int height = 0;
    std::string docName;
    // "StartDoc", "StartPage", "EndPage", "EndDoc", "AbortDoc" in the order called.
    std::vector<std::string> calls;
    std::vector<std::vector<PrintOp>> pages;
    bool finished = false; // EndDoc reached without an abort
    bool aborted = false;

    // The texts of a page in the order drawn.
    std::vector<std::string> texts(size_t page) const;
    int imageCount(size_t page) const;
};

class RecordingPrintJob : public PrintJob {
public:
    using Measure = std::function<QSize(const std::string& utf8, int height)>;

    RecordingPrintJob(int width, int height, std::shared_ptr<PrintRecord> record = nullptr);

    int width() const override { return record_->width; }
    int height() const override { return record_->height; }
    int startDoc(const std::string& name) override;
    int startPage() override;
    int endPage() override;
    int endDoc() override;
    int abortDoc() override;
    void drawText(const std::string& utf8, const QRect& box, int height, QColor colour, bool centre, bool fit,
                  int offset = 0) override;
    void drawImage(const QRect& target, const QImage& image) override;
    QSize textExtent(const std::string& utf8, int height) const override;

    const std::shared_ptr<PrintRecord>& record() const { return record_; }

    // Scripted answers: StartDoc's result, the EndPage call (0-based) that
    // fails, and how texts measure (the real font when unset).
    int startDocResult = 1;
    int failingEndPage = -1;
    Measure measure;

protected:
    std::shared_ptr<PrintRecord> record_;

private:
    bool pageOpen_ = false;
    QImage lastImage_;
    int endPages_ = 0;
};

} // namespace pm::print
