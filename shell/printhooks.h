#pragma once
// The dialogs the Print commands run: the diagram options, the print dialog
// and the preview. The program's are the Qt ones; tests and the benchmark
// put in their own answers.
#include <functional>
#include <memory>
#include <string>

#include "platform/print/printdialogs.h"
#include "platform/print/printjob.h"
#include "shell/printoptions.h"

class QWidget;

namespace pm {

struct PrintHooks {
    using Preview = std::function<bool(const PrintOptions&)>;
    // Runs the options dialog on the record (first move -1 unless it ends with OK).
    std::function<void(QWidget* parent, PrintOptions& options, const Preview& preview)> options;
    // The print dialog: a job on the chosen printer, or null.
    std::function<std::unique_ptr<print::PrintJob>(QWidget* parent)> printer;
    // The preview of a document; true when it was printed from there.
    std::function<bool(QWidget* parent, const print::DrawDocument& draw)> preview;
};

// The hooks in use; the Qt dialogs until a test replaces them.
PrintHooks& printHooks();
// Puts the Qt dialogs back.
void InstallQtPrintHooks();

// The PDF file the print dialog offers first: the document's name in the games folder.
std::string DefaultPdfPath();

} // namespace pm
