/*
 * Turns a space-separated step string into input for an Editor. apply splits the string and hands
 * each step to applyOne. applyOne tries two static tables first, plain keys and then standard key
 * sequences, and after them the prefixed forms and the named commands. It drives the editor either
 * with QTest key events or with direct calls on the editor. Steps run in order and stop at the
 * first failure, so the steps before it stay applied.
 */
#include "editorsteps.h"

#include "editor/editor.h"

#include <QKeySequence>
#include <QTest>
#include <QTextCursor>

namespace EditorSteps {

namespace {

void keySequence(Editor& editor, QKeySequence::StandardKey key)
{
    // keyBindings can list several bindings for one standard key; value(0) takes the first, and an
    // empty list gives an empty sequence.
    QTest::keySequence(&editor, QKeySequence::keyBindings(key).value(0));
}

int clamped(Editor& editor, const QString& number)
{
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    // toInt() gives 0 for text that is not a number; the bound keeps the result inside the
    // document, so on a 10-character text "pos:25" gives 10 and "pos:-3" gives 0.
    return qBound(0, number.toInt(), end.position());
}

void select(Editor& editor, int anchor, int position)
{
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    // textCursor() hands back a copy, so the new selection only takes effect once it is set back
    // on the editor.
    editor.setTextCursor(cursor);
}

bool applyOne(Editor& editor, const QString& step, QString* error)
{
    static const QHash<QString, Qt::Key> keys = {
        {QStringLiteral("enter"), Qt::Key_Return},  {QStringLiteral("backspace"), Qt::Key_Backspace},
        {QStringLiteral("delete"), Qt::Key_Delete}, {QStringLiteral("home"), Qt::Key_Home},
        {QStringLiteral("end"), Qt::Key_End},       {QStringLiteral("left"), Qt::Key_Left},
        {QStringLiteral("right"), Qt::Key_Right},
    };
    static const QHash<QString, QKeySequence::StandardKey> sequences = {
        {QStringLiteral("undoKey"), QKeySequence::Undo},
        {QStringLiteral("redoKey"), QKeySequence::Redo},
        {QStringLiteral("docStart"), QKeySequence::MoveToStartOfDocument},
        {QStringLiteral("docEnd"), QKeySequence::MoveToEndOfDocument},
        {QStringLiteral("copy"), QKeySequence::Copy},
        {QStringLiteral("cut"), QKeySequence::Cut},
        {QStringLiteral("paste"), QKeySequence::Paste},
    };
    if (step.startsWith(QLatin1String("type:"))) {
        // Steps cannot hold spaces because apply splits on them, hence the underscore: "type:a_b"
        // types "a b".
        QString text = step.mid(5);
        text.replace(QLatin1Char('_'), QLatin1Char(' '));
        QTest::keyClicks(&editor, text);
    } else if (keys.contains(step)) {
        QTest::keyClick(&editor, keys.value(step));
    } else if (sequences.contains(step)) {
        keySequence(editor, sequences.value(step));
    } else if (step.startsWith(QLatin1String("pos:"))) {
        const int position = clamped(editor, step.mid(4));
        select(editor, position, position);
    } else if (step.startsWith(QLatin1String("select:")) && step.contains(QLatin1Char('-'))) {
        const QString range = step.mid(7);
        const int dash = range.indexOf(QLatin1Char('-'));
        select(editor, clamped(editor, range.left(dash)), clamped(editor, range.mid(dash + 1)));
    } else if (step == QLatin1String("menuUndo")) {
        editor.undo();
    } else if (step == QLatin1String("menuRedo")) {
        editor.redo();
    } else if (step == QLatin1String("bold")) {
        // Any weight other than Bold becomes Bold, and Bold becomes Normal.
        editor.setFontWeight(editor.fontWeight() == QFont::Bold ? QFont::Normal : QFont::Bold);
    } else if (step == QLatin1String("italic")) {
        editor.setFontItalic(!editor.fontItalic());
    } else if (step == QLatin1String("color")) {
        // Alternates between two colours: any colour other than red becomes red, and red becomes
        // blue.
        editor.setTextColor(editor.textColor() == Qt::red ? Qt::blue : Qt::red);
    } else if (step == QLatin1String("save")) {
        if (!editor.save()) {
            *error = QStringLiteral("saving failed");
            return false;
        }
    } else {
        *error = QStringLiteral("unknown step ") + step;
        return false;
    }
    return true;
}

} // namespace

bool apply(Editor& editor, const QString& steps, QString* error)
{
    // SkipEmptyParts makes doubled or leading spaces harmless; an empty string applies nothing and
    // returns true.
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!applyOne(editor, step, error))
            return false;
    return true;
}

} // namespace EditorSteps
