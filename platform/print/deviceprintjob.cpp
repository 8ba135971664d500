/*
 * Replays recorded pages of text and image operations on a QPrinter. For a real printer, the base
 * class gathers the pages and endDoc sends them together through SendRecord. For a PDF, startDoc
 * opens a PdfPart, endPage paints the page just recorded into it, and endDoc renames it over the
 * target, or abortDoc deletes it. While a PdfPart is active the printer's output file name is the
 * part's; finish and discard both put the target's name back.
 */
#include "platform/print/deviceprintjob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>

#include <cstdio>

#include "platform/print/multilinetext.h"

namespace pm::print {

namespace {

// Built on first use, so it exists whenever a caller sets it; until then it is empty and
// reportFileError does nothing.
std::function<void(const std::string&)>& fileErrorReporter() {
    static std::function<void(const std::string&)> reporter;
    return reporter;
}

void reportFileError(const QString& file) {
    if (fileErrorReporter()) fileErrorReporter()(file.toStdString());
}

void paintOps(QPainter& painter, const std::vector<PrintOp>& ops) {
    for (const PrintOp& op : ops) {
        if (op.kind == PrintOp::Kind::Image)
            painter.drawImage(op.box, op.image);
        else
            DrawMultilineText(painter, op.text, op.box, op.height, op.colour, op.centre, op.fit, op.offset);
    }
}

} // namespace

bool PaintRecord(const PrintRecord& record, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t i = 0; i < record.pages.size(); ++i) {
        // QPainter::begin has already opened the first page, so newPage() comes only before later
        // ones: three pages make two calls.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        paintOps(painter, record.pages[i]);
    }
    return painter.end();
}

bool IsPreviewDevice(QPrinter& printer) {
    // The preview swaps in an engine that records pictures, whatever the
    // printer's output format says.
    const QPaintEngine* engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

namespace {

// A new empty file beside the target, made with the permissions a new file
// gets (or the target's own), or "" when the folder takes none.
QString newPartFile(const QString& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The number is written in base 36, so a draw of 35 for out.pdf gives out.pdf.z.part.
        // Keeping the part in the target's folder lets a plain rename move it into place.
        const QString name =
            target + QStringLiteral(".%1.part").arg(QRandomGenerator::global()->bounded(1u << 30), 0, 36);
        QFile part(name);
        if (!part.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // NewOnly refuses a name already in use, so no existing file is overwritten. Only that
            // case earns another draw; any other failure, such as a folder that can't be written,
            // ends the search at once.
            if (part.exists()) continue;
            return {};
        }
        part.close();
        if (QFile::exists(target)) QFile::setPermissions(name, QFile::permissions(target));
        return name;
    }
    return {};
}

bool isPdfFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

} // namespace

// A PDF written page by page beside its target name and renamed into place
// once whole; dropped, with nothing left behind, when it is not finished.
class PdfPart {
public:
    ~PdfPart() { discard(); }

    // The output name has to change before the painter begins, because the printer takes its file
    // from it then. printer_ is set only on success, so after a failure here discard() does
    // nothing, and the target's name is already restored.
    bool begin(QPrinter& printer) {
        target_ = printer.outputFileName();
        name_ = newPartFile(target_);
        if (name_.isEmpty()) return false;
        printer.setOutputFileName(name_);
        if (!painter_.begin(&printer)) {
            printer.setOutputFileName(target_);
            QFile::remove(name_);
            name_.clear();
            return false;
        }
        printer_ = &printer;
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        return true;
    }
    bool active() const { return printer_ != nullptr; }
    bool paintPage(const std::vector<PrintOp>& ops) {
        // pages_ is 0 for the first page, which needs no newPage(), and is counted up even if a
        // later newPage() fails.
        if (!printer_ || (pages_++ > 0 && !printer_->newPage())) return false;
        paintOps(painter_, ops);
        return true;
    }
    bool finish() {
        if (!printer_) return false;
        // The painter must end first, since that completes the PDF. The part was created empty, so
        // a size of 0 means nothing was written, and the old target is then left alone.
        bool ok = painter_.end() && QFileInfo(name_).size() > 0;
        // rename() replaces the old file in one step.
        ok = ok &&
             std::rename(QFile::encodeName(name_).constData(), QFile::encodeName(target_).constData()) == 0;
        if (!ok) QFile::remove(name_);
        close();
        return ok;
    }
    void discard() {
        if (!printer_) return;
        painter_.end();
        QFile::remove(name_);
        close();
    }

private:
    void close() {
        printer_->setOutputFileName(target_);
        printer_ = nullptr;
        name_.clear();
    }

    QPrinter* printer_ = nullptr;
    QPainter painter_;
    QString target_, name_;
    int pages_ = 0;
};

void SetFileErrorReporter(std::function<void(const std::string& file)> reporter) {
    fileErrorReporter() = std::move(reporter);
}

bool SendRecord(const PrintRecord& record, QPrinter& printer) {
    if (record.pages.empty()) return true;
    if (!isPdfFile(printer)) return PaintRecord(record, printer);
    PdfPart part;
    bool ok = part.begin(printer);
    for (size_t i = 0; ok && i < record.pages.size(); ++i)
        ok = part.paintPage(record.pages[i]);
    ok = ok && part.finish();
    if (!ok) reportFileError(printer.outputFileName());
    return ok;
}

// The base is initialised before printer_, so width() and height() are read while the argument
// still owns the printer.
DevicePrintJob::DevicePrintJob(std::unique_ptr<QPrinter> printer)
    : RecordingPrintJob(printer->width(), printer->height()), printer_(std::move(printer)) {}

// Defined here because PdfPart is incomplete in the header. pdf_ is declared after printer_ and so
// destroyed first: an unfinished part can still reach its printer while it is discarded.
DevicePrintJob::~DevicePrintJob() = default;

int DevicePrintJob::startDoc(const std::string& name) {
    RecordingPrintJob::startDoc(name);
    if (pdf_) return 1; // begun already
    printer_->setDocName(QString::fromStdString(name));
    if (!isPdfFile(*printer_)) return 1;
    pdf_ = std::make_unique<PdfPart>();
    if (pdf_->begin(*printer_)) return 1;
    pdf_.reset();
    reportFileError(printer_->outputFileName());
    return 0;
}

int DevicePrintJob::endPage() {
    const int result = RecordingPrintJob::endPage();
    if (!pdf_ || record_->pages.empty()) return result;
    // A PDF takes each page as it ends; only the printer's pages wait for the end.
    if (!pdf_->paintPage(record_->pages.back())) return -1;
    // Empties the page but keeps its entry, so the record still has the right number of pages
    // without holding every picture in memory.
    record_->pages.back().clear();
    return result;
}

int DevicePrintJob::endDoc() {
    if (RecordingPrintJob::endDoc() <= 0) return -1;
    if (!pdf_) return SendRecord(*record_, *printer_) ? 1 : -1;
    const bool ok = pdf_->finish();
    pdf_.reset();
    // finish() has restored the output name by now, so the reporter gets the target's name and not
    // the part's.
    if (!ok) reportFileError(printer_->outputFileName());
    return ok ? 1 : -1;
}

int DevicePrintJob::abortDoc() {
    RecordingPrintJob::abortDoc();
    pdf_.reset();
    return 1;
}

QSize DevicePrintJob::textExtent(const std::string& utf8, int height) const {
    return MeasureText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), height, printer_.get());
}

} // namespace pm::print
