#pragma once

#include <QWidget>

#include <functional>

class QTextEdit;

// The line numbers at the left of an editor's text: one number a paragraph, beside its first
// visual line, the cursor's paragraph emphasised. It paints only the band of the text that was
// repainted, from the layout's own block positions, so that its cost does not grow with the
// document; it follows the editor's font, zoom and colours.
class LineNumberMargin : public QWidget {
    Q_OBJECT

public:
    // reserve makes room for the margin at the editor's left (its viewport margin).
    LineNumberMargin(QTextEdit* editor, std::function<void(int width)> reserve);

    // The zoom in percent that the editor's text is shown at.
    void setZoomPercent(int percent);

    // The paragraph number drawn at that height of the viewport, 1-based; 0 where none starts.
    int numberAt(int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFont numberFont() const;
    // Recomputes the width for the document's paragraph count and the zoom.
    void updateWidth();
    void placeBesideViewport();
    void cursorMoved();

    QTextEdit* editor;
    // Told apart by this pointer, not by asking the editor: events still come while the editor is
    // destroyed, when it is no longer a text edit to ask.
    QWidget* const textViewport;
    std::function<void(int)> reserve;
    int zoom = 100;
    int digits = 0;
    int currentBlock = -1;
};
