// A printer for each print job; see job_printer.h.
#include "common/report/qt/job_printer.h"

namespace zb::report {

void copyPrinterChoice(const QPrinter& from, QPrinter& to) {
    // The kind of output first: a change of it starts the printer's settings afresh.
    to.setOutputFormat(from.outputFormat());
    if (from.outputFormat() == QPrinter::NativeFormat) to.setPrinterName(from.printerName());
    // An empty file name would turn a PDF printer into the desktop's printer.
    if (!from.outputFileName().isEmpty()) to.setOutputFileName(from.outputFileName());
    to.setResolution(from.resolution());
    to.setPageLayout(from.pageLayout());
    to.setFullPage(from.fullPage());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setPageOrder(from.pageOrder());
    to.setPaperSource(from.paperSource());
    to.setPrintRange(from.printRange());
    to.setPageRanges(from.pageRanges());
    to.setDocName(from.docName());
    to.setCreator(from.creator());
    to.setFontEmbeddingEnabled(from.fontEmbeddingEnabled());
    to.setPdfVersion(from.pdfVersion());
}

std::unique_ptr<QPrinter> printerForJob(const QPrinter& chosen) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    copyPrinterChoice(chosen, *printer);
    return printer;
}

}  // namespace zb::report
