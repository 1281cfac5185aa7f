#include "editor/linenumbermargin.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr int padding = 4; // pixels on each side of the numbers, at the normal size

int digitsOf(int count)
{
    int digits = 1;
    for (; count >= 10; count /= 10)
        ++digits;
    return std::max(digits, 2); // the first lines do not make the margin jump at line 10
}

} // namespace

LineNumberMargin::LineNumberMargin(QTextEdit* textEdit, std::function<void(int)> reserveWidth)
    : QWidget(textEdit)
    , editor(textEdit)
    , textViewport(textEdit->viewport())
    , reserve(std::move(reserveWidth))
{
    setObjectName(QStringLiteral("lineNumberMargin"));
    // Every paint fills its whole rectangle: nothing behind the margin is painted for it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    editor->installEventFilter(this);
    editor->viewport()->installEventFilter(this);
    connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    connect(editor, &QTextEdit::cursorPositionChanged, this, &LineNumberMargin::cursorMoved);
    updateWidth();
    placeBesideViewport();
    show();
}

void LineNumberMargin::setZoomPercent(int percent)
{
    if (percent == zoom)
        return;
    zoom = percent;
    digits = 0;
    updateWidth();
}

QFont LineNumberMargin::numberFont() const
{
    QFont font = editor->font();
    font.setPointSizeF(font.pointSizeF() * zoom / 100);
    return font;
}

void LineNumberMargin::updateWidth()
{
    const int needed = digitsOf(editor->document()->blockCount());
    if (needed == digits)
        return;
    digits = needed;
    const QFontMetrics metrics(numberFont());
    reserve(metrics.horizontalAdvance(QLatin1Char('9')) * digits + 2 * padding * zoom / 100);
    placeBesideViewport();
    update();
}

void LineNumberMargin::placeBesideViewport()
{
    const QRect viewport = editor->viewport()->geometry();
    const int left = editor->contentsRect().left();
    setGeometry(left, viewport.top(), viewport.left() - left, viewport.height());
}

void LineNumberMargin::cursorMoved()
{
    // Only a move to another paragraph changes which number stands out.
    const int block = editor->textCursor().blockNumber();
    if (block != currentBlock)
        update();
}

bool LineNumberMargin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == textViewport) {
        if (event->type() == QEvent::Paint) {
            // The text repainted a band (an edit, a new layout, the caret): the numbers beside it too.
            const QRect band = static_cast<QPaintEvent*>(event)->rect();
            update(0, band.top(), width(), band.height());
            if (digitsOf(editor->document()->blockCount()) != digits)
                QMetaObject::invokeMethod(this, &LineNumberMargin::updateWidth, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) {
            placeBesideViewport();
        }
    }
    return QWidget::eventFilter(watched, event);
}

int LineNumberMargin::numberAt(int y) const
{
    QTextBlock block = editor->cursorForPosition(QPoint(0, y)).block();
    for (; block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        const QRect line = editor->cursorRect(QTextCursor(block));
        if (line.top() > y)
            return 0;
        if (line.bottom() >= y)
            return block.blockNumber() + 1;
        return 0;
    }
    return 0;
}

void LineNumberMargin::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QPalette colours = editor->viewport()->palette();
    const QColor base = colours.color(QPalette::Base);
    const QColor text = colours.color(QPalette::Text);
    // A shade between the page and its text, as light or dark as the theme is.
    QColor background = base;
    background.setRgbF(base.redF() * 0.94 + text.redF() * 0.06, base.greenF() * 0.94 + text.greenF() * 0.06,
                       base.blueF() * 0.94 + text.blueF() * 0.06);
    painter.fillRect(event->rect(), background);
    QColor faded = text;
    faded.setAlphaF(0.55);

    QFont font = numberFont();
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(font);
    const int right = width() - padding * zoom / 100;
    currentBlock = editor->textCursor().blockNumber();

    // From the paragraph at the band's top, by the layout's positions: never the whole document.
    QTextBlock block = editor->cursorForPosition(QPoint(0, event->rect().top())).block();
    int number = block.blockNumber();
    for (; block.isValid(); block = block.next(), ++number) {
        if (!block.isVisible())
            continue;
        const QRect line = editor->cursorRect(QTextCursor(block));
        if (line.top() > event->rect().bottom())
            break;
        const bool current = number == currentBlock;
        painter.setFont(current ? bold : font);
        painter.setPen(current ? text : faded);
        const int baseline = line.bottom() + 1 - metrics.descent();
        const QString label = QString::number(number + 1);
        painter.drawText(right - QFontMetrics(painter.font()).horizontalAdvance(label), baseline, label);
    }
}
