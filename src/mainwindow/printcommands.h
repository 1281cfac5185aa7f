#pragma once

#include "editor/documentprinter.h"

class Editor;
class QMenu;
class QWidget;
struct WindowActions;

// Printing, print preview and export as PDF of one document: the entries at the end of the File
// menu and what they do. The printer set-up is kept between prints; boxes and dialogs are the
// window's, parented to it.
class PrintCommands {
public:
    explicit PrintCommands(QWidget* window);

    // Makes actionExportPdf, actionPrintPreview and actionPrint and adds them after a separator.
    void addEntries(QMenu* fileMenu, WindowActions& actions);

    void print(Editor* editor);
    void preview(Editor* editor);
    // Asks where to write the PDF, proposing the document's own name and folder.
    void exportPdf(Editor* editor);

private:
    QWidget* window;
    DocumentPrinter printer;
};
