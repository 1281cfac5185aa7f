// The display name of a path, and the absolute form every stored path takes.
#include "io/paths.h"

#include "testenv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPaths : public QObject {
    Q_OBJECT

private slots:
    void fileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("directories") << "/home/me/docs/letter.txt"
                                     << "letter.txt";
        QTest::newRow("bare name") << "letter.txt"
                                   << "letter.txt";
        QTest::newRow("relative") << "docs/letter.nvk"
                                  << "letter.nvk";
        QTest::newRow("trailing slash") << "/home/me/"
                                        << "";
    }

    void fileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(getFileName(path), name);
        QFile file(path);
        QCOMPARE(getFileName(&file), name);
    }

    void fileNameOfNoFile()
    {
        QCOMPARE(getFileName(static_cast<const QFile*>(nullptr)), QStringLiteral("New document"));
    }

    // "%1" in a path or an expected value is the current folder, a temporary one.
    void absolutePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("absolute");
        struct Row {
            const char* name;
            const char* path;
            const char* base;
            const char* absolute;
        };
        const Row rows[] = {
            {"name", "a.txt", "", "%1/a.txt"},
            {"dot segments", "./docs/../a.txt", "", "%1/a.txt"},
            {"folder with a trailing slash", "docs/", "", "%1/docs"},
            {"absolute, doubled slashes", "/data//x/./y/../z.txt", "", "/data/x/z.txt"},
            {"from a base", "sub/../a.txt", "/lists", "/lists/a.txt"},
            {"from a relative base", "a.txt", "lists", "%1/lists/a.txt"},
            {"absolute, base unused", "/data/a.txt", "/lists", "/data/a.txt"},
            {"parent of the base", "../a.txt", "/lists/sub", "/lists/a.txt"},
            {"link kept as named", "link.txt", "", "%1/link.txt"},
            {"empty", "", "", ""},
        };
        for (const Row& row : rows)
            QTest::newRow(row.name) << QString::fromUtf8(row.path) << QString::fromUtf8(row.base)
                                    << QString::fromUtf8(row.absolute);
    }
    void absolutePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, base);
        QFETCH(QString, absolute);
        QTemporaryDir current;
        QVERIFY(current.isValid());
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), current.filePath(QStringLiteral("link.txt"))));
        const TestEnv::CurrentFolder here(current.path());
        QCOMPARE(NVKGlobal::absolutePath(path, base),
                 absolute.contains(QLatin1String("%1")) ? absolute.arg(here.path()) : absolute);
    }
};

QTEST_MAIN(TestPaths)
#include "tst_paths.moc"
