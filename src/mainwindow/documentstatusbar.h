#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QStatusBar>

class Editor;
class QLabel;

// The window's status bar: where the cursor of the current document stands (line and column
// as the user sees characters, from 1), how much is selected, how its file stores text
// (encoding and line ends; a click there offers another) and whether it is plain or rich text.
// Follows one editor at a time.
class DocumentStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit DocumentStatusBar(QWidget* parent = nullptr);

    // Follows this editor from now on; null (no document open) empties the fields.
    void showEditor(Editor* editor);
    // Reads the editor's format again (after a save may have changed it).
    void refreshFormat();

    QLabel* position = nullptr;
    QLabel* selection = nullptr;
    QLabel* format = nullptr;
    QLabel* kind = nullptr;

    // The selection's length in characters: exact up to this size; beyond it, the count of
    // text positions, so that selecting all of a large document costs nothing.
    static constexpr int exactSelectionLimit = 1 << 20;

signals:
    // The encoding field was clicked, at globalPos: the window offers the choice of an encoding.
    void encodingMenuRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void schedulePositionUpdate();
    void updatePosition();

    QPointer<Editor> editor;
    QList<QMetaObject::Connection> wiring;
    bool positionUpdatePending = false;
};
