#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One message of a Qt Linguist .ts file.
struct TranslationMessage {
    QString context;
    QString source;
    QStringList translations; // one per plural form
    bool unfinished = false;
};

// The messages of a .ts file, without the ones gone from the sources (vanished, obsolete);
// language receives the file's language. Empty when the file cannot be read.
QList<TranslationMessage> readTranslationFile(const QString& path, QString* language = nullptr);
