#include "editor/documentprinter.h"

#include "base/constants.h"
#include "widgets/savingerror.h"
#include "io/atomicwrite.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// Qt's PDF engine writes a ligature glyph (fi, fl, ff) without the letters it stands for, so a PDF
// reader could neither find nor copy such a word. Qt shapes text with a letter spacing without
// ligatures (scripts that need them keep them): one far too small to see is given to a copy.
void printWithoutLigatures(const QTextDocument* document, QPagedPaintDevice* device)
{
    const std::unique_ptr<QTextDocument> copy(document->clone());
    QTextCharFormat spacing;
    spacing.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    spacing.setFontLetterSpacing(1.0 / 64);
    QTextCursor all(copy.get());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(spacing);
    copy->print(device);
}

} // namespace

DocumentPrinter::DocumentPrinter(QObject* parent)
    : QObject(parent)
    , printerSetup(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    printerSetup->setCreator(NVK_VER);
    // Margins as a word processor leaves them; Qt's own default leaves almost none.
    printerSetup->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

DocumentPrinter::~DocumentPrinter() = default;

bool DocumentPrinter::printOn(const QTextDocument* document, QPrinter* printer)
{
    // Qt's PDF engine writes an output file itself: never into a device or FIFO in its place (the
    // print preview's print prints to a file this way).
    if (!printer->outputFileName().isEmpty() && !NVKGlobal::leadsToRegularFile(printer->outputFileName()))
        return false;
    // QTextDocument::print lays a copy of the document out on the printer's pages, with the
    // document's own formats, so the editor's screen layout and colours stay untouched.
    printWithoutLigatures(document, printer);
    return printer->printerState() != QPrinter::Error && printer->printerState() != QPrinter::Aborted;
}

bool DocumentPrinter::print(const QTextDocument* document, const QString& title, QWidget* parent)
{
    printerSetup->setDocName(title);
    QPrintDialog dialog(printerSetup.get(), parent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    dialog.setWindowTitle(tr("Print the document"));
    // Printing a selection is not offered: QTextDocument::print prints the whole document.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (printerSetup->outputFileName().isEmpty())
        return printOn(document, printerSetup.get());
    return printToFile(document, parent);
}

bool DocumentPrinter::printToFile(const QTextDocument* document, QWidget* parent)
{
    // Printed aside first, then through the safe writer, as the PDF export is: the chosen file is
    // replaced only once whole, and a device or FIFO in its place is left alone.
    const QString target = printerSetup->outputFileName();
    QTemporaryDir aside;
    printerSetup->setOutputFileName(aside.filePath(QStringLiteral("print.pdf")));
    const bool printed = aside.isValid() && printOn(document, printerSetup.get());
    printerSetup->setOutputFileName(target);
    if (!printed)
        return false;
    QFile printedFile(aside.filePath(QStringLiteral("print.pdf")));
    QString reason;
    if (printedFile.open(QIODevice::ReadOnly) && NVKGlobal::writeFileAtomically(target, printedFile.readAll(), &reason))
        return true;
    NVKGlobal::showSavingError(parent, target, reason.isEmpty() ? printedFile.errorString() : reason);
    return false;
}

void DocumentPrinter::preview(const QTextDocument* document, const QString& title, QWidget* parent)
{
    printerSetup->setDocName(title);
    QPrintPreviewDialog dialog(printerSetup.get(), parent);
    dialog.setObjectName(QStringLiteral("printPreviewDialog"));
    dialog.setWindowTitle(tr("Print preview"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [document](QPrinter* printer) { printOn(document, printer); });
    dialog.exec();
}

bool DocumentPrinter::exportPdf(const QTextDocument* document, const QString& title, const QString& path,
                                QString* error)
{
    // Written into memory first, then through the safe writer: a failed export never leaves a
    // half-written PDF, nor destroys the file it was to replace.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(printerSetup->resolution());
        writer.setPageLayout(printerSetup->pageLayout());
        writer.setTitle(title);
        writer.setCreator(NVK_VER);
        printWithoutLigatures(document, &writer);
    }
    buffer.close();
    if (buffer.data().isEmpty()) {
        if (error)
            *error = tr("The document could not be laid out as PDF.");
        return false;
    }
    return NVKGlobal::writeFileAtomically(path, buffer.data(), error);
}
