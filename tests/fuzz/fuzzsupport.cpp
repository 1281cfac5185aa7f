/*
 * Shared set-up for the fuzz targets: the first ensureApplication call builds a static offscreen
 * QApplication with debug and info output dropped, and fail prints the broken check before
 * aborting.
 */
#include "fuzzsupport.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Settings writes announce their path on the debug output: millions of runs would flood it.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void Fuzz::ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    static int argc = 1;
    static char name[] = "nvk-fuzz";
    static char* argv[] = {name, nullptr};
    // Static, so it outlives each input and later calls return at the instance check.
    static QApplication application(argc, argv);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void Fuzz::fail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}
