#pragma once

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

// The built-in manual: five pages of text, one button per page on the right, and a closing
// button. It always opens on the "General" page.
class Help : public QDialog {
    Q_OBJECT

public:
    // The dialog's size is three quarters of the parent's, held between 500 × 300 and 1000 × 500
    // pixels; without a parent it takes the smallest size.
    explicit Help(QWidget* parent);

public slots:
    void displayGeneral();
    void displayFormats();
    void displayAutosave();
    void displaySearch();
    void displayFileLists();

private:
    // Disables the page's button (enabling the previous one), puts the prepared text in the
    // browser and the title above it.
    void showPage(QPushButton* button, const QString& title, const QString& html);
    // The HTML as the browser needs it: no-break spaces, and line breaks turned into <br />
    // unless the text is already laid out in HTML.
    static QString prepare(QString text, bool colourLinks, bool convertLineBreaks);
    void setInitialSize(const QWidget* parent);
    // The paragraph of the General page on where the program keeps its files, with the rule in use.
    static QString whereFilesAreKept();

    QLabel titleLabel;
    QLabel imageLabel;
    QGridLayout grid;
    QTextBrowser browser;
    QPushButton generalButton;
    QPushButton formatsButton;
    QPushButton autosaveButton;
    QPushButton searchButton;
    QPushButton fileListsButton;
    // The button of the page on show, the only disabled one.
    QPushButton* currentButton = &formatsButton;
    QPushButton okButton;
};
