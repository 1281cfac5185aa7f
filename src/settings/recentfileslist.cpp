#include "settings/recentfileslist.h"

#include "base/constants.h"
#include "io/paths.h"
#include "settings/errorlog.h"
#include "settings/params.h"
#include "settings/settingsfile.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QTextStream>

#include <algorithm>

namespace {

// Actions of the submenu before the entries: "Open all", "Clear list" and a separator.
constexpr int firstEntry = 3;
// Entries 0 to 9 answer to Ctrl+0 to Ctrl+9.
constexpr int shortcutCount = 10;

QString today()
{
    return QDate::currentDate().toString(DATE_FORMAT);
}

} // namespace

RecentFilesList::RecentFilesList(int maxEntries, QMenu* ownMenu, QWidget* parentWidget)
    : path(NVKGlobal::settingsPath(QStringLiteral("/recent.set")))
    , max(maxEntries)
    , menu(ownMenu)
    , openAllAction(ownMenu->actions().value(0))
    , clearAction(ownMenu->actions().value(1))
    , parent(parentWidget)
{
    load();
}

void RecentFilesList::load()
{
    // A folder that cannot be written was told about once; a list already in it is still read.
    const bool folderUsable = NVKGlobal::settingsFolderUsable(parent);
    if (folderUsable && !QFile::exists(path))
        NVKGlobal::writeSettingsFile(path, QByteArray());
    QByteArray bytes;
    switch (NVKGlobal::readSettingsFile(path, &bytes)) {
    case NVKGlobal::SmallFileRead::Read:
        break;
    case NVKGlobal::SmallFileRead::NotRegular:
    case NVKGlobal::SmallFileRead::TooLarge:
        setCommandsEnabled(false); // no list file: an empty list, and the log says why
        return;
    case NVKGlobal::SmallFileRead::Missing:
    case NVKGlobal::SmallFileRead::Failed:
        if (!folderUsable)
            return;
        QMessageBox::warning(parent, QObject::tr("Error"), QObject::tr("The recent files list could not be loaded."),
                             QMessageBox::Ok);
        return;
    }
    QTextStream in(&bytes);
    QStringList unusable;
    // Entries past the maximum would be cut right away: a huge file costs no more than a full list.
    while (!in.atEnd() && count < std::max(max, 0)) {
        QString entryPath = in.readLine();
        const QString date = in.readLine();
        if (entryPath.isEmpty())
            continue;
        if (!NVKGlobal::isUsablePath(entryPath)) {
            unusable << NVKGlobal::visiblePath(entryPath);
            continue;
        }
        // An entry written by an older version may be relative: the current folder is what opening
        // it would have used.
        appendEntry(NVKGlobal::absolutePath(entryPath.replace(QLatin1Char('\\'), QLatin1Char('/'))), date);
    }
    if (!unusable.isEmpty())
        NVKGlobal::logError(QStringLiteral("recent.set: entries that no file can be named by, left out:\n") +
                                unusable.join(QLatin1Char('\n')),
                            QDateTime::currentDateTime().toString(Qt::ISODate) + QStringLiteral(" recent.set"));

    if (count != 0) {
        setMax(max);
        updateMenu();
    } else {
        setCommandsEnabled(false);
    }
}

void RecentFilesList::appendEntry(const QString& fullPath, const QString& date)
{
    auto* action = new QAction(entryText(fullPath), menu);
    action->setToolTip(fullPath);
    menu->addAction(action);
    dates.append(date);
    ++count;
}

void RecentFilesList::add(QString filePath)
{
    filePath = NVKGlobal::absolutePath(filePath.replace(QLatin1Char('\\'), QLatin1Char('/')));
    const int index = indexOf(filePath);
    if (index < 0) {
        appendEntry(filePath, today());
        moveToStart(count - 1);
        if (count > max)
            remove(max);
    } else {
        moveToStart(index);
    }
    updateMenu();
}

bool RecentFilesList::remove(int index)
{
    if (index < 0 || index >= count)
        return false;
    QAction* action = entryActions().at(index);
    menu->removeAction(action);
    delete action;
    dates.removeAt(index);
    --count;
    updateMenu();
    return true;
}

bool RecentFilesList::remove(const QString& filePath)
{
    const int index = indexOf(filePath);
    return index >= 0 && remove(index);
}

void RecentFilesList::moveToStart(int index)
{
    if (index <= 0 || index >= count)
        return;
    const QList<QAction*> entries = entryActions();
    QAction* action = entries.at(index);
    menu->removeAction(action);
    menu->insertAction(entries.at(0), action);
    dates.removeAt(index);
    dates.prepend(today());
    // Shortcuts follow the places, or Ctrl+0 would still open the former head.
    updateMenu();
}

void RecentFilesList::moveToStart(const QString& filePath)
{
    moveToStart(indexOf(filePath));
}

int RecentFilesList::indexOf(const QString& filePath)
{
    const QList<QAction*> entries = entryActions();
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        if (entries.at(i)->toolTip() == filePath)
            return i;
    }
    return -1;
}

QList<QString> RecentFilesList::getAllPaths()
{
    QList<QString> paths;
    for (QAction* action : entryActions())
        paths.append(action->toolTip());
    return paths;
}

void RecentFilesList::clearList()
{
    setCommandsEnabled(false);
    // Every entry goes, even when a larger maximum let the list grow past ten.
    for (QAction* action : entryActions()) {
        menu->removeAction(action);
        delete action;
    }
    dates.clear();
    count = 0;
}

void RecentFilesList::setMax(int newMax)
{
    max = newMax;
    while (count > newMax && count > 0)
        remove(count - 1);
}

void RecentFilesList::updateMenu()
{
    if (count == 0) {
        setCommandsEnabled(false);
        return;
    }
    setCommandsEnabled(true);
    const QList<QAction*> entries = entryActions();
    for (int i = 0; i < entries.size(); ++i) {
        // An entry pushed past the tenth place loses its shortcut, which now belongs to another.
        entries.at(i)->setShortcut(i < shortcutCount ? QKeySequence(QStringLiteral("CTRL+%1").arg(i)) : QKeySequence());
    }
}

bool RecentFilesList::saveList()
{
    QByteArray bytes;
    QTextStream out(&bytes, QIODevice::WriteOnly);
    const QList<QString> paths = getAllPaths();
    for (int i = 0; i < paths.size(); ++i) {
        if (i > 0)
            out << '\n';
        out << paths.at(i) << '\n' << dates.value(i);
    }
    out.flush();
    const bool saved = NVKGlobal::writeSettingsFile(path, bytes);
    if (!saved && NVKGlobal::settingsFolderUsable(parent)) {
        QMessageBox::warning(parent, QObject::tr("Error"), QObject::tr("The recent files list could not be saved."),
                             QMessageBox::Ok);
    }
    return saved;
}

void RecentFilesList::setShowFullPaths(bool full)
{
    showFullPaths = full;
    for (QAction* action : entryActions())
        action->setText(entryText(action->toolTip()));
}

QList<QAction*> RecentFilesList::entryActions() const
{
    return menu->actions().mid(firstEntry);
}

QString RecentFilesList::entryText(const QString& fullPath) const
{
    return showFullPaths ? fullPath : getFileName(fullPath);
}

void RecentFilesList::setCommandsEnabled(bool enabled)
{
    if (openAllAction)
        openAllAction->setEnabled(enabled);
    if (clearAction)
        clearAction->setEnabled(enabled);
}
