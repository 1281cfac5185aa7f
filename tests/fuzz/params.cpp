// params.set: any text reads without a crash, a stall or undefined behaviour, and whatever was
// read is written and read back to the same record.

#include "fuzzsupport.h"
#include "settings/params.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace {

bool sameRecord(const Params& a, const Params& b)
{
    return a.defaultFont == b.defaultFont && a.windowSize == b.windowSize && a.windowMaximized == b.windowMaximized &&
           a.darkTheme == b.darkTheme && a.autosaveDelay == b.autosaveDelay && a.autosaveGlobal == b.autosaveGlobal &&
           a.toolbarArea == b.toolbarArea &&
           std::equal(std::begin(a.toolbarActions), std::end(a.toolbarActions), std::begin(b.toolbarActions)) &&
           a.switchToNewTab == b.switchToNewTab && a.switchToOpenedTab == b.switchToOpenedTab &&
           a.warnOnTabClose == b.warnOnTabClose && a.warnOnWindowClose == b.warnOnWindowClose &&
           a.tabCloseButtons == b.tabCloseButtons && a.switchToAlreadyOpen == b.switchToAlreadyOpen &&
           a.fullRecentPaths == b.fullRecentPaths && a.tabStopDistance == b.tabStopDistance &&
           a.askFileListOpening == b.askFileListOpening && a.richTextByDefault == b.richTextByDefault &&
           a.searchMinLength == b.searchMinLength;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    // Read from a file, as the program does (a text-mode stream: carriage returns dropped).
    Params params;
    params.path = QCoreApplication::applicationDirPath() + QStringLiteral("/fuzz-params.set");
    {
        QFile file(params.path);
        NVK_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        NVK_FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    NVK_FUZZ_CHECK(params.load());
    NVK_FUZZ_CHECK(params.save());
    Params again;
    again.path = params.path;
    NVK_FUZZ_CHECK(again.load());
    NVK_FUZZ_CHECK(sameRecord(params, again));
    return 0;
}
