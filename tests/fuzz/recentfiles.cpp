// recent.set: any bytes load into a consistent list (at most its maximum, one date per entry, no
// path that no file can have), and the list saved and loaded again is the same list.

#include "fuzzsupport.h"
#include "io/paths.h"
#include "settings/recentfileslist.h"

#include <QAction>
#include <QFile>
#include <QMenu>

namespace {

// The submenu as the main window hands it over: "Open all", "Clear list", a separator.
struct RecentMenu {
    QMenu menu;
    RecentMenu()
    {
        menu.addAction(QStringLiteral("Open all"));
        menu.addAction(QStringLiteral("Clear list"));
        menu.addSeparator();
    }
};

void checkConsistent(const RecentFilesList& list)
{
    NVK_FUZZ_CHECK(list.count >= 0 && list.count <= list.max);
    NVK_FUZZ_CHECK(list.dates.size() == list.count);
    NVK_FUZZ_CHECK(list.menu->actions().size() == list.count + 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    RecentMenu probe;
    const QString path = RecentFilesList(10, &probe.menu, nullptr).path;
    {
        QFile file(path);
        NVK_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        NVK_FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }

    RecentMenu first;
    RecentFilesList list(10, &first.menu, nullptr);
    checkConsistent(list);
    const QStringList paths = list.getAllPaths();
    for (const QString& entry : paths)
        NVK_FUZZ_CHECK(NVKGlobal::isUsablePath(entry) && !entry.contains(QLatin1Char('\\')));
    NVK_FUZZ_CHECK(list.saveList());
    // Text that UTF-8 cannot hold (a lone surrogate from a file read as UTF-16 or UTF-32)
    // cannot come back.
    for (const QString& text : paths + list.dates)
        if (QString::fromUtf8(text.toUtf8()) != text)
            return 0;

    RecentMenu second;
    RecentFilesList again(10, &second.menu, nullptr);
    checkConsistent(again);
    NVK_FUZZ_CHECK(again.getAllPaths() == paths);
    NVK_FUZZ_CHECK(again.dates == list.dates);
    return 0;
}
