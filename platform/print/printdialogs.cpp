/*
 * Puts the print dialog and the preview in front of a QPrinter that newPrinter sets up from the
 * last accepted choice. RunPrintDialog hands the chosen printer on inside a DevicePrintJob for the
 * caller to draw on. RunPrintPreview instead calls back for a finished record and paints it
 * itself, as often as the dialog asks. The choice is held in one static for the life of the
 * process, and a cancelled dialog leaves it unchanged.
 */
#include "platform/print/printdialogs.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/print/deviceprintjob.h"

namespace pm::print {

namespace {

// The printer and PDF file of the last job, offered again by the next one.
struct LastChoice {
    QString printerName;
    QString pdfFile;
    bool pdf = false;
};

LastChoice& lastChoice() {
    static LastChoice choice;
    return choice;
}

std::unique_ptr<QPrinter> newPrinter(const std::string& docName, const std::string& defaultPdf) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QString::fromStdString(docName));
    const LastChoice& last = lastChoice();
    // An empty name would itself switch QPrinter to PDF output, so it is set only when a printer
    // has been used before.
    if (!last.printerName.isEmpty()) printer->setPrinterName(last.printerName);
    if (last.pdf || QPrinterInfo::availablePrinters().isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(last.pdfFile.isEmpty() ? QString::fromStdString(defaultPdf)
                                                          : last.pdfFile);
    }
    return printer;
}

// Only the field for the kind of output used is replaced. After a job on a printer and then one to
// a PDF, both names are known and the pdf flag decides which is offered.
void keepChoice(const QPrinter& printer) {
    LastChoice& last = lastChoice();
    last.pdf = printer.outputFormat() == QPrinter::PdfFormat;
    if (last.pdf)
        last.pdfFile = printer.outputFileName();
    else
        last.printerName = printer.printerName();
}

} // namespace

std::unique_ptr<PrintJob> RunPrintDialog(QWidget* parent, const std::string& docName,
                                         const std::string& defaultPdf) {
    std::unique_ptr<QPrinter> printer = newPrinter(docName, defaultPdf);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    LastChoice& last = lastChoice();
    last.pdf = printer->outputFormat() == QPrinter::PdfFormat;
    if (last.pdf)
        last.pdfFile = printer->outputFileName();
    else
        last.printerName = printer->printerName();
    // The job reads the page size from the printer as it is built, so this has to follow the
    // dialog, where the user may have changed paper or orientation.
    return std::make_unique<DevicePrintJob>(std::move(printer));
}

bool RunPrintPreview(QWidget* parent, const std::string& title, const std::string& docName,
                     const std::string& defaultPdf, const DrawDocument& draw) {
    std::unique_ptr<QPrinter> printer = newPrinter(docName, defaultPdf);
    QPrintPreviewDialog dialog(printer.get(), parent);
    dialog.setWindowTitle(QString::fromStdString(title));
    // The preview asks again after each change of page set-up; the drawing
    // is kept while the page keeps its size.
    std::shared_ptr<PrintRecord> kept;
    // Capturing by reference works because the dialog, which is the connection's context, is
    // destroyed before kept and the printer, and draw outlives the call. A turn from 4960 x 7016
    // to 7016 x 4960 changes both sizes and draws again; a repeat at the same size reuses the
    // record.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* device) {
        if (!kept || kept->width != device->width() || kept->height != device->height())
            kept = draw(device->width(), device->height());
        // A null or unfinished record paints nothing, so a document stopped half way never reaches
        // the preview or the printer.
        if (!kept || !kept->finished) return;
        // The preview's own pages take the drawing as it is; only a print
        // from the preview goes to the printer or the PDF file.
        if (IsPreviewDevice(*device))
            PaintRecord(*kept, *device);
        else
            SendRecord(*kept, *device);
    });
    if (dialog.exec() != QDialog::Accepted) return false;
    keepChoice(*printer);
    return true;
}

} // namespace pm::print
