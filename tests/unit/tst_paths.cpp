// The display name of a path.
#include "io/paths.h"

#include <QFile>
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
};

QTEST_MAIN(TestPaths)
#include "tst_paths.moc"
