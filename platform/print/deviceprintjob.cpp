#include "platform/print/deviceprintjob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>

#include <cstdio>

#include "platform/print/multilinetext.h"

namespace pm::print {

namespace {

std::function<void(const std::string&)>& fileErrorReporter() {
    static std::function<void(const std::string&)> reporter;
    return reporter;
}

void reportFileError(const QString& file) {
    if (fileErrorReporter()) fileErrorReporter()(file.toStdString());
}

bool paintRecord(const PrintRecord& record, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t i = 0; i < record.pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        for (const PrintOp& op : record.pages[i]) {
            if (op.kind == PrintOp::Kind::Image)
                painter.drawImage(op.box, op.image);
            else
                DrawMultilineText(painter, op.text, op.box, op.height, op.colour, op.centre, op.fit,
                                  op.offset);
        }
    }
    return painter.end();
}

// A new empty file beside the target, made with the permissions a new file
// gets (or the target's own), or "" when the folder takes none.
QString newPartFile(const QString& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name =
            target + QStringLiteral(".%1.part").arg(QRandomGenerator::global()->bounded(1u << 30), 0, 36);
        QFile part(name);
        if (!part.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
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

bool CanWritePdf(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    const QFileInfo folder(file.absolutePath());
    return !file.fileName().isEmpty() && !file.isDir() && folder.isDir() && folder.isWritable();
}

void SetFileErrorReporter(std::function<void(const std::string& file)> reporter) {
    fileErrorReporter() = std::move(reporter);
}

bool SendRecord(const PrintRecord& record, QPrinter& printer) {
    if (record.pages.empty()) return true;
    if (!isPdfFile(printer)) return paintRecord(record, printer);
    const QString target = printer.outputFileName();
    const QString partName = newPartFile(target);
    if (partName.isEmpty()) {
        reportFileError(target);
        return false;
    }
    printer.setOutputFileName(partName);
    bool ok = paintRecord(record, printer);
    printer.setOutputFileName(target);
    ok = ok && QFileInfo(partName).size() > 0;
    // rename() replaces the old file in one step.
    if (ok)
        ok = std::rename(QFile::encodeName(partName).constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) {
        QFile::remove(partName);
        reportFileError(target);
    }
    return ok;
}

DevicePrintJob::DevicePrintJob(std::unique_ptr<QPrinter> printer)
    : RecordingPrintJob(printer->width(), printer->height()), printer_(std::move(printer)) {}

DevicePrintJob::~DevicePrintJob() = default;

int DevicePrintJob::startDoc(const std::string& name) {
    RecordingPrintJob::startDoc(name);
    printer_->setDocName(QString::fromStdString(name));
    if (isPdfFile(*printer_) && !CanWritePdf(printer_->outputFileName().toStdString())) {
        reportFileError(printer_->outputFileName());
        return 0;
    }
    return 1;
}

int DevicePrintJob::endDoc() {
    if (RecordingPrintJob::endDoc() <= 0) return -1;
    return SendRecord(*record_, *printer_) ? 1 : -1;
}

QSize DevicePrintJob::textExtent(const std::string& utf8, int height) const {
    return MeasureText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), height, printer_.get());
}

} // namespace pm::print
