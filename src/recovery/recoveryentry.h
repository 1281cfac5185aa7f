#pragma once

#include "document/documentformat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// What the recovery folder keeps of one unsaved document, and the bytes of its file.
//
// The file is a first line naming the format, a second line holding a JSON object of named fields
// (its "version" says which fields a writer knew; a reader takes the fields it knows and ignores the
// others, so later versions add fields without breaking older readers), then the content as
// UTF-16LE: every QString round-trips, including characters that stand for undecodable bytes.
// The header gives the content's length and SHA-1, so a cut or damaged file is recognised.
struct RecoveryEntry {
    static constexpr int formatVersion = 1;

    QString content; // the text with "\n" line ends, or HTML when rich
    bool rich = false;
    QString path;      // the document's file; empty for a "New document" (or a name no file can have)
    TextFormat format; // encoding and line ends used when the plain text is saved
    int order = 0;     // the tab's position, so that restored tabs keep their order
    QDateTime written;

    QByteArray toBytes() const;
    // The entry held by bytes, or nothing when they are not a whole entry (error says why).
    static std::optional<RecoveryEntry> fromBytes(const QByteArray& bytes, QString* error = nullptr);
    // The entry in the file at path. Only a regular file is read, and only once its header was
    // found to state the file's size exactly: a file larger than its header says (a huge one above
    // all) is refused without reading it.
    static std::optional<RecoveryEntry> readFile(const QString& path, QString* error = nullptr);
};
