/*
 * Loads the three translations main installs: Qt's from the working directory, Qt's from Qt's own
 * translations path, and the program's from beside the executable. Each returns
 * QTranslator::load's success.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace NVKGlobal {

bool loadQtTranslation(QTranslator& translator)
{
    // No directory is given, so the file is looked up relative to the current working directory.
    return translator.load(QLocale::system(), QStringLiteral("qtbase_"));
}

bool loadInstalledQtTranslation(QTranslator& translator)
{
    return translator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool loadProgramTranslation(QTranslator& translator)
{
    return translator.load(QLocale(), QStringLiteral("nvk"), QStringLiteral("_"),
                           QCoreApplication::applicationDirPath());
}

} // namespace NVKGlobal
