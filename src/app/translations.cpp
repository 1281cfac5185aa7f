#include "app/translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace NVKGlobal {

bool loadQtTranslation(QTranslator& translator)
{
    return translator.load(QLocale::system(), QStringLiteral("qtbase_"));
}

bool loadProgramTranslation(QTranslator& translator)
{
    return translator.load(QLocale(), QStringLiteral("nvk"), QStringLiteral("_"),
                           QCoreApplication::applicationDirPath());
}

} // namespace NVKGlobal
