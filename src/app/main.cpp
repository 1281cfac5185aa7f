#include "app/commandline.h"
#include "app/translations.h"
#include "mainwindow/mainwindow.h"
#include "widgets/programstyle.h"

#include <QApplication>
#include <QTranslator>

#include <csignal>

int main(int argc, char* argv[])
{
    // A write past the file-size limit must fail like any other write error (and be reported),
    // not kill the editor with every unsaved document in it.
    std::signal(SIGXFSZ, SIG_IGN);

    // --help and --version answer on the terminal, without a display.
    if (const int status = CommandLine::answerOnTerminal(argc, argv); status >= 0)
        return status;

    int qtArgc = CommandLine::argumentsForQt(argc, argv);
    QApplication app(qtArgc, argv);
    // Lets the desktop match the window with the program's menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.NorvekEditor"));
    QTranslator installedQtTranslator;
    QTranslator qtTranslator;
    QTranslator programTranslator;
    NVKGlobal::loadInstalledQtTranslation(installedQtTranslator);
    NVKGlobal::loadQtTranslation(qtTranslator);
    NVKGlobal::loadProgramTranslation(programTranslator);
    // Installed last, searched first: our own file wins where both translate a text, and a Qt
    // translation in the working directory wins over the one installed with Qt.
    QCoreApplication::installTranslator(&installedQtTranslator);
    QCoreApplication::installTranslator(&qtTranslator);
    QCoreApplication::installTranslator(&programTranslator);

    NVKMainWin window;
    QApplication::setStyle(new ProgramStyle);
    window.show();
    return QApplication::exec();
}
