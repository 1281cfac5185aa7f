#include "io/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

QString getFileName(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString getFileName(const QFile* file)
{
    if (!file)
        return QCoreApplication::translate("QObject", "New document");
    return getFileName(file->fileName());
}

namespace {

const QString ownFolderName = QStringLiteral("/norvek-editor");
const QString recoveryName = QStringLiteral("/recovery");
const QString errorLogName = QStringLiteral("/error logs");

// Set by the build for the Debian package: its program lies in /usr, where even root's files would
// outlive the package.
#ifdef NVK_INSTALLED_FOR_EVERY_USER
constexpr bool installedForEveryUser = true;
#else
constexpr bool installedForEveryUser = false;
#endif

// Whether the user may create, replace and delete files in folder (false on a read-only mount).
bool mayWriteIn(const QString& folder)
{
    return !folder.isEmpty() && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

// A base folder of the XDG rules: the variable when it holds an absolute path (the rules ignore any
// other value), else its default under the home folder.
QString xdgFolder(const char* variable, const char* defaultUnderHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (value.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1String(defaultUnderHome));
}

// Creates the folders missing on the way to folder, each 0700 as the XDG rules ask: exactly, since
// a umask could take the user's own rights away.
bool createMissingFolders(const QString& folder)
{
    QStringList missing;
    for (QString path = QDir::cleanPath(folder); !QFileInfo::exists(path);) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    for (const QString& path : std::as_const(missing)) {
        const QByteArray name = QFile::encodeName(path);
        if (::mkdir(name.constData(), 0700) != 0) {
            if (errno != EEXIST) // made by another program meanwhile
                return false;
        } else if (::chmod(name.constData(), 0700) != 0) {
            return false;
        }
    }
    return QFileInfo(folder).isDir();
}

} // namespace

namespace NVKGlobal {

QString absolutePath(const QString& path, const QString& base)
{
    if (path.isEmpty())
        return path;
    const QDir folder = base.isEmpty() ? QDir::current() : QDir(base);
    return QDir::cleanPath(folder.absoluteFilePath(path));
}

bool isUsablePath(const QString& path)
{
    if (path.isEmpty())
        return false;
    for (const QChar c : path)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString visiblePath(const QString& path)
{
    QString shown;
    shown.reserve(path.size());
    for (const QChar c : path) {
        if (c.category() != QChar::Other_Control)
            shown += c;
        else if (c.unicode() < 0x20)
            shown += QChar(0x2400 + c.unicode()); // the Control Pictures block
        else if (c.unicode() == 0x7f)
            shown += QChar(0x2421);
        else
            shown += QChar(QChar::ReplacementCharacter);
    }
    return shown;
}

QString programPath(const QString& path)
{
    return QCoreApplication::applicationDirPath() + path;
}

QString resourcePath(const QString& relative)
{
    return programPath(QStringLiteral("/resources/") + relative);
}

OwnFolders OwnFolders::locate(const QString& programFolder)
{
    OwnFolders folders;
    folders.besideProgram = !installedForEveryUser && mayWriteIn(programFolder);
    if (folders.besideProgram) {
        folders.settings = programFolder;
        folders.state = programFolder;
    } else {
        folders.settings = xdgFolder("XDG_CONFIG_HOME", "/.config") + ownFolderName;
        folders.state = xdgFolder("XDG_STATE_HOME", "/.local/state") + ownFolderName;
    }
    return folders;
}

const OwnFolders& ownFolders()
{
    static const OwnFolders folders = [] {
        OwnFolders decided = OwnFolders::locate(QCoreApplication::applicationDirPath());
        narrowPrivateFolder(decided.state + recoveryName);
        narrowPrivateFolder(decided.state + errorLogName);
        return decided;
    }();
    return folders;
}

QString settingsPath(const QString& name)
{
    return ownFolders().settings + name;
}

QString recoveryFolder()
{
    return ownFolders().state + recoveryName;
}

QString errorLogFolder()
{
    return ownFolders().state + errorLogName + QLatin1Char('/');
}

bool makeSettingsFolder()
{
    const QString& folder = ownFolders().settings;
    // The program's own folder is the user's to arrange; only a folder made here is made private.
    if (!ownFolders().besideProgram)
        createMissingFolders(folder);
    return mayWriteIn(folder);
}

bool makePrivateFolder(const QString& folder)
{
    if (!createMissingFolders(folder))
        return false;
    narrowPrivateFolder(folder);
    return mayWriteIn(folder);
}

void narrowPrivateFolder(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat info {};
    // Only the others' rights are taken away: a folder the user may not write in stays so. A link
    // (to some folder of the user's) or another's folder is not ours to change.
    if (::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 077) != 0)
        ::chmod(name.constData(), info.st_mode & 07700);
}

bool makeFilePrivate(const QString& path)
{
    return ::chmod(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace NVKGlobal
