#pragma once

#include <QList>
#include <QString>

#include <functional>

// Something a document tells its user without stopping them: the view shows it above the text,
// with a button for each action.
struct Notice {
    enum class Kind { Information, Warning, Error };
    struct Action {
        QString text;
        QString objectName; // the button's, for tests and for replacing one notice's buttons
        std::function<void()> run;
    };

    QString text;
    Kind kind = Kind::Information;
    QList<Action> actions;
};
