#pragma once

#include <QObject>
#include <QPalette>
#include <QTimer>

class QRegion;
class QTextEdit;

// Readable colours for a document that Qt's own layout draws (one with tables or frames): the
// program's layout picks them itself while drawing, Qt's cannot, so the characters on a
// background without a colour of their own get it from the editor's extra selections, and the
// horizontal bars that Qt draws in the palette's Dark are drawn again over it when that colour does
// not stand out from the page. Only the blocks in view are looked at, again after each scroll,
// resize or edit. The document never changes.
class ReadableOverlay : public QObject {
    Q_OBJECT

public:
    explicit ReadableOverlay(QTextEdit* editor);

    // Looks at the blocks in view now instead of from the event loop.
    void refresh();
    // Draws the bars in region again in a readable colour, on the viewport, after the editor has
    // painted it; paints nothing (not even a painter is made) for the program's layout or a light page.
    void paintRules(const QRegion& region) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void schedule();
    QPalette paintPalette() const;

    QTextEdit* editor;
    QTimer pending; // gathers the scrolls and edits of one turn of the event loop
};
