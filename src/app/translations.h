#pragma once

class QTranslator;

namespace NVKGlobal {

// Qt's own translation ("qtbase_" + language) is looked up relative to the working directory.
bool loadQtTranslation(QTranslator& translator);
// The program's translation ("nvk_" + language) is looked up beside the executable only.
bool loadProgramTranslation(QTranslator& translator);

} // namespace NVKGlobal
