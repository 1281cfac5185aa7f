// A child process for the tests of saving as another user (see tst_readonlyfolder): run as that
// user, it writes what it is told and exits with 0 when the write succeeded. A message box the
// program shows is answered, and its text printed on the error output.
//   nvk_write_child document PATH TEXT [LIMIT]
//                                        writes TEXT to PATH as a document is saved, under a
//                                        file-size limit of LIMIT bytes if given
//   nvk_write_child settings DELAY       saves params.set beside itself with this autosave delay
//   nvk_write_child recent PATH          saves recent.set beside itself naming PATH
//   nvk_write_child extra KEY VALUE      saves extra.set beside itself with this setting
//   nvk_write_child saving PATH SIZE RECOVERY
//                                        saves SIZE bytes at PATH again and again until it is
//                                        killed, with crash recovery kept in the folder RECOVERY
// With QT_LOGGING_RULES="nvk.saving.debug=true" the error output also says how each file was
// written: replaced, in place or refused.

#include "filesizelimit.h"
#include "io/atomicwrite.h"
#include "recovery/recoverycontroller.h"
#include "settings/extrasettings.h"
#include "settings/params.h"
#include "settings/recentfileslist.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A message box would wait for ever for an answer: it is told, and closed.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "%s\n", qPrintable(box->text()));
            box->done(QMessageBox::Ok);
        }
    });
    watch.start(50);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.value(0);
    if (command == QLatin1String("document") && (args.size() == 3 || args.size() == 4)) {
        std::optional<FileSizeLimit> limit;
        if (args.size() == 4)
            limit.emplace(args.at(3).toULongLong());
        QString error;
        const bool written = NVKGlobal::writeFileAtomically(args.at(1), args.at(2).toUtf8(), &error);
        if (!written)
            std::fprintf(stderr, "%s\n", qPrintable(error));
        return written ? 0 : 1;
    }
    if (command == QLatin1String("saving") && args.size() == 4) {
        RecoveryController recovery(args.at(3));
        const QByteArray bytes(args.at(2).toLongLong(), 's');
        for (;;)
            if (!NVKGlobal::writeFileAtomically(args.at(1), bytes))
                return 1;
    }
    if (command == QLatin1String("settings") && args.size() == 2) {
        Params params;
        params.autosaveDelay = args.at(1).toInt();
        return params.save() ? 0 : 1;
    }
    if (command == QLatin1String("recent") && args.size() == 2) {
        QMenu menu;
        menu.addAction(QStringLiteral("Open all"));
        menu.addAction(QStringLiteral("Clear list"));
        menu.addSeparator();
        RecentFilesList list(10, &menu, nullptr);
        list.add(args.at(1));
        return list.saveList() ? 0 : 1;
    }
    if (command == QLatin1String("extra") && args.size() == 3) {
        ExtraSettings extra;
        extra.load();
        extra.setValue(args.at(1), args.at(2));
        return extra.save() ? 0 : 1;
    }
    std::fprintf(
        stderr,
        "usage: nvk_write_child document PATH TEXT [LIMIT] | saving PATH SIZE RECOVERY | settings DELAY | recent PATH "
        "| extra KEY VALUE\n");
    return 2;
}
