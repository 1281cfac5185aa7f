/*
 * Keeps the extra settings file as an ordered list of lines. load() splits the text into entries
 * and verbatim lines, the getters and setters find entries by a linear scan, and save() joins the
 * lines back in the same order. Values pass through escaped() when written and unescaped() when
 * read, so a value holding line breaks or backslashes stays on one line of the file and still
 * reads back the same. Lines that give no setting keep their place, so a load followed by a save
 * changes only the entries' values.
 */
#include "settings/extrasettings.h"

#include "io/paths.h"
#include "settings/settingsfile.h"

namespace {

// Values may hold line breaks and backslashes; in the file they are escaped to stay on one line.
QString escaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    // Backslashes are doubled, so a value holding a backslash followed by "n" is written as "\\n"
    // and is never read back as a line break, which is written as "\n".
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

QString unescaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        // Reached only when a character follows the backslash; a backslash that ends the value is
        // copied as it is.
        const QChar next = value.at(++i);
        if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (next == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else // an unknown escape is kept as it was written
            out += QLatin1Char('\\') + next;
    }
    return out;
}

} // namespace

ExtraSettings::ExtraSettings()
    : path(NVKGlobal::settingsPath(QStringLiteral("/extra.set")))
{
}

bool ExtraSettings::load()
{
    // Cleared first, so a failed or missing read leaves no entries and every getter gives its
    // default.
    lines.clear();
    bool missing = false;
    const std::optional<QString> read = NVKGlobal::readSettingsText(path, &missing);
    // A missing file counts as success with no entries; any other failed read returns false.
    if (!read)
        return missing;
    const QString& text = *read;

    QStringList damaged;
    QStringList fileLines = text.split(QLatin1Char('\n'));
    // The last line break ends the last line rather than starting an empty one.
    if (fileLines.last().isEmpty())
        fileLines.removeLast();
    for (QString line : std::as_const(fileLines)) {
        // Lines ending in "\r\n" read like "\n" ones, though save() writes only "\n".
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        const bool comment = trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'));
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The key is the text before the first "=", trimmed; a line such as "=x" gives an empty
        // key and is kept as a damaged verbatim line.
        const QString key = comment || equals < 0 ? QString() : line.left(equals).trimmed();
        if (key.isEmpty()) {
            if (!comment)
                damaged << line;
            lines.append({QString(), line});
            continue;
        }
        const QString value = unescaped(line.mid(equals + 1).trimmed());
        // A key given twice: the last one counts, in the place of the first.
        const qsizetype existing = find(key);
        if (existing >= 0)
            lines[existing].value = value;
        else
            lines.append({key, value});
    }
    if (!damaged.isEmpty())
        NVKGlobal::logSettingsDamage(path, QStringLiteral("lines that are not key=value: ") +
                                               damaged.join(QStringLiteral(" | ")));
    return true;
}

bool ExtraSettings::save() const
{
    QString text;
    for (const Line& line : lines) {
        // Verbatim lines go back exactly as read, without escaping.
        if (line.key.isEmpty())
            text += line.value;
        else
            text += line.key + QLatin1Char('=') + escaped(line.value);
        text += QLatin1Char('\n');
    }
    NVKGlobal::makeSettingsFolder();
    return NVKGlobal::writeSettingsFile(path, text.toUtf8());
}

qsizetype ExtraSettings::find(const QString& key) const
{
    // Only non-empty keys match, so verbatim lines never answer as entries.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!lines.at(i).key.isEmpty() && lines.at(i).key == key)
            return i;
    return -1;
}

bool ExtraSettings::contains(const QString& key) const
{
    return find(key) >= 0;
}

QString ExtraSettings::value(const QString& key, const QString& defaultValue) const
{
    const qsizetype at = find(key);
    return at < 0 ? defaultValue : lines.at(at).value;
}

bool ExtraSettings::flag(const QString& key, bool defaultValue) const
{
    // Compared in lower case, so "TRUE" and "False" count too.
    const QString text = value(key).toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return defaultValue;
}

int ExtraSettings::number(const QString& key, int defaultValue, int minimum, int maximum) const
{
    bool ok = false;
    const int n = value(key).toInt(&ok);
    // A value that is not an integer or lies outside the range gives the default: "300" with
    // maximum 100 gives defaultValue, not 100.
    return ok && n >= minimum && n <= maximum ? n : defaultValue;
}

void ExtraSettings::setValue(const QString& key, const QString& value)
{
    Q_ASSERT(!key.isEmpty() && key == key.trimmed() && !key.contains(QLatin1Char('=')) &&
             !key.contains(QLatin1Char('\n')) && !key.startsWith(QLatin1Char('#')));
    // An existing key changes in place; a new one goes at the end of the file.
    const qsizetype at = find(key);
    if (at >= 0)
        lines[at].value = value;
    else
        lines.append({key, value});
}

void ExtraSettings::setFlag(const QString& key, bool value)
{
    setValue(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void ExtraSettings::setNumber(const QString& key, int value)
{
    setValue(key, QString::number(value));
}
