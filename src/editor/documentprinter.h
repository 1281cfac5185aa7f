#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;

// Prints a document as it looks on screen (fonts, colours, lists, bars), shows its print
// preview and exports it as PDF. Keeps the chosen printer and page set-up between uses.
class DocumentPrinter : public QObject {
    Q_OBJECT

public:
    explicit DocumentPrinter(QObject* parent = nullptr);
    ~DocumentPrinter() override;

    // Qt's print dialog, then the print; false when cancelled or when the printer failed.
    bool print(const QTextDocument* document, const QString& title, QWidget* parent);
    // The print preview, from which the user may print with the same printer.
    void preview(const QTextDocument* document, const QString& title, QWidget* parent);
    // Writes the document as a PDF file, through the same PDF engine as "Print to file". The file
    // is replaced only once the whole PDF was written; on failure false, with error saying why.
    bool exportPdf(const QTextDocument* document, const QString& title, const QString& path, QString* error = nullptr);

    // The printer the dialogs set up; its page layout also shapes the exported PDF.
    QPrinter* printer() const { return printerSetup.get(); }

    // Prints onto an already set-up printer; false when it could not be used.
    static bool printOn(const QTextDocument* document, QPrinter* printer);

private:
    // "Print to file": false, after the "Saving error" box, when the file could not be written.
    bool printToFile(const QTextDocument* document, QWidget* parent);

    std::unique_ptr<QPrinter> printerSetup;
};
