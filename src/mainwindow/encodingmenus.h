#pragma once

#include <QObject>

#include <functional>

class Editor;
class QMenu;
class QPoint;
class QWidget;
struct WindowActions;

// The choice of an encoding for the current plain-text document: "Reopen with encoding" and "Save
// with encoding" (which also sets the line ends) at the end of the File menu, and both again in the
// menu that the status bar's encoding field opens. Rich text is always stored as UTF-8: there the
// entries are disabled and say why.
class EncodingMenus : public QObject {
    Q_OBJECT

public:
    // parentWindow parents the menu opened from the status bar; current gives the current editor.
    EncodingMenus(QWidget* parentWindow, std::function<Editor*()> current);

    // Makes the two submenus (reopenEncodingMenuAction, saveEncodingMenuAction) and adds them
    // after a separator.
    void addEntries(QMenu* fileMenu, WindowActions& actions);
    // Opens the menu of both submenus at globalPos.
    void popUp(const QPoint& globalPos);

private:
    QMenu* makeReopenMenu(QWidget* parent);
    QMenu* makeSaveMenu(QWidget* parent);
    void fillReopenMenu(QMenu* menu);
    void fillSaveMenu(QMenu* menu);
    // In a rich document: a disabled entry saying why none applies; true when it was added.
    bool explainRichText(QMenu* menu, Editor* editor);

    QWidget* window;
    std::function<Editor*()> currentEditor;
    QMenu* popUpMenu = nullptr;
};
