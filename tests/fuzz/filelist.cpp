// File lists (".nvkfl"): any bytes give a list of paths, none empty, and a list written from
// those paths reads back as the same paths; the paths opened are those a file can have, and every
// other line is reported.

#include "fuzzsupport.h"
#include "io/filelist.h"
#include "io/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList paths = NVKGlobal::fileListPaths(bytes);
    QList<int> refused;
    const QStringList opened = NVKGlobal::readFileList(bytes, QStringLiteral("/list folder"), &refused);
    NVK_FUZZ_CHECK(opened.size() + refused.size() == paths.size());
    for (const QString& path : opened)
        NVK_FUZZ_CHECK(NVKGlobal::isUsablePath(path) && path.startsWith(QLatin1Char('/')));
    for (const QString& path : paths)
        NVK_FUZZ_CHECK(!path.isEmpty() && !path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r')));
    // Paths that UTF-8 cannot hold (a lone surrogate from a UTF-16 list) cannot come back.
    for (const QString& path : paths)
        if (QString::fromUtf8(path.toUtf8()) != path)
            return 0;
    NVK_FUZZ_CHECK(NVKGlobal::fileListPaths(NVKGlobal::fileListBytes(paths)) == paths);
    return 0;
}
