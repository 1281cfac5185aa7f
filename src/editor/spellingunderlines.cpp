/*
 * Draws a red zigzag over a QTextEdit's viewport under each misspelt word that SpellingMarks
 * reports, and puts that word's suggestions, "Add to dictionary" and "Ignore" at the top of a
 * context menu. currentMarks makes the SpellingMarks lazily for the view's current document and
 * language, and makes it again when the view shows another document. Its changed signal repaints
 * the viewport. One-character edits made with focus record typedAt, and the word there stays
 * unmarked until the cursor leaves it. paint and markedWordsInView walk the same blocks, from the
 * viewport's top-left corner to its bottom-right.
 */
#include "editor/spellingunderlines.h"

#include "spelling/spellchecker.h"
#include "spelling/spellingmarks.h"
#include "spelling/spellingservice.h"

#include <QAbstractTextDocumentLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

using NVKGlobal::SpellingMarks;
using NVKGlobal::WordSpan;

namespace {

// A zigzag under [left, right] at y, the usual mark of a spelling mistake.
void drawWavyLine(QPainter& painter, qreal left, qreal right, qreal y, qreal height)
{
    // Each segment is height wide and alternates between half a height above y and half below.
    // With left 0, right 5 and height 2, the points are (2, y-1), (4, y+1) and (5, y-1); the last
    // x of 6 is cut to right, and the loop stops at 8.
    QPainterPath path;
    const qreal step = height;
    path.moveTo(left, y);
    bool up = true;
    for (qreal x = left + step; x < right + step; x += step, up = !up)
        path.lineTo(qMin(x, right), up ? y - height / 2 : y + height / 2);
    painter.drawPath(path);
}

} // namespace

SpellingUnderlines::SpellingUnderlines(QTextEdit* view, NVKGlobal::SpellingService* spelling)
    : QObject(view)
    , editor(view)
    , service(spelling)
{
    // Leaving the word being typed shows its mark.
    connect(editor, &QTextEdit::cursorPositionChanged, this, [this] {
        // Negative means no word is being typed.
        if (typedAt < 0)
            return;
        const QTextCursor cursor = editor->textCursor();
        const QTextBlock block = editor->document()->findBlock(typedAt);
        // With typedAt at 10, a cursor at 9 or 11 still counts as inside the word. At 12, or in
        // another block, typedAt is cleared and the repaint shows the word's mark.
        if (cursor.block() != block || qAbs(cursor.position() - typedAt) > 1) {
            typedAt = -1;
            editor->viewport()->update();
        }
    });
}

SpellingUnderlines::~SpellingUnderlines() = default;

void SpellingUnderlines::setLanguage(const QString& language)
{
    // An unchanged code costs no repaint.
    if (language == code)
        return;
    code = language;
    // Without marks yet, currentMarks passes the code on when it makes them.
    if (marks)
        marks->setLanguage(code);
    editor->viewport()->update();
}

SpellingMarks* SpellingUnderlines::currentMarks()
{
    // An empty code turns checking off, as does a service that has been destroyed.
    if (code.isEmpty() || !service)
        return nullptr;
    QTextDocument* document = editor->document();
    // marked is a QPointer, so a destroyed document reads as null and makes new marks too.
    if (!marks || marked != document) {
        marks = std::make_unique<SpellingMarks>(document, service);
        marked = document;
        connect(marks.get(), &SpellingMarks::changed, editor->viewport(), qOverload<>(&QWidget::update));
        connect(document, &QTextDocument::contentsChange, this, &SpellingUnderlines::edited);
        marks->setLanguage(code);
    }
    return marks.get();
}

// A paste, or a replaced selection, changes more than one character and leaves typedAt as it was;
// edits made while the view has no focus leave it too.
void SpellingUnderlines::edited(int position, int removed, int added)
{
    // Typing one letter, or deleting one: the word there is being written.
    if (removed + added == 1 && editor->hasFocus())
        typedAt = position;
}

void SpellingUnderlines::paint(const QRegion& region)
{
    SpellingMarks* spelling = currentMarks();
    if (!spelling)
        return;
    QTextDocument* document = editor->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const QRect view = editor->viewport()->rect();
    // Block and line positions are in document coordinates, so the painter is shifted back by the
    // scroll offsets.
    const QPoint scrolled(editor->horizontalScrollBar()->value(), editor->verticalScrollBar()->value());
    const QTextBlock first = editor->cursorForPosition(view.topLeft()).block();
    const QTextBlock last = editor->cursorForPosition(view.bottomRight()).block();
    const QTextCursor cursor = editor->textCursor();

    QPainter painter(editor->viewport());
    painter.setClipRegion(region);
    painter.translate(-scrolled);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0xE0, 0x1B, 0x24));
    pen.setWidthF(1.2);
    painter.setPen(pen);
    // The walk ends at the last visible block, or at the document's end if that comes first.
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const QList<WordSpan> words = spelling->misspelt(block);
        QTextLayout* lines = block.layout();
        if (!words.isEmpty() && lines && lines->lineCount() > 0) {
            // As Qt's own cursor code does: the block's place, then its lines' own positions. The
            // layout's position is already in the first (Qt's layout keeps a cell's block there).
            const QPointF origin = layout->blockBoundingRect(block).topLeft();
            for (const WordSpan& word : words) {
                const int start = block.position() + word.start;
                // The word is skipped only while both the last edit and the cursor lie within its
                // bounds, ends included.
                if (typedAt >= start && typedAt <= start + word.length && cursor.position() >= start &&
                    cursor.position() <= start + word.length)
                    continue; // still being typed
                for (int i = 0; i < lines->lineCount(); ++i) {
                    const QTextLine line = lines->lineAt(i);
                    // A word wrapped across lines gets one zigzag per line it reaches; from and to
                    // are offsets in the block, as the line's are.
                    const int from = qMax(word.start, line.textStart());
                    const int to = qMin(word.end(), line.textStart() + line.textLength());
                    if (from >= to)
                        continue;
                    const qreal left = origin.x() + line.cursorToX(from);
                    const qreal right = origin.x() + line.cursorToX(to);
                    const qreal baseline = origin.y() + line.y() + line.ascent();
                    // The wave's height is 60% of the descent, kept between 2 and 4 pixels: a
                    // descent of 5 gives 3.
                    const qreal height = qBound(2.0, line.descent() * 0.6, 4.0);
                    // In right-to-left text cursorToX(from) can lie right of cursorToX(to).
                    drawWavyLine(painter, qMin(left, right), qMax(left, right), baseline + height, height);
                }
            }
        }
        if (block == last)
            break;
    }
}

bool SpellingUnderlines::addEntries(QMenu* menu, const QPoint& position)
{
    SpellingMarks* spelling = currentMarks();
    const std::shared_ptr<NVKGlobal::SpellChecker> checker = service ? service->checker(code) : nullptr;
    if (!spelling || !checker)
        return false;
    const QTextCursor at = editor->cursorForPosition(position);
    const QTextBlock block = at.block();
    const int offset = at.position() - block.position();
    const QList<WordSpan> misspelt = spelling->misspelt(block);
    // The end is inclusive, so a click just after a word's last letter still finds it.
    const auto under = std::find_if(misspelt.cbegin(), misspelt.cend(), [offset](const WordSpan& word) {
        return offset >= word.start && offset <= word.end();
    });
    if (under == misspelt.cend())
        return false;
    const QString word = block.text().mid(under->start, under->length);
    // Null when the menu is empty, and insertAction with null appends, so the entries still come
    // first.
    QAction* before = menu->actions().value(0);
    const auto insert = [&](QAction* action) { menu->insertAction(before, action); };
    const QStringList suggestions = checker->suggestions(word);
    if (suggestions.isEmpty()) {
        auto* none = new QAction(tr("No suggestions"), menu);
        none->setEnabled(false);
        insert(none);
    }
    const int wordPosition = block.position() + under->start;
    const int wordLength = under->length;
    // The guard turns a click into nothing once the document is gone or the view shows another
    // one.
    QPointer<QTextDocument> document = editor->document();
    for (const QString& suggestion : suggestions) {
        auto* replace = new QAction(suggestion, menu);
        replace->setObjectName(QStringLiteral("spellingSuggestion"));
        connect(replace, &QAction::triggered, editor, [this, document, wordPosition, wordLength, word, suggestion] {
            if (document != editor->document() || editor->isReadOnly())
                return;
            QTextCursor cursor(document);
            cursor.setPosition(wordPosition);
            cursor.setPosition(wordPosition + wordLength, QTextCursor::KeepAnchor);
            // Only the text the menu was opened on is replaced.
            if (cursor.selectedText() != word)
                return; // the text changed while the menu was open
            // One undo step, in the word's own format.
            cursor.beginEditBlock();
            cursor.insertText(suggestion);
            cursor.endEditBlock();
            editor->setTextCursor(cursor);
        });
        insert(replace);
    }
    menu->insertSeparator(before);
    auto* add = new QAction(tr("&Add to dictionary"), menu);
    add->setObjectName(QStringLiteral("spellingAddWord"));
    connect(add, &QAction::triggered, this, [this, word] {
        if (service)
            service->addToPersonalList(word);
    });
    insert(add);
    auto* ignore = new QAction(tr("&Ignore"), menu);
    ignore->setObjectName(QStringLiteral("spellingIgnoreWord"));
    connect(ignore, &QAction::triggered, this, [this, word] {
        if (SpellingMarks* current = currentMarks())
            current->ignore(word);
    });
    insert(ignore);
    // A separator follows the entries only when the menu had actions of its own below them.
    if (before)
        menu->insertSeparator(before);
    return true;
}

QStringList SpellingUnderlines::markedWordsInView()
{
    QStringList words;
    SpellingMarks* spelling = currentMarks();
    if (!spelling)
        return words;
    const QRect view = editor->viewport()->rect();
    // Unlike paint, the word being typed is listed too.
    const QTextBlock last = editor->cursorForPosition(view.bottomRight()).block();
    for (QTextBlock block = editor->cursorForPosition(view.topLeft()).block(); block.isValid(); block = block.next()) {
        for (const WordSpan& word : spelling->misspelt(block))
            words.append(block.text().mid(word.start, word.length));
        if (block == last)
            break;
    }
    return words;
}
