/*
 * Supplies the dialogs that the Print commands call through a replaceable set of functions. The
 * set is built with the Qt dialogs on the first use of printHooks(), which hands out a reference,
 * so an assignment through it changes what the next command runs. The print dialog and the preview
 * share one default PDF path.
 */
#include "shell/printhooks.h"

#include <QDir>

#include "platform/fs/datafilesearch.h"
#include "platform/print/deviceprintjob.h"
#include "platform/ui/messagebox.h"
#include "shell/printoptionsdialog.h"
#include "shell/settings.h"
#include "shell/texts.h"

namespace pm {

namespace {

constexpr int kRowPrintChessboard = 159;
constexpr int kRowFileNotWritten = 701;

PrintHooks qtHooks() {
    PrintHooks h;
    h.options = [](QWidget* parent, PrintOptions& options, const PrintHooks::Preview& preview) {
        CPrintOptionsDialog(parent, &options, preview).exec();
    };
    h.printer = [](QWidget* parent) {
        return print::RunPrintDialog(parent, Text(ROW_PROGRAM_NAME), DefaultPdfPath());
    };
    h.preview = [](QWidget* parent, const print::DrawDocument& draw) {
        return print::RunPrintPreview(parent, Text(kRowPrintChessboard), Text(ROW_PROGRAM_NAME),
                                      DefaultPdfPath(), draw);
    };
    // Building the hooks also sets this reporter, which is not part of the returned record;
    // putting other hooks in place does not remove it.
    print::SetFileErrorReporter([](const std::string& file) {
        ui::messageBox(nullptr, FormatRow(kRowFileNotWritten, {file}), Text(ROW_PROGRAM_NAME),
                       ui::BOX_OK | ui::BOX_ICON_ERROR);
    });
    return h;
}

} // namespace

PrintHooks& printHooks() {
    static PrintHooks hooks = qtHooks();
    return hooks;
}

void InstallQtPrintHooks() {
    printHooks() = qtHooks();
}

std::string DefaultPdfPath() {
    const std::string& games = ::pm::dataRoots().games;
    // The test for an empty path is needed because QDir takes it as the current directory, which
    // exists; the file would then be named from the root.
    const QString folder = !games.empty() && QDir(QString::fromStdString(games)).exists()
                               ? QString::fromStdString(games)
                               : QDir::homePath();
    return folder.toStdString() + "/" + Text(ROW_PROGRAM_NAME) + ".pdf";
}

} // namespace pm
