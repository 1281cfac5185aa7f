#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace NVKGlobal {

// A Hunspell dictionary installed on the system: the pair NAME.aff and NAME.dic.
struct Dictionary {
    QString code;    // the file name without extension, e.g. "en_US"
    QString affPath; // affix rules
    QString dicPath; // word list
    // The language's own name, with its country when the code has one: "English (United States)".
    QString displayName() const;
};

// Where Debian installs Hunspell dictionaries.
QStringList systemDictionaryFolders();

// The dictionaries found in folders, one per distinct word list (Debian links fr_BE, fr_CA … to
// fr; only one of them is listed, the system locale's if it is among them), sorted by name.
QList<Dictionary> installedDictionaries(const QStringList& folders = systemDictionaryFolders());

// The code of the dictionary that best fits locale: the same language and country, else the same
// language, else English, else the first; empty when there is none.
QString preferredDictionary(const QList<Dictionary>& dictionaries, const QLocale& locale = QLocale::system());

} // namespace NVKGlobal
