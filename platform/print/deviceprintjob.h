#pragma once
// A print job on a printer or a PDF file, so that an aborted job prints
// nothing and leaves no partial file: a printer's pages are kept until the
// document ends and only then sent; a PDF is written page by page beside its
// name and renamed into place once whole (a file already there stays as it
// was until then), its record keeping the pages but not what is on them.
#include <memory>
#include <string>

#include "platform/print/recordingprintjob.h"

class QPrinter;

namespace pm::print {

class PdfPart;

class DevicePrintJob : public RecordingPrintJob {
public:
    explicit DevicePrintJob(std::unique_ptr<QPrinter> printer);
    ~DevicePrintJob() override;

    int startDoc(const std::string& name) override;
    int endPage() override;
    int endDoc() override;
    int abortDoc() override;
    QSize textExtent(const std::string& utf8, int height) const override;

    QPrinter& printer() { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PdfPart> pdf_;
};

// Sends the pages of a record to the printer (the PDF rule above); false
// when the device or the file failed, and then nothing is left behind.
bool SendRecord(const PrintRecord& record, QPrinter& printer);

// Paints the pages of a record on the printer as they are, without the PDF
// rule: the preview's pages. False when the device failed.
bool PaintRecord(const PrintRecord& record, QPrinter& printer);
// Whether the printer is drawing a print preview's pages just now.
bool IsPreviewDevice(QPrinter& printer);

// Called with the file's name when a PDF file could not be written; the
// program shows its message, tests record it.
void SetFileErrorReporter(std::function<void(const std::string& file)> reporter);

} // namespace pm::print
