/*
 * Runs the "Go to line" dialog. The line edit starts on the number of the cursor's line, and each
 * edit goes through parse, which sets the error label and enables or disables Ok. accept parses
 * the text once more before moveTo places the cursor and scrolls. parse and moveTo are static, so
 * they work on any document and editor without a dialog; the dialog itself only keeps the editor
 * it was built for.
 */
#include "dialogs/gotolinedialog.h"

#include "editor/columns.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

GoToLineDialog::GoToLineDialog(QTextEdit* target, QWidget* parent)
    : QDialog(parent)
    , editor(target)
{
    setObjectName(QStringLiteral("goToLineDialog"));
    setWindowTitle(tr("Go to line"));
    // The count in the label is taken once, when the dialog opens, while parse reads the
    // document's block count again on each check.
    const int lines = editor->document()->blockCount();
    label = new QLabel(tr("Line, from 1 to %1, optionally followed by \":\" and a column:").arg(lines));
    lineEdit = new QLineEdit;
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    label->setBuddy(lineEdit);
    errorLabel = new QLabel;
    errorLabel->setObjectName(QStringLiteral("errorLabel"));
    errorLabel->setWordWrap(true);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("buttons"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(lineEdit);
    layout->addWidget(errorLabel);
    layout->addWidget(buttons);
    // The dialog's size follows its contents, so it grows and shrinks as validate shows or hides
    // the error label.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Starts from the current line, selected, so that typing replaces it.
    lineEdit->setText(QString::number(editor->textCursor().blockNumber() + 1));
    lineEdit->selectAll();
    connect(lineEdit, &QLineEdit::textChanged, this, &GoToLineDialog::validate);
    connect(buttons, &QDialogButtonBox::accepted, this, &GoToLineDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GoToLineDialog::reject);
    // Called once by hand because the text was set before textChanged was connected; without it
    // the error label and the Ok button would not match the initial text.
    validate();
}

bool GoToLineDialog::parse(const QString& text, const QTextDocument* document, int* line, int* column, QString* error)
{
    // Digits, then optionally a colon and more digits, with white space allowed around each: "12 :
    // 4" gives 12 and 4. Text such as "12:", "-3" or "a" does not match.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+)\\s*(?::\\s*(\\d+)\\s*)?$"));
    const QRegularExpressionMatch match = form.match(text);
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!match.hasMatch())
        return fail(tr("Type a line number, optionally followed by \":\" and a column number."));

    // Numbers too long for an int are out of bounds like any other large number.
    bool ok = false;
    const int lines = document->blockCount();
    const int lineNumber = match.captured(1).toInt(&ok);
    if (!ok || lineNumber < 1 || lineNumber > lines)
        return fail(tr("There is no line %1: the document has lines 1 to %2.").arg(match.captured(1)).arg(lines));

    int columnNumber = 1;
    if (match.hasCaptured(2)) {
        // One past the line's visible length, so the cursor may stand after its last character: a
        // line "abc" allows columns 1 to 4, and an empty line allows only column 1.
        const int last = NVKGlobal::visibleLength(document->findBlockByNumber(lineNumber - 1).text()) + 1;
        columnNumber = match.captured(2).toInt(&ok);
        if (!ok || columnNumber < 1 || columnNumber > last)
            return fail(tr("There is no column %1 on line %2: its columns go from 1 to %3.")
                            .arg(match.captured(2))
                            .arg(lineNumber)
                            .arg(last));
    }
    *line = lineNumber;
    *column = columnNumber;
    return true;
}

void GoToLineDialog::moveTo(QTextEdit* editor, int line, int column)
{
    // findBlockByNumber walks the document's block tree: no pass over the text, at any size.
    const QTextBlock block = editor->document()->findBlockByNumber(line - 1);
    // A line past the end of the document leaves both the cursor and the view unchanged.
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + NVKGlobal::offsetOfColumn(block.text(), column));
    editor->setTextCursor(cursor);
    // QTextEdit only brings the cursor into view; the line goes to the middle of the view.
    QScrollBar* bar = editor->verticalScrollBar();
    // cursorRect is in viewport coordinates. With a 400-pixel viewport, the cursor's centre at y
    // 350 and the bar at 1000, the bar goes to 1150 and the line moves up to y 200. Near the start
    // or end of the document the scroll bar clamps the value, so the line stops short of the
    // middle.
    bar->setValue(bar->value() + editor->cursorRect().center().y() - editor->viewport()->height() / 2);
}

void GoToLineDialog::validate()
{
    int line = 0;
    int column = 0;
    QString error;
    const bool valid = parse(lineEdit->text(), editor->document(), &line, &column, &error);
    errorLabel->setText(valid ? QString() : error);
    errorLabel->setVisible(!valid);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(valid);
}

void GoToLineDialog::accept()
{
    int line = 0;
    int column = 0;
    // accept is public and can run while the text is invalid; in that case the dialog stays open
    // and the cursor does not move.
    if (!parse(lineEdit->text(), editor->document(), &line, &column))
        return;
    moveTo(editor, line, column);
    QDialog::accept();
}
