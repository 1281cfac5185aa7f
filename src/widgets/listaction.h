#pragma once

#include <QAction>
#include <QTextListFormat>

// A menu action for one list style; when triggered it emits its style.
class ListAction : public QAction {
    Q_OBJECT

public:
    ListAction(const QIcon& icon, const QString& text, QTextListFormat::Style style, QObject* parent);
    QTextListFormat::Style style() const { return listStyle; }

signals:
    void triggered(QTextListFormat::Style style);

private:
    QTextListFormat::Style listStyle;
};
