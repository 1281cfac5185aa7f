#include "settings/params.h"

#include "base/constants.h"
#include "io/paths.h"
#include "settings/errorlog.h"
#include "settings/settingsfile.h"

#include <QColor>
#include <QColorDialog>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// The longest autosave delay the program offers: thirty minutes.
constexpr int maxAutosaveDelay = 30 * 60000;

// Reads one value with the stream's own number input; a value that is not a number reads as 0.
// A failed read leaves the stream in error and may have swallowed a line break or a sign, so the
// status is cleared and the stream rewound. The offending word is then dropped as the value it
// stood for, so that one bad value does not become a section name that eats the lines after it;
// a word starting with '#' is kept, as it is the next section's name (a section short of values).
template <typename T> T readRawValue(QTextStream& in)
{
    const qint64 start = in.pos();
    T value{};
    in >> value;
    if (in.status() == QTextStream::Ok)
        return value;
    in.resetStatus();
    in.seek(start);
    QString word;
    in >> word;
    if (word.startsWith(QLatin1Char('#')))
        in.seek(start);
    return T{};
}

QString peekWord(QTextStream& in)
{
    in.skipWhiteSpace();
    const qint64 start = in.pos();
    QString word;
    in >> word;
    in.seek(start);
    return word;
}

// A number in the file that does not fit its field (too large for the type, not finite, or
// outside the values the program gives it) reads as the field's default: the stream alone would
// wrap it round or, for a real, hand an infinity to an integer conversion.
template <typename T>
T readValue(QTextStream& in, T fallback, T low = std::numeric_limits<T>::lowest(),
            T high = std::numeric_limits<T>::max())
{
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    // The digits as written, read in decimal: when they fit in 64 bits, so does the stream's
    // reading of them (its octal reading of a leading 0 is smaller).
    static const QRegularExpression integer(QStringLiteral("^[+-]?(0[xX]([0-9a-fA-F]+)|[0-9]+)"));
    const QRegularExpressionMatch match = integer.match(peekWord(in));
    // A word that is not a number reads as 0, or as the default where 0 is out of range.
    if (!match.hasMatch()) {
        const T value = readRawValue<T>(in);
        return value < low || value > high ? fallback : value;
    }
    bool fits = false;
    const QString hexDigits = match.captured(2);
    if (hexDigits.isEmpty())
        match.captured().toLongLong(&fits, 10);
    else
        fits = hexDigits.size() <= 15;
    qlonglong value = 0;
    in >> value;
    if (!fits || value < qlonglong(low) || value > qlonglong(high))
        return fallback;
    return T(value);
}

bool readFlag(QTextStream& in, bool fallback)
{
    return readValue<int>(in, fallback ? 1 : 0) != 0;
}

float readReal(QTextStream& in, float fallback, float low, float high)
{
    static const QRegularExpression real(QStringLiteral(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)"));
    const QRegularExpressionMatch match = real.match(peekWord(in));
    bool fits = false;
    if (match.hasMatch())
        match.captured().toDouble(&fits);
    const float value = readRawValue<float>(in);
    if (match.hasMatch() && (!fits || !std::isfinite(value) || value < low || value > high))
        return fallback;
    return value;
}

QString readWord(QTextStream& in)
{
    QString word;
    in >> word;
    return word;
}

// Moves the entries from position at on one place up, dropping the last, and shows the new one.
void insertToolbarEntry(bool (&actions)[Params::toolbarItemCount], int at)
{
    std::copy_backward(actions + at, actions + Params::toolbarItemCount - 1, actions + Params::toolbarItemCount);
    actions[at] = true;
}

// Error-log entries are named after the second they happen in, so a later entry of the same
// second replaces the earlier one. Only that last one is written: a garbage file full of unknown
// sections costs one file write per second instead of one per section.
class UnknownSectionLog {
public:
    ~UnknownSectionLog() { write(); }

    void report(const QString& message)
    {
        const QString name = QDateTime::currentDateTime().toString(Qt::ISODate);
        if (name != pendingName)
            write();
        pendingName = name;
        pendingMessage = message;
    }

private:
    void write()
    {
        if (!pendingName.isEmpty())
            NVKGlobal::logError(pendingMessage, pendingName);
        pendingName.clear();
    }

    QString pendingName;
    QString pendingMessage;
};

} // namespace

Params::Params()
    : path(NVKGlobal::settingsPath(QStringLiteral("/params.set")))
{
    std::fill(std::begin(toolbarActions), std::end(toolbarActions), true);
}

bool Params::load()
{
    QByteArray bytes;
    switch (NVKGlobal::readSettingsFile(path, &bytes)) {
    case NVKGlobal::SmallFileRead::Read:
        break;
    case NVKGlobal::SmallFileRead::NotRegular:
    case NVKGlobal::SmallFileRead::TooLarge:
        return true; // no settings file: the defaults stay, and the log says why
    case NVKGlobal::SmallFileRead::Missing:
    case NVKGlobal::SmallFileRead::Failed:
        return false;
    }
    // Parsed from memory: rewinding after a failed number is cheap on a string.
    read(QTextStream(&bytes).readAll());
    return true;
}

void Params::read(QString text)
{
    enum category {
        defaultFontCat,
        sizeCat,
        optionsCat,
        autosaveCat,
        toolbarCat,
        windowMaximizedCat,
        searchCat,
        colorsCat,
        themeCat
    };
    static const QHash<QString, category> categories = {
        {QStringLiteral("#defaultFont"), defaultFontCat},
        {QStringLiteral("#size"), sizeCat},
        {QStringLiteral("#options"), optionsCat},
        {QStringLiteral("#autosave"), autosaveCat},
        {QStringLiteral("#toolbar"), toolbarCat},
        {QStringLiteral("#windowMaximized"), windowMaximizedCat},
        {QStringLiteral("#search"), searchCat},
        {QStringLiteral("#colors"), colorsCat},
        {QStringLiteral("#theme"), themeCat},
    };

    QTextStream in(&text, QIODevice::ReadOnly);
    // Out-of-range numbers read as these.
    const Params defaults;

    readWord(in);
    readRawValue<uint>(in);
    // A version the program could not have written is taken for this program's own.
    const float version = readReal(in, float(NVK_VERSION_NUMBER), 0.0f, 1000.0f);
    const int majorVersion = int(version);

    UnknownSectionLog unknownSections;
    // Trailing white space (a final line break added by hand) is not a section.
    in.skipWhiteSpace();
    while (!in.atEnd()) {
        const QString name = readWord(in);
        const uint count = readRawValue<uint>(in);

        const auto found = categories.constFind(name);
        if (found == categories.constEnd()) {
            in.readLine();
            QString lines;
            // The count comes from the file: never read past its end, whatever it claims.
            for (uint i = 0; i < count && !in.atEnd(); ++i)
                lines += in.readLine();
            unknownSections.report(QStringLiteral("params.set unknown param : ") + name + QStringLiteral(" (") +
                                   QString::number(count) + QStringLiteral(" lines)") + lines);
            in.skipWhiteSpace();
            continue;
        }

        switch (found.value()) {
        case defaultFontCat:
            in.readLine();
            defaultFont = in.readLine();
            break;
        case sizeCat: {
            const int width = readValue<int>(in, defaults.windowSize.width());
            const int height = readValue<int>(in, defaults.windowSize.height());
            windowSize = QSize(width, height);
            break;
        }
        case windowMaximizedCat:
            windowMaximized = readValue<int>(in, defaults.windowMaximized, 0, 2);
            break;
        case optionsCat:
            switchToNewTab = readFlag(in, defaults.switchToNewTab);
            switchToOpenedTab = readFlag(in, defaults.switchToOpenedTab);
            warnOnTabClose = readFlag(in, defaults.warnOnTabClose);
            warnOnWindowClose = readFlag(in, defaults.warnOnWindowClose);
            tabCloseButtons = readFlag(in, defaults.tabCloseButtons);
            switchToAlreadyOpen = readFlag(in, defaults.switchToAlreadyOpen);
            autosaveGlobal = readFlag(in, defaults.autosaveGlobal);
            fullRecentPaths = readFlag(in, defaults.fullRecentPaths);
            if (count > 8)
                tabStopDistance = readValue<int>(in, defaults.tabStopDistance, 1, 500);
            if (count > 9) {
                askFileListOpening = readFlag(in, defaults.askFileListOpening);
                richTextByDefault = readFlag(in, defaults.richTextByDefault);
            }
            break;
        case autosaveCat:
            autosaveDelay = readValue<int>(in, defaults.autosaveDelay, 0, maxAutosaveDelay);
            break;
        case toolbarCat: {
            const int area = readValue<int>(in, defaults.toolbarArea);
            toolbarArea = (area == 1 || area == 2 || area == 4 || area == 8) ? area : 0;
            // The count includes the area; a count of 0 wraps round and reads every entry.
            const uint flags = std::min<uint>(count - 1u, toolbarItemCount);
            for (uint i = 0; i < flags; ++i)
                toolbarActions[i] = readFlag(in, defaults.toolbarActions[i]);
            if (majorVersion == 7)
                insertToolbarEntry(toolbarActions, 9);
            if (double(version) < 9.6)
                insertToolbarEntry(toolbarActions, 16);
            break;
        }
        case searchCat:
            searchMinLength = readValue<int>(in, defaults.searchMinLength, 1, 9);
            break;
        case colorsCat: {
            in.readLine();
            const uint customCount = uint(QColorDialog::customCount());
            for (uint i = 0; i < count && !in.atEnd(); ++i) {
                const QString line = in.readLine();
                if (i < customCount)
                    QColorDialog::setCustomColor(int(i), QColor::fromString(line));
            }
            break;
        }
        case themeCat:
            darkTheme = readFlag(in, defaults.darkTheme);
            break;
        }
        in.skipWhiteSpace();
    }
}

bool Params::save() const
{
    qDebug() << path;

    QByteArray bytes;
    QTextStream out(&bytes, QIODevice::WriteOnly);
    out << "#version 1\n" << NVK_VERSION_NUMBER;
    out << "\n#defaultFont 1\n" << defaultFont;
    out << "\n#size 2\n" << windowSize.width() << '\n' << windowSize.height();
    out << "\n#windowMaximized 1\n" << windowMaximized;
    out << "\n#options 11";
    for (int value : {int(switchToNewTab), int(switchToOpenedTab), int(warnOnTabClose), int(warnOnWindowClose),
                      int(tabCloseButtons), int(switchToAlreadyOpen), int(autosaveGlobal), int(fullRecentPaths),
                      tabStopDistance, int(askFileListOpening), int(richTextByDefault)})
        out << '\n' << value;
    out << "\n#autosave 1\n" << autosaveDelay;
    out << "\n#search 1\n" << searchMinLength;
    out << "\n#colors " << QColorDialog::customCount();
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        out << '\n' << QColorDialog::customColor(i).name();
    out << "\n#toolbar " << toolbarItemCount + 1 << '\n' << toolbarArea;
    for (bool shown : toolbarActions)
        out << '\n' << int(shown);
    out << "\n#theme 1\n" << int(darkTheme);
    out.flush();
    NVKGlobal::makeSettingsFolder();
    return NVKGlobal::writeSettingsFile(path, bytes);
}

namespace NVKGlobal {

bool settingsFolderUsable(QWidget* parent)
{
    static bool told = false;
    if (makeSettingsFolder())
        return true;
    if (!told) {
        told = true;
        QMessageBox::warning(parent, QObject::tr("Settings not kept"),
                             QObject::tr("The folder %1 cannot be written: the settings and the recent files list will "
                                         "not be kept after the editor closes.")
                                 .arg(QDir::toNativeSeparators(ownFolders().settings)));
    }
    return false;
}

} // namespace NVKGlobal

QTextStream& operator>>(QTextStream& stream, bool& value)
{
    int number = 0;
    stream >> number;
    value = number != 0;
    return stream;
}
