#pragma once

#include <QCoreApplication>
#include <QStringList>

// What the arguments ask for: the help or the version on the terminal, or the window with the
// named documents. Every argument but "--help" and "--version" names a document; after "--"
// every argument does, whatever it looks like. Documents are made absolute against the current
// folder.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum class Request { OpenWindow, ShowHelp, ShowVersion };

    // arguments as QCoreApplication::arguments() gives them: the program first.
    static CommandLine parse(const QStringList& arguments);

    // Prints the help or the version on standard output, without a display, and returns the exit
    // status; returns -1 when the arguments ask for the window.
    static int answerOnTerminal(int argc, char* argv[]);

    // How many of the arguments Qt may see (QApplication's argc), keeping the others for
    // programArguments(). Qt takes its own options (-reverse, -style NAME...) wherever they are,
    // while after "--" every argument names a file.
    static int argumentsForQt(int argc, char* argv[]);
    // The program's arguments as it was started: QCoreApplication::arguments() and those kept from Qt.
    static QStringList programArguments();

    // The text printed for the help or the version request.
    QString answer() const;

    Request request = Request::OpenWindow;
    QStringList documents;
    QString programName;
};
