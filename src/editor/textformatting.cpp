#include "editor/textformatting.h"

#include "editor/editor.h"
#include "editor/selectionmimedata.h"
#include "editor/textinsteps.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

template <typename Change> void changeCurrentFont(QTextEdit& target, Change change)
{
    QFont font = target.currentFont();
    change(font);
    target.setCurrentFont(font);
}

} // namespace

namespace NVKGlobal {

void setBold(QTextEdit& target, bool bold)
{
    changeCurrentFont(target, [bold](QFont& font) { font.setWeight(bold ? QFont::Bold : QFont::Normal); });
}

void setItalic(QTextEdit& target, bool italic)
{
    changeCurrentFont(target,
                      [italic](QFont& font) { font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal); });
}

void setUnderline(QTextEdit& target, bool underline)
{
    changeCurrentFont(target, [underline](QFont& font) { font.setUnderline(underline); });
}

void setStrikeOut(QTextEdit& target, bool strikeOut)
{
    changeCurrentFont(target, [strikeOut](QFont& font) { font.setStrikeOut(strikeOut); });
}

void changeSelectionCase(QTextEdit& target, bool toUpper)
{
    QTextCursor selection = target.textCursor();
    if (!selection.hasSelection())
        return;
    const int anchor = selection.anchor();
    const int position = selection.position();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();

    // Only characters change: each run keeps its own format, markup and link targets stay as they are.
    struct Run {
        int position;
        int length;
        QString text;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (QTextBlock block = target.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = qMax(fragment.position(), start);
            const int to = qMin(fragment.position() + fragment.length(), end);
            if (from >= to)
                continue;
            const QString text = fragment.text().mid(from - fragment.position(), to - from);
            const QString mapped = toUpper ? text.toUpper() : text.toLower();
            if (mapped != text)
                runs.append({from, to - from, mapped, fragment.charFormat()});
        }
    }
    if (runs.isEmpty())
        return;

    int growth = 0;
    QTextCursor edit(target.document());
    edit.beginEditBlock();
    for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
        edit.setPosition(run->position);
        edit.setPosition(run->position + run->length, QTextCursor::KeepAnchor);
        edit.insertText(run->text, run->format);
        growth += run->text.size() - run->length;
    }
    edit.endEditBlock();

    // "ß" becomes "SS": the end of the range moves with the text.
    QTextCursor reselected(target.document());
    reselected.setPosition(anchor <= position ? anchor : anchor + growth);
    reselected.setPosition(anchor <= position ? position + growth : position, QTextCursor::KeepAnchor);
    target.setTextCursor(reselected);
}

void insertList(QTextEdit& target, QTextListFormat::Style style)
{
    QTextCursor cursor = target.textCursor();
    if (!cursor.hasSelection()) {
        cursor.insertList(style);
        target.setTextCursor(cursor);
        return;
    }
    // A selection becomes the list: inserting a block in its place would delete the selected text.
    QTextCursor paragraphs(target.document());
    paragraphs.setPosition(cursor.selectionStart());
    int end = cursor.selectionEnd();
    // Lines selected down to the start of the next one do not take that next one along.
    if (target.document()->findBlock(end).position() == end && end > cursor.selectionStart())
        --end;
    paragraphs.setPosition(end, QTextCursor::KeepAnchor);
    paragraphs.beginEditBlock();
    paragraphs.createList(style);
    paragraphs.endEditBlock();
}

void pastePlainText(Editor& target, QTextEdit& buffer)
{
    // A copy made in this program gives its text at once: through the buffer it would be written as
    // HTML and read back first, seconds for a large copy, for the same text.
    const QMimeData* copy = QGuiApplication::clipboard()->mimeData();
    QString text;
    if (qobject_cast<const SelectionMimeData*>(copy)) {
        text = copy->text();
    } else {
        buffer.paste();
        text = buffer.toPlainText();
    }
    // Pasted images and other embedded objects leave only a placeholder character behind.
    text.remove(QChar::ObjectReplacementCharacter);
    QTextCursor cursor = target.textCursor();
    if (insertTextInSteps(&target, &cursor, text))
        target.ensureCursorVisible();
    buffer.clear();
}

} // namespace NVKGlobal
