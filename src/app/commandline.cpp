/*
 * Turns the program's arguments into one request: the help, the version, or the window with its
 * documents. answerOnTerminal parses the raw argv before any application exists. Only for help or
 * version does it build a core application and a translator, then prints answer(). argumentsForQt
 * hides everything from the first "--" on from QApplication and keeps it in a static list.
 * programArguments appends that list after QCoreApplication::arguments(), so parse still sees "--"
 * and the names after it, in order.
 */
#include "app/commandline.h"

#include "base/constants.h"
#include "app/translations.h"
#include "io/paths.h"

#include <QFileInfo>
#include <QTextStream>
#include <QTranslator>

#include <cstring>

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine result;
    // With an empty list programName stays empty, and answer() then falls back to "norvek-editor".
    if (!arguments.isEmpty())
        result.programName = QFileInfo(arguments.first()).fileName();
    // Once set, a later "--", "--help" or "--version" is taken as a document name like any other.
    bool optionsEnded = false;
    // Index 0 is the program and names no document.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const bool help = !optionsEnded && argument == QLatin1String("--help");
        const bool version = !optionsEnded && argument == QLatin1String("--version");
        if (help || version) {
            // The first request wins; documents named along with it are not opened.
            if (result.request == Request::OpenWindow)
                result.request = help ? Request::ShowHelp : Request::ShowVersion;
            continue;
        }
        // Absolute from the folder the program was started in, which later openings do not depend on.
        result.documents << NVKGlobal::absolutePath(argument);
    }
    return result;
}

namespace {

QStringList& keptFromQt()
{
    // Function-local static, made on first use and kept for the program's life: argumentsForQt
    // fills it, programArguments reads it.
    static QStringList arguments;
    return arguments;
}

} // namespace

int CommandLine::argumentsForQt(int argc, char* argv[])
{
    // Example: "prog -style fusion -- -x" returns 3, so Qt sees "prog -style fusion" and "--",
    // "-x" are kept; "--" itself is kept so that parse ends the options there.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            for (int kept = i; kept < argc; ++kept)
                keptFromQt() << QString::fromLocal8Bit(argv[kept]);
            return i;
        }
    }
    // Without "--", Qt sees every argument.
    return argc;
}

QStringList CommandLine::programArguments()
{
    return QCoreApplication::arguments() + keptFromQt();
}

int CommandLine::answerOnTerminal(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Returns before any application is made, so main can still construct its QApplication.
    if (parse(arguments).request == Request::OpenWindow)
        return -1;

    // A core application needs no display; it gives the program's directory and its translation.
    QCoreApplication app(argc, argv);
    QTranslator translator;
    NVKGlobal::loadProgramTranslation(translator);
    QCoreApplication::installTranslator(&translator);
    // The answer is built after the translator is installed, so its tr() texts come out
    // translated.
    QTextStream(stdout) << parse(QCoreApplication::arguments()).answer();
    return 0;
}

namespace {

QString whereFilesAreKept()
{
    const NVKGlobal::OwnFolders& folders = NVKGlobal::ownFolders();
    // A folder beside the program holds everything; otherwise settings and state live in two
    // folders.
    if (folders.besideProgram)
        return CommandLine::tr(
                   "Settings, recent files, recovery data and error logs are kept beside the program, in %1\n")
            .arg(folders.settings);
    return CommandLine::tr("Installed for every user: settings and recent files are kept in %1,\n"
                           "recovery data and error logs in %2\n")
        .arg(folders.settings, folders.state);
}

} // namespace

QString CommandLine::answer() const
{
    if (request == Request::ShowVersion)
        return NVK_VER + QLatin1Char('\n');
    // For OpenWindow the answer is empty.
    if (request != Request::ShowHelp)
        return QString();
    const QString name = programName.isEmpty() ? QStringLiteral("norvek-editor") : programName;
    return tr("Usage: %1 [--help | --version] [--] [FILE]...\n"
              "Opens each FILE in a tab of its own: names ending in .nvk, .htm or .html as rich text,\n"
              "a file list (.nvkfl) as the files it names, any other name as plain text.\n"
              "Without FILE, one empty document.\n"
              "\n"
              "  --help     show this help and exit\n"
              "  --version  show the version and exit\n"
              "  --         take every later argument as a file name, even one starting with \"-\"\n"
              "\n")
               .arg(name) +
           whereFilesAreKept();
}
