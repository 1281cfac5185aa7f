#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTextDocument;
class QTextEdit;

// "Go to line": asks for a line, optionally followed by ":column", within the document's
// bounds, then moves the editor's cursor there with the line in the middle of the view.
class GoToLineDialog : public QDialog {
    Q_OBJECT

public:
    explicit GoToLineDialog(QTextEdit* editor, QWidget* parent = nullptr);

    // Reads "line" or "line:column" (1-based; white space around the numbers allowed); column is
    // 1 when not given. False, with error saying why, for any other text or a number out of bounds.
    static bool parse(const QString& text, const QTextDocument* document, int* line, int* column,
                      QString* error = nullptr);
    // Moves the cursor to that line and column (columns as the user sees characters) and
    // scrolls so that the line is in the middle of the view.
    static void moveTo(QTextEdit* editor, int line, int column);

    void accept() override;

    QLabel* label = nullptr;
    QLineEdit* lineEdit = nullptr;
    QLabel* errorLabel = nullptr;
    QDialogButtonBox* buttons = nullptr;

private:
    void validate();

    QTextEdit* editor;
};
