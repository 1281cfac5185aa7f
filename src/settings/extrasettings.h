#pragma once

#include <QList>
#include <QString>

// The settings that came after params.set, kept in "extra.set" beside the program: one
// "key=value" a line, so that params.set keeps its format. Keys this version does not know,
// comments and blank lines are written back as they were; a damaged file leaves the defaults.
class ExtraSettings {
public:
    ExtraSettings();

    QString path; // the settings file; never written into it

    // Reads the file. A missing file is no error. A file that is not text (too large, binary,
    // not UTF-8) is ignored whole and false is returned; lines that are not "key=value" are kept
    // for the rewrite but give no setting. Damage is written to the error log, never shown.
    bool load();
    // Writes every entry, replacing the file only once all was written; false on failure.
    bool save() const;

    bool contains(const QString& key) const;
    // The stored text, or the default when the key is absent.
    QString value(const QString& key, const QString& defaultValue = QString()) const;
    // "true"/"false" (or 1/0); anything else gives the default.
    bool flag(const QString& key, bool defaultValue) const;
    // An integer within [minimum, maximum]; anything else gives the default.
    int number(const QString& key, int defaultValue, int minimum, int maximum) const;

    // Keys are non-empty and hold neither "=" nor a line break; values may hold anything.
    void setValue(const QString& key, const QString& value);
    void setFlag(const QString& key, bool value);
    void setNumber(const QString& key, int value);

private:
    // One line of the file: an entry, or (empty key) a line kept verbatim.
    struct Line {
        QString key;
        QString value;
    };
    qsizetype find(const QString& key) const;

    QList<Line> lines;
};
