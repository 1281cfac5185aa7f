/*
 * Gives NVKMainWin its own printing, print preview and PDF export of the current tab.
 * addPrintingEntries creates the window-owned DocumentPrinter and the three File-menu actions, and
 * connects them to print, printPreview and exportPdf. Each slot does nothing when no tab editor is
 * current. Otherwise it hands the editor's document and display name to the printer. Because each
 * slot dereferences printing, addPrintingEntries must run before any of them can fire.
 */
#include "mainwindow/mainwindow.h"

#include "editor/documentprinter.h"
#include "editor/editor.h"
#include "io/paths.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>

// Printing and the PDF export of the current document, at the end of the File menu.
void NVKMainWin::addPrintingEntries(QMenu* menu)
{
    // One printer lives as long as the window, so page and printer choices persist between prints.
    printing = new DocumentPrinter(this);
    actions.actionExportPdf = new QAction(tr("Export as PDF..."), this);
    actions.actionPrintPreview = new QAction(tr("Print preview..."), this);
    actions.actionPrint = new QAction(tr("Print..."), this);
    // Qt maps CTRL in a key string to Command on macOS.
    actions.actionPrint->setShortcut(QKeySequence(QStringLiteral("CTRL+P")));

    menu->addSeparator();
    menu->addAction(actions.actionExportPdf);
    menu->addAction(actions.actionPrintPreview);
    menu->addAction(actions.actionPrint);
    QObject::connect(actions.actionExportPdf, &QAction::triggered, this, &NVKMainWin::exportPdf);
    QObject::connect(actions.actionPrintPreview, &QAction::triggered, this, &NVKMainWin::printPreview);
    QObject::connect(actions.actionPrint, &QAction::triggered, this, &NVKMainWin::print);
}

void NVKMainWin::print()
{
    Editor* editor = currentTabEditor();
    if (!editor)
        return;
    // A false result covers both a cancelled dialog and a failure. Only the printer's Error state
    // raises the box.
    if (!printing->print(editor->document(), getFileName(editor->file), this) &&
        printing->printer()->printerState() == QPrinter::Error)
        QMessageBox::critical(this, tr("Printing error"), tr("The document could not be printed."));
}

void NVKMainWin::printPreview()
{
    if (Editor* editor = currentTabEditor())
        printing->preview(editor->document(), getFileName(editor->file), this);
}

void NVKMainWin::exportPdf()
{
    Editor* editor = currentTabEditor();
    if (!editor)
        return;
    // Proposed: the document's own name and folder, with the PDF's extension.
    QString proposed = getFileName(editor->file) + QStringLiteral(".pdf");
    // completeBaseName drops only the last suffix: /work/notes.txt becomes /work/notes.pdf.
    if (editor->file) {
        const QFileInfo info(editor->file->fileName());
        proposed = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    }
    QFileDialog dialog(this, tr("Export as PDF"), proposed, tr("PDF document (*.pdf)"));
    dialog.setObjectName(QStringLiteral("exportPdfDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without extension gets ".pdf" before the dialog asks about replacing a file.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // A cancelled dialog, or one with no file chosen, ends silently.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QString error;
    // The error text filled in by exportPdf appears below the path in the box.
    if (!printing->exportPdf(editor->document(), getFileName(editor->file), path, &error))
        QMessageBox::critical(this, tr("Error"), tr("The PDF could not be written:\n%1\n%2").arg(path, error));
}
