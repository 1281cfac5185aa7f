/*
 * Holds the File menu's print commands for one window. addEntries creates and places the three
 * actions without connecting them. print, preview and exportPdf each pass the editor's document
 * and display name to the single DocumentPrinter member, so printer set-up chosen once carries
 * over to later calls. Error boxes are parented to the window and use NVKMainWin's translation
 * context.
 */
#include "mainwindow/printcommands.h"

#include "editor/editor.h"
#include "mainwindow/mainwindow.h"
#include "widgets/windowactions.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>

// The texts are the window's, in its translation context.
PrintCommands::PrintCommands(QWidget* parentWindow)
    : window(parentWindow)
{
}

void PrintCommands::addEntries(QMenu* fileMenu, WindowActions& actions)
{
    // The actions are parented to the window, which deletes them.
    actions.actionExportPdf = new QAction(NVKMainWin::tr("Export as PDF..."), window);
    actions.actionPrintPreview = new QAction(NVKMainWin::tr("Print preview..."), window);
    actions.actionPrint = new QAction(NVKMainWin::tr("Print..."), window);
    // Qt maps CTRL in a key string to Command on macOS.
    actions.actionPrint->setShortcut(QKeySequence(QStringLiteral("CTRL+P")));
    fileMenu->addSeparator();
    fileMenu->addAction(actions.actionExportPdf);
    fileMenu->addAction(actions.actionPrintPreview);
    fileMenu->addAction(actions.actionPrint);
}

// The editor is dereferenced, so it must not be null.
void PrintCommands::print(Editor* editor)
{
    // print returns false both when the user cancels and when printing fails. The Error state
    // tells these apart, so a cancel shows no box.
    if (!printer.print(editor->document(), getFileName(editor->file), window) &&
        printer.printer()->printerState() == QPrinter::Error)
        QMessageBox::critical(window, NVKMainWin::tr("Printing error"),
                              NVKMainWin::tr("The document could not be printed."));
}

void PrintCommands::preview(Editor* editor)
{
    printer.preview(editor->document(), getFileName(editor->file), window);
}

void PrintCommands::exportPdf(Editor* editor)
{
    // An untitled document gets only its display name plus ".pdf", which the dialog resolves
    // against its starting folder.
    QString proposed = getFileName(editor->file) + QStringLiteral(".pdf");
    if (editor->file) {
        const QFileInfo info(editor->file->fileName());
        // completeBaseName drops only the last suffix, e.g. /work/notes.txt becomes
        // /work/notes.pdf and a.tar.gz becomes a.tar.pdf.
        proposed = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    }
    QFileDialog dialog(window, NVKMainWin::tr("Export as PDF"), proposed, NVKMainWin::tr("PDF document (*.pdf)"));
    dialog.setObjectName(QStringLiteral("exportPdfDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without extension gets ".pdf" before the dialog asks about replacing a file.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // A cancelled dialog, or one with no selection, returns without a message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QString error;
    // On failure exportPdf fills error, which is shown under the path.
    if (!printer.exportPdf(editor->document(), getFileName(editor->file), path, &error))
        QMessageBox::critical(window, NVKMainWin::tr("Error"),
                              NVKMainWin::tr("The PDF could not be written:\n%1\n%2").arg(path, error));
}
