/*
 * Parses a Qt Linguist .ts file with a streaming XML reader. It keeps the current context name and
 * whether the latest message is plural. Each message element starts a new entry, and the source,
 * translation and numerusform elements that follow fill that entry.
 */
#include "translationfile.h"

#include <QFile>
#include <QXmlStreamReader>

QList<TranslationMessage> readTranslationFile(const QString& path, QString* language)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<TranslationMessage> messages;
    QString context;
    bool numerus = false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("TS")) {
            if (language)
                *language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            messages << TranslationMessage{context, {}, {}, false};
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QStringView type = xml.attributes().value(QLatin1String("type"));
            // Vanished or obsolete messages drop the entry just started and skip the rest of the
            // translation element.
            if (type == QLatin1String("vanished") || type == QLatin1String("obsolete")) {
                messages.removeLast();
                xml.skipCurrentElement();
                continue;
            }
            // Any type other than "unfinished", including none, marks the entry as finished.
            messages.last().unfinished = type == QLatin1String("unfinished");
            // Plural forms come as child elements, read one by one.
            if (!numerus)
                messages.last().translations << xml.readElementText();
        } else if (xml.name() == QLatin1String("numerusform")) {
            // Plural translations arrive one numerusform at a time and are appended in file order.
            messages.last().translations << xml.readElementText();
        }
    }
    return messages;
}
