/*
 * Builds the reopen-with-encoding and save-with-encoding submenus, once for the File menu and
 * again inside a pop-up opened from the status bar. Each submenu is filled only as it is about to
 * show, for whatever editor currentEditor returns then. Reopen entries ask the document to read
 * its file again in the chosen encoding; save entries, in exclusive groups, ask it to save with
 * another encoding or other line ends. Rich documents, and untitled ones in the reopen menu, get
 * one disabled entry instead.
 */
#include "mainwindow/encodingmenus.h"

#include "document/document.h"
#include "document/textencodings.h"
#include "editor/editor.h"
#include "widgets/windowactions.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>

#include <optional>

namespace {

// Empties a menu filled as it opened, with the groups its entries were in.
void clear(QMenu* menu)
{
    menu->clear();
    // The groups are children of the menu, not of its actions, so clear() leaves them; without
    // this each opening would leave two more behind.
    qDeleteAll(menu->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
}

} // namespace

EncodingMenus::EncodingMenus(QWidget* parentWindow, std::function<Editor*()> current)
    : window(parentWindow)
    , currentEditor(std::move(current))
{
}

void EncodingMenus::addEntries(QMenu* fileMenu, WindowActions& actions)
{
    fileMenu->addSeparator();
    actions.reopenEncodingMenuAction = fileMenu->addMenu(makeReopenMenu(fileMenu));
    actions.saveEncodingMenuAction = fileMenu->addMenu(makeSaveMenu(fileMenu));
}

void EncodingMenus::popUp(const QPoint& globalPos)
{
    // Built on the first click and then reused; its submenus fill themselves again at each
    // opening.
    if (!popUpMenu) {
        popUpMenu = new QMenu(window);
        popUpMenu->setObjectName(QStringLiteral("encodingPopUpMenu"));
        // The same menus as the File menu's, named apart so that each is found for itself.
        QMenu* reopen = makeReopenMenu(popUpMenu);
        reopen->setObjectName(QStringLiteral("popUpReopenEncodingMenu"));
        popUpMenu->addMenu(reopen);
        QMenu* save = makeSaveMenu(popUpMenu);
        save->setObjectName(QStringLiteral("popUpSaveEncodingMenu"));
        popUpMenu->addMenu(save);
    }
    popUpMenu->popup(globalPos);
}

QMenu* EncodingMenus::makeReopenMenu(QWidget* parent)
{
    auto* menu = new QMenu(tr("Reopen with &encoding"), parent);
    menu->setObjectName(QStringLiteral("reopenEncodingMenu"));
    // Filled as it opens: what it offers depends on the current document.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillReopenMenu(menu); });
    return menu;
}

QMenu* EncodingMenus::makeSaveMenu(QWidget* parent)
{
    auto* menu = new QMenu(tr("Save &with encoding"), parent);
    menu->setObjectName(QStringLiteral("saveEncodingMenu"));
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillSaveMenu(menu); });
    return menu;
}

bool EncodingMenus::explainRichText(QMenu* menu, Editor* editor)
{
    // The notice also applies when the file's name marks it as rich text, even if the editor does
    // not yet save it as rich.
    if (!editor->savedAsRichText() && !(editor->file && isRichText(editor->file->fileName())))
        return false;
    menu->addAction(tr("Rich text is always stored as UTF-8"))->setEnabled(false);
    return true;
}

void EncodingMenus::fillReopenMenu(QMenu* menu)
{
    clear(menu);
    Editor* editor = currentEditor();
    // With no editor the menu stays empty.
    if (!editor || explainRichText(menu, editor))
        return;
    // Only reopening needs a file to read again; saving has no such check.
    if (!editor->file) {
        menu->addAction(tr("This document has no file yet"))->setEnabled(false);
        return;
    }
    for (const TextFormat::Encoding encoding : choosableEncodings()) {
        QAction* action = menu->addAction(encodingName(encoding));
        action->setObjectName(QStringLiteral("reopenAs%1").arg(int(encoding)));
        // With the editor as context, the entry stops working once that editor is destroyed; the
        // encoding is captured when the menu is filled.
        connect(action, &QAction::triggered, editor,
                [editor, encoding] { editor->documentModel()->reopenWithEncoding(encoding); });
    }
}

void EncodingMenus::fillSaveMenu(QMenu* menu)
{
    clear(menu);
    Editor* editor = currentEditor();
    if (!editor || explainRichText(menu, editor))
        return;
    Document* document = editor->documentModel();
    const TextFormat current = document->textFormat;
    auto* encodings = new QActionGroup(menu);
    for (const TextFormat::Encoding encoding : choosableEncodings()) {
        QAction* action = menu->addAction(encodingName(encoding));
        action->setObjectName(QStringLiteral("saveAs%1").arg(int(encoding)));
        action->setCheckable(true);
        // Only the document's current encoding starts checked; the exclusive group keeps at most
        // one checked.
        action->setChecked(encoding == current.encoding);
        action->setActionGroup(encodings);
        connect(action, &QAction::triggered, document,
                [document, encoding] { document->saveWithFormat(encoding, std::nullopt); });
    }
    menu->addSeparator();
    auto* lineEnds = new QActionGroup(menu);
    const struct {
        TextFormat::LineEnd end;
        QString text;
    } ends[] = {
        {TextFormat::LineEnd::LF, tr("Line ends LF (Linux, macOS)")},
        {TextFormat::LineEnd::CRLF, tr("Line ends CRLF (Windows)")},
        {TextFormat::LineEnd::CR, tr("Line ends CR (classic Mac OS)")},
    };
    for (const auto& end : ends) {
        QAction* action = menu->addAction(end.text);
        action->setObjectName(QStringLiteral("saveWithLineEnds") + lineEndName(end.end));
        action->setCheckable(true);
        // Mixed line ends check none: each entry makes them all alike.
        action->setChecked(!current.lineEnds && end.end == current.lineEnd);
        action->setActionGroup(lineEnds);
        // Line-end entries read the document's encoding when clicked, so they change only the line
        // ends; encoding entries pass nullopt and leave the line ends alone.
        connect(action, &QAction::triggered, document,
                [document, lineEnd = end.end] { document->saveWithFormat(document->textFormat.encoding, lineEnd); });
    }
}
