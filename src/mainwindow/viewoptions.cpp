#include "mainwindow/mainwindow.h"

#include "editor/editor.h"

#include <QAction>
#include <QMenu>

namespace {
// One setting for every document, as the view options of other editors are: off at a first start,
// so that the window looks as it always did until the user asks.
const QString lineNumbersKey = QStringLiteral("showLineNumbers");
const QString wrapKey = QStringLiteral("wrapLongLines");
} // namespace

void NVKMainWin::addViewOptions(QMenu* menu)
{
    menu->addSeparator();
    actions.optShowLineNumbers = menu->addAction(tr("Show line numbers"));
    actions.optShowLineNumbers->setCheckable(true);
    actions.optShowLineNumbers->setChecked(extra.flag(lineNumbersKey, false));
    QObject::connect(actions.optShowLineNumbers, &QAction::toggled, this, [this](bool show) {
        extra.setFlag(lineNumbersKey, show);
        extra.save();
        for (Editor* editor : documents.editors())
            applyViewOptions(editor);
    });
    // On at first: lines wrap at the window's edge as they always did.
    actions.optWrapLines = menu->addAction(tr("Wrap long lines"));
    actions.optWrapLines->setCheckable(true);
    actions.optWrapLines->setChecked(extra.flag(wrapKey, true));
    QObject::connect(actions.optWrapLines, &QAction::toggled, this, [this](bool wrap) {
        extra.setFlag(wrapKey, wrap);
        extra.save();
        for (Editor* editor : documents.editors())
            applyViewOptions(editor);
    });
}

void NVKMainWin::applyViewOptions(Editor* editor)
{
    editor->setLineNumbersShown(actions.optShowLineNumbers->isChecked());
    // Without wrapping, a line runs on to its end and a horizontal scroll bar reaches it.
    editor->setLineWrapMode(actions.optWrapLines->isChecked() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}
