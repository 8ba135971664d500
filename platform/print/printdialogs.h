#pragma once
// The platform's print dialog and print preview. Printing to a PDF file is
// one of the dialog's printers, and the only one on a machine without any.
#include <functional>
#include <memory>
#include <string>

#include "platform/print/printjob.h"
#include "platform/print/recordingprintjob.h"

class QWidget;

namespace pm::print {

// The print dialog (every page, copies; no page range or selection). A job
// on the chosen printer, or null when the dialog did not end with Print.
// With no printer installed the PDF file is offered, named defaultPdf.
std::unique_ptr<PrintJob> RunPrintDialog(QWidget* parent, const std::string& docName,
                                         const std::string& defaultPdf);

// Draws a document into a recording job of the device's size; null when
// nothing is to be shown.
using DrawDocument = std::function<std::shared_ptr<PrintRecord>(int width, int height)>;

// The preview window over the drawing, with the print dialog's printer and
// file; true when the user printed from it.
bool RunPrintPreview(QWidget* parent, const std::string& title, const std::string& docName,
                     const std::string& defaultPdf, const DrawDocument& draw);

} // namespace pm::print
