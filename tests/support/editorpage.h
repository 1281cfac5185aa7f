#pragma once

#include "editor/editor.h"
#include "widgets/messagebar.h"

#include <QFont>
#include <QVBoxLayout>
#include <QWidget>

// A tab page as the main window builds it: a plain widget whose vertical layout holds the editor,
// shown, which the editor's message bar attaches to.
struct EditorPage {
    QWidget widget;
    Editor* editor;
    explicit EditorPage(const QFont& font = QFont())
        : editor(new Editor(&widget, font, 40))
    {
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(editor);
        widget.resize(600, 400);
        widget.show();
    }

    QVBoxLayout* layout() const { return static_cast<QVBoxLayout*>(widget.layout()); }
    // The bar shown above the text, or null.
    MessageBar* shownBar() const
    {
        auto* bar = widget.findChild<MessageBar*>(QStringLiteral("messageBar"));
        return bar && bar->isVisible() ? bar : nullptr;
    }
};
