/*
 * Finds the Hunspell dictionaries in a list of folders, keeps one code for each distinct word
 * list, names each one for a menu and picks the one that best fits a locale. installedDictionaries
 * scans each folder for readable .dic files that have an .aff beside them. It folds codes whose
 * .dic resolves to the same canonical path into one entry, chosen by preference, then sorts the
 * result by displayName. preferredDictionary searches that sorted list in four passes.
 */
#include "spelling/dictionaries.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace NVKGlobal {

QString Dictionary::displayName() const
{
    // A code QLocale cannot parse gives the C locale, and the raw code is then the best name there
    // is.
    const QLocale locale(code);
    if (locale.language() == QLocale::C)
        return code;
    QString language = locale.nativeLanguageName();
    if (language.isEmpty())
        language = QLocale::languageToString(locale.language());
    // QLocale picks a default territory even for a bare language, so the code itself decides
    // whether one is shown: "fr" gives only the language.
    if (!code.contains(QLatin1Char('_')) && !code.contains(QLatin1Char('-')))
        return language;
    QString territory = locale.nativeTerritoryName();
    if (territory.isEmpty())
        territory = QLocale::territoryToString(locale.territory());
    return QStringLiteral("%1 (%2)").arg(language, territory);
}

QStringList systemDictionaryFolders()
{
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell/dicts")};
}

namespace {

// Among the codes naming the same word list, the one whose country is the language's own
// ("fr_FR" among "fr", "fr_BE", "fr_FR"), or the system's, reads best in a menu.
int preference(const QString& code, const QLocale& system)
{
    // Lower is better. With the system locale de_DE, "de_DE" scores 0, "fr_FR" 1, "fr_BE" 2 and
    // "fr" 3, so among codes linked to one word list the country-matching one wins.
    if (code == system.name())
        return 0;
    const QString language = code.section(QLatin1Char('_'), 0, 0);
    if (code == language + QLatin1Char('_') + language.toUpper())
        return 1;
    return code == language ? 3 : 2;
}

} // namespace

QList<Dictionary> installedDictionaries(const QStringList& folders)
{
    const QLocale system = QLocale::system();
    QHash<QString, Dictionary> byWordList; // canonical .dic path -> the code shown for it
    for (const QString& folder : folders) {
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.dic")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo& file : files) {
            // The .aff is looked for beside the .dic as listed, not beside the target of a link.
            const QString aff =
                file.absolutePath() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".aff");
            // canonicalFilePath resolves symbolic links, so fr_BE.dic linked to fr.dic yields the
            // same key; it is empty when the path cannot be resolved, as with a dangling link.
            const QString canonical = file.canonicalFilePath();
            // Both parts must be regular files: a dictionary is read whole by Hunspell.
            if (canonical.isEmpty() || !QFileInfo(aff).isFile() || !QFileInfo(canonical).isFile())
                continue;
            Dictionary found{file.completeBaseName(), aff, file.absoluteFilePath()};
            // A later entry for the same word list replaces the kept one only when it scores
            // strictly better; on a tie the first one found stays.
            auto known = byWordList.find(canonical);
            if (known == byWordList.end())
                byWordList.insert(canonical, found);
            else if (preference(found.code, system) < preference(known->code, system))
                *known = found;
        }
    }
    QList<Dictionary> dictionaries = byWordList.values();
    // Sorted by the shown name in the user's collation, so the menu order follows what the user
    // reads, not the file names.
    std::sort(dictionaries.begin(), dictionaries.end(), [](const Dictionary& a, const Dictionary& b) {
        return QString::localeAwareCompare(a.displayName(), b.displayName()) < 0;
    });
    return dictionaries;
}

QString preferredDictionary(const QList<Dictionary>& dictionaries, const QLocale& locale)
{
    if (dictionaries.isEmpty())
        return QString();
    // Only the language part takes part in the second pass: "pt_BR" matches "pt_PT", "pt" or
    // "pt-PT", because sameLanguage also cuts at '-'.
    const QString language = locale.name().section(QLatin1Char('_'), 0, 0);
    // Gives the code of the first dictionary in sorted order that matches, or an empty string when
    // none does.
    const auto withCode = [&](auto matches) {
        const auto found = std::find_if(dictionaries.cbegin(), dictionaries.cend(), matches);
        return found == dictionaries.cend() ? QString() : found->code;
    };
    const auto sameLanguage = [](const QString& code, const QString& wanted) {
        return code.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0) == wanted;
    };
    // The first pass with a result wins. For the locale de_AT with de_DE and en_GB installed, pass
    // one finds nothing and pass two gives "de_DE".
    for (const QString& choice :
         {withCode([&](const Dictionary& d) { return d.code == locale.name(); }),
          withCode([&](const Dictionary& d) { return sameLanguage(d.code, language); }),
          withCode([&](const Dictionary& d) { return d.code == QLatin1String("en_US"); }),
          withCode([&](const Dictionary& d) { return sameLanguage(d.code, QStringLiteral("en")); })}) {
        if (!choice.isEmpty())
            return choice;
    }
    // Reached only when no dictionary shares the locale's language and none is English.
    return dictionaries.first().code;
}

} // namespace NVKGlobal
