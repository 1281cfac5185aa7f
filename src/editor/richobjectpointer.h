#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class Editor;
class QMenu;

// What the pointer does on the links and pictures of a rich document: the address of a link
// shows as a tool tip; with Ctrl held the pointer becomes a hand over a link and a click opens it
// (web and mail addresses only; any other is refused with a message in the document's bar); a
// double-click on a picture, or its entry in the text's menu, asks for its properties.
class RichObjectPointer : public QObject {
    Q_OBJECT

public:
    RichObjectPointer(Editor* editor, std::function<void()> editImage);

    // The address of the link at a point of the viewport; empty where there is none.
    QString linkAt(QPoint inViewport) const;
    // Selects the picture at a point of the viewport; false where there is none.
    bool selectImageAt(QPoint inViewport);
    // Opens address with the desktop's handler when it is a web or mail address; refuses it with
    // a message otherwise. True when it was handed over.
    bool follow(const QString& address);
    // The picture entry of the text's menu, when the pointer (inViewport) is on a picture.
    void addEntries(QMenu* menu, QPoint inViewport);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHand(bool ctrlHeld, QPoint inViewport);
    int imagePositionAt(QPoint inViewport) const;

    Editor* editor;
    std::function<void()> editImage;
    bool handShown = false;
};
