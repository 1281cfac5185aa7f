#pragma once

#include <QString>
#include <QStringList>

namespace NVKGlobal {

// The words the user added to the dictionary: a text file, one word a line, kept with the other
// settings and private to the user. Whatever the file holds, reading it never fails: lines that
// cannot be words (too long, holding spaces or control characters) are left out, and only its
// first megabyte is read.
class PersonalWordList {
public:
    explicit PersonalWordList(const QString& filePath);

    static QString defaultPath();
    // The kind of text accepted as a word: one line, no spaces, at most 100 letters.
    static bool isWord(const QString& text);

    QStringList words() const { return known; }
    // Adds word and writes the file at once; false when it could not be written (the word is
    // still accepted for this session).
    bool add(const QString& word);

    // Read limit: a personal word list is far smaller.
    static constexpr qint64 largestFile = 1 << 20;

private:
    QString path;
    QStringList known;
};

} // namespace NVKGlobal
