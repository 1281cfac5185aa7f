/*
 * Loads the user's added words from a file and writes the whole list back after each addition. The
 * constructor keeps only distinct lines that pass isWord, read from at most largestFile bytes.
 * add() appends the word, rewrites the file in full and makes it private the first time it is
 * created.
 */
#include "spelling/personalwordlist.h"

#include "io/paths.h"
#include "io/regularfile.h"
#include "settings/settingsfile.h"
#include "spelling/wordfinder.h"

#include <QFile>

namespace NVKGlobal {

PersonalWordList::PersonalWordList(const QString& filePath)
    : path(filePath)
{
    QFile file;
    // A missing or non-regular file leaves the list empty, with no error.
    if (openRegularFile(path, &file) != FileOpening::Opened)
        return;
    const QString text = QString::fromUtf8(file.read(largestFile));
    // Line order is kept and duplicates are dropped, so the file is rewritten in first-seen order.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString word = line.trimmed();
        if (isWord(word) && !known.contains(word))
            known.append(word);
    }
}

QString PersonalWordList::defaultPath()
{
    return settingsPath(QStringLiteral("/words.txt"));
}

bool PersonalWordList::isWord(const QString& text)
{
    if (text.isEmpty() || text.size() > longestCheckedWord)
        return false;
    // Spaces, control and format characters, and the replacement character (the mark of bytes that
    // were not UTF-8) each rule a line out.
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

bool PersonalWordList::add(const QString& word)
{
    if (!isWord(word))
        return false;
    if (!known.contains(word))
        known.append(word);
    // The words say what the user writes about: as private as the rest of their settings.
    const bool existed = QFile::exists(path);
    // The file is rewritten whole, one word a line with a final newline.
    const bool written = writeSettingsFile(path, known.join(QLatin1Char('\n')).toUtf8() + '\n');
    // Only a file this call created is made private, so permissions the user set on an existing
    // file stay.
    if (written && !existed)
        makeFilePrivate(path);
    return written;
}

} // namespace NVKGlobal
