#pragma once

class QTranslator;

namespace NVKGlobal {

// Qt's own translation ("qtbase_" + language) is looked up relative to the working directory.
bool loadQtTranslation(QTranslator& translator);
// Qt's own translation as installed with Qt, so that the standard dialogs and buttons speak the
// user's language without a copy in the working directory. Installed first, it is searched last:
// a file in the working directory wins where both translate a text.
bool loadInstalledQtTranslation(QTranslator& translator);
// The program's translation ("nvk_" + language) is looked up beside the executable only.
bool loadProgramTranslation(QTranslator& translator);

} // namespace NVKGlobal
