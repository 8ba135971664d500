#pragma once
// A print job on a printer or a PDF file. Pages are kept until the document
// ends and only then sent, so that an aborted job prints nothing and leaves
// no partial file: a PDF is written beside its name and renamed into place
// once it is whole, and a file already there stays as it was until then.
#include <memory>
#include <string>

#include "platform/print/recordingprintjob.h"

class QPrinter;

namespace pm::print {

class DevicePrintJob : public RecordingPrintJob {
public:
    explicit DevicePrintJob(std::unique_ptr<QPrinter> printer);
    ~DevicePrintJob() override;

    int startDoc(const std::string& name) override;
    int endDoc() override;
    QSize textExtent(const std::string& utf8, int height) const override;

    QPrinter& printer() { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
};

// Sends the pages of a record to the printer (the PDF rule above); false
// when the device or the file failed, and then nothing is left behind.
bool SendRecord(const PrintRecord& record, QPrinter& printer);

// Whether a PDF file can be made at the path: its folder exists and takes files.
bool CanWritePdf(const std::string& path);

// Called with the file's name when a PDF file could not be written; the
// program shows its message, tests record it.
void SetFileErrorReporter(std::function<void(const std::string& file)> reporter);

} // namespace pm::print
