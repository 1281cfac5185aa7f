#include "settings/lastsession.h"

#include "io/atomicwrite.h"
#include "io/paths.h"
#include "settings/settingsfile.h"

#include <QFile>

namespace {

const QString currentKey = QStringLiteral("current=");
const QString documentKey = QStringLiteral("document=");

// "cursor,horizontal,vertical,path": the path last, so that it may hold commas.
bool parseDocument(const QString& value, SessionDocument* document)
{
    const QStringList fields = value.split(QLatin1Char(','));
    if (fields.size() < 4)
        return false;
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = fields.at(i).toInt(&ok);
        if (!ok || numbers[i] < 0)
            return false;
    }
    const QString path = value.section(QLatin1Char(','), 3);
    // Only what the program itself writes: an absolute, clean path that can name a file.
    if (!NVKGlobal::isUsablePath(path) || !path.startsWith(QLatin1Char('/')) || NVKGlobal::absolutePath(path) != path)
        return false;
    *document = {path, numbers[0], numbers[1], numbers[2]};
    return true;
}

} // namespace

LastSession::LastSession()
    : path(NVKGlobal::settingsPath(QStringLiteral("/session.set")))
{
}

bool LastSession::load()
{
    documents.clear();
    current = -1;
    bool missing = false;
    const std::optional<QString> read = NVKGlobal::readSettingsText(path, &missing);
    if (!read)
        return missing;
    const QString& text = *read;
    int currentLine = -1;
    QList<int> kept; // for each document kept, its number among the document lines
    int documentLines = 0;
    QList<int> refused;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        SessionDocument document;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(documentKey)) {
            if (parseDocument(line.mid(documentKey.size()), &document)) {
                documents.append(document);
                kept.append(documentLines);
            } else {
                refused.append(int(i + 1));
            }
            ++documentLines;
        } else if (line.startsWith(currentKey)) {
            bool ok = false;
            currentLine = line.mid(currentKey.size()).toInt(&ok);
            if (!ok)
                currentLine = -1;
        } else {
            refused.append(int(i + 1));
        }
    }
    // The current tab is counted among the document lines as written, left-out ones included.
    current = int(kept.indexOf(currentLine));
    if (!refused.isEmpty()) {
        QStringList numbers;
        for (const int number : std::as_const(refused))
            numbers << QString::number(number);
        NVKGlobal::logSettingsDamage(path, QStringLiteral("lines left out: ") + numbers.join(QStringLiteral(", ")));
    }
    return true;
}

bool LastSession::save() const
{
    QString text = QStringLiteral("# The documents open when Norvek Editor last quit\n");
    text += currentKey + QString::number(current) + QLatin1Char('\n');
    for (const SessionDocument& document : documents)
        text += documentKey +
                QStringLiteral("%1,%2,%3,").arg(document.cursor).arg(document.horizontal).arg(document.vertical) +
                document.path + QLatin1Char('\n');
    NVKGlobal::makeSettingsFolder();
    // Made private before anything is in it: the writer keeps the rights of the file it replaces.
    if (!QFile::exists(path))
        NVKGlobal::createNewFile(path);
    NVKGlobal::makeFilePrivate(path);
    return NVKGlobal::writeSettingsFile(path, text.toUtf8()) && NVKGlobal::makeFilePrivate(path);
}

void LastSession::remove() const
{
    QFile::remove(path);
}
