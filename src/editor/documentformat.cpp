// Placeholder: being written.
#include "editor/documentformat.h"
#include <QFile>
bool isRichText(const QString&) { return false; }
QString getFileName(const QString& p) { return p; }
QString getFileName(const QFile*) { return QString(); }
QString cleanupHTML(QString h) { return h; }
QString decodeDocument(const QByteArray&, TextFormat*) { return QString(); }
QByteArray encodeDocument(const QString&, TextFormat*) { return QByteArray(); }
bool writeDocumentFile(const QString&, const QByteArray&, QString*) { return false; }
