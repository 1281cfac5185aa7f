/*
 * Checks how CommandLine::parse splits the arguments into one request (opening a window, showing
 * help or showing the version) and a list of documents, made absolute against the current folder
 * and cleaned. It then runs the built program with no display and a C locale. There, --help and
 * --version must print on standard output and end with code 0. A --version after -- is a document
 * instead, so the program tries for a window it cannot open.
 */
#include "app/commandline.h"
#include "base/constants.h"
#include "testenv.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using Request = CommandLine::Request;

// Which arguments are options and which are documents, and the built program answering --help
// and --version on the terminal without a display.
class TestCommandLine : public QObject {
    Q_OBJECT

private:
    // Runs the built program with no display of any kind: a window could not open.
    static QProcess* runWithoutDisplay(const QStringList& arguments)
    {
        // The caller owns the returned process; both callers hold it in a unique_ptr.
        auto* process = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these variables no platform can reach a display, and with LANGUAGE and
        // LC_MESSAGES gone, only LC_ALL picks the language.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        // The program's translations lie beside it: the expected texts are the English ones.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(NVK_PROGRAM), arguments);
        // Waits at most 60 seconds for the program to end.
        process->waitForFinished(60000);
        return process;
    }

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("request");
        QTest::addColumn<QStringList>("documents");

        QTest::newRow("nothing") << QStringList{} << Request::OpenWindow << QStringList{};
        QTest::newRow("files in order") << QStringList{"b.txt", "a.nvk"} << Request::OpenWindow
                                        << QStringList{"b.txt", "a.nvk"};
        QTest::newRow("help") << QStringList{"--help"} << Request::ShowHelp << QStringList{};
        QTest::newRow("version") << QStringList{"--version"} << Request::ShowVersion << QStringList{};
        // --version comes before --help, so it is the request, and the help is not shown.
        QTest::newRow("first request wins")
            << QStringList{"a.txt", "--version", "--help"} << Request::ShowVersion << QStringList{"a.txt"};
        // Only the exact spellings count as options, so short forms and unknown options are
        // documents.
        QTest::newRow("other dashes are files")
            << QStringList{"-h", "--verbose", "-"} << Request::OpenWindow << QStringList{"-h", "--verbose", "-"};
        QTest::newRow("near misses are files") << QStringList{"--Help", "--version=1", " --help"} << Request::OpenWindow
                                               << QStringList{"--Help", "--version=1", " --help"};
        // After the first "--", every argument is a document, a later "--" included.
        QTest::newRow("-- ends the options") << QStringList{"--", "--help", "--version", "--"} << Request::OpenWindow
                                             << QStringList{"--help", "--version", "--"};
        QTest::newRow("-- alone") << QStringList{"--"} << Request::OpenWindow << QStringList{};
        QTest::newRow("option before --")
            << QStringList{"--version", "--", "--help"} << Request::ShowVersion << QStringList{"--help"};
        // Paths are cleaned: "/data//x/../a.txt" becomes "/data/a.txt", "./docs/../b.txt" becomes
        // "b.txt", and the slash after "docs" goes. parse() then joins the relative ones to the
        // start folder.
        QTest::newRow("absolute and clean") << QStringList{"/data//x/../a.txt", "./docs/../b.txt", "docs/"}
                                            << Request::OpenWindow << QStringList{"/data/a.txt", "b.txt", "docs"};
    }
    // Documents are taken from the folder the program starts in (a temporary one here).
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Request, request);
        QFETCH(QStringList, documents);
        // The first argument is the program's own path, which is not a document; programName is
        // its file name alone.
        arguments.prepend(QStringLiteral("/opt/nvk/norvek-editor"));
        QTemporaryDir start;
        const TestEnv::CurrentFolder here(start.path());
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(line.request, request);
        // Relative expected paths get the start folder in front, so "b.txt" is expected as that
        // folder followed by "/b.txt".
        for (QString& document : documents)
            if (!document.startsWith(QLatin1Char('/')))
                document = here.path() + QLatin1Char('/') + document;
        QCOMPARE(line.documents, documents);
        QCOMPARE(line.programName, QStringLiteral("norvek-editor"));
    }

    void answersOnTheTerminal_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("start");

        // The version answer is the version string and a newline.
        QTest::newRow("version") << QStringList{"--version"} << NVK_VER + '\n';
        QTest::newRow("help") << QStringList{"--help"} << QStringLiteral("Usage: norvek-editor [--help | --version]");
        // A file before --help does not stop the help.
        QTest::newRow("help among files") << QStringList{"missing.txt", "--help"} << QStringLiteral("Usage: ");
    }
    void answersOnTheTerminal()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, start);
        std::unique_ptr<QProcess> process(runWithoutDisplay(arguments));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
        const QString out = QString::fromLocal8Bit(process->readAllStandardOutput());
        QVERIFY2(out.startsWith(start), qPrintable(out));
        if (arguments.contains(QStringLiteral("--help"))) {
            // The help must list both options, and "--" with two spaces on each side.
            for (const char* option : {"--help", "--version", "  --  "})
                QVERIFY2(out.contains(QLatin1String(option)), option);
            // Where the program keeps its files: the directory of the executable.
            QVERIFY(out.contains(QFileInfo(QStringLiteral(NVK_PROGRAM)).absolutePath()));
        }
        // Nothing may go to standard error.
        QCOMPARE(process->readAllStandardError(), QByteArray());
    }

    // After "--", "--version" is a document: the program wants a window, which cannot open here.
    void doubleDashAsksForTheWindow()
    {
        std::unique_ptr<QProcess> process(runWithoutDisplay({QStringLiteral("--"), QStringLiteral("--version")}));
        // Either an abnormal end or a nonzero exit code passes, since with no display the window
        // cannot open.
        QVERIFY(process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0);
        // The version line must not be printed.
        QVERIFY(!process->readAllStandardOutput().contains("Norvek Editor 9.8"));
    }
};

// Parsing needs no GUI, so the test runs without one.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
