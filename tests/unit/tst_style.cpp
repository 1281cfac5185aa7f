// The compiled-in dark theme and the icon tree beside the program: everything the program looks
// up must be there and load.
#include "widgets/toolbarcatalogue.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QTest>
#include <QTextStream>

#include <utility>

namespace {

const QString sheetPath = QStringLiteral(":/qdarkstyle/style.qss");

QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream stream(&file);
    return stream.readAll();
}

QString resourcesDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/resources/");
}

} // namespace

class TestStyle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::initTestCase();
        sheet = readAll(sheetPath);
        // No raw string here: moc, which reads this class, does not understand this one.
        static const QRegularExpression url(QStringLiteral("url\\(\\s*[\"']?([^\"')]+)[\"']?\\s*\\)"));
        for (auto it = url.globalMatch(sheet); it.hasNext();)
            urls << it.next().captured(1);
        urls.removeDuplicates();
    }

    void sheetIsCompressedAndNotEmpty()
    {
        // The sheet is stored zstd-compressed: reading it at all proves this Qt build can.
        QCOMPARE(QResource(sheetPath).compressionAlgorithm(), QResource::ZstdCompression);
        QVERIFY(sheet.contains(QStringLiteral("QMainWindow")));
        QVERIFY(!urls.isEmpty());
    }

    void everySheetUrlExists()
    {
        QStringList missing;
        for (const QString& url : std::as_const(urls)) {
            // The sheet names its images as ":/..."; anything else would be looked up on disk.
            if (!url.startsWith(QStringLiteral(":/")) || QImage(url).isNull())
                missing << url;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void collectionHoldsAllIcons()
    {
        // All images live in the one directory that the sheet refers to.
        QSet<QString> dirs;
        for (const QString& url : std::as_const(urls))
            dirs << url.left(url.lastIndexOf(QLatin1Char('/')));
        QCOMPARE(dirs.size(), 1);
        const QDir dir(*dirs.cbegin());
        const QStringList icons = dir.entryList({QStringLiteral("*.png")}, QDir::Files);
        QCOMPARE(icons.size(), 208);
        // Each image comes in a normal and a double-resolution version.
        for (const QString& icon : icons) {
            if (!icon.endsWith(QStringLiteral("@2x.png")))
                QVERIFY2(icons.contains(QString(icon).replace(QStringLiteral(".png"), QStringLiteral("@2x.png"))),
                         qPrintable(icon));
        }
    }

    void programIconLoads_data()
    {
        QTest::addColumn<QString>("path");
        const QStringList paths = {
            QStringLiteral("icon.png"),
            QStringLiteral("about.png"),
            QStringLiteral("file/rename.png"),
            QStringLiteral("file/saveList.png"),
            QStringLiteral("tools/custToolBar_icon.png"),
            // "Customize the toolbar" reaches its icon through the lists directory.
            QStringLiteral("tools/lists/../custToolBar_icon.png"),
            QStringLiteral("tools/text/font.png"),
            QStringLiteral("tools/lists/circles.png"),
            QStringLiteral("tools/lists/squares.png"),
            QStringLiteral("tools/lists/decimal.png"),
            QStringLiteral("tools/lists/lowerAlpha.png"),
            QStringLiteral("tools/lists/upperAlpha.png"),
            QStringLiteral("tools/lists/lowerRoman.png"),
            QStringLiteral("tools/lists/upperRoman.png"),
            QStringLiteral("tools/search/previous.png"),
            QStringLiteral("tools/search/next.png"),
            QStringLiteral("help/need help.png"),
        };
        for (const QString& path : paths)
            QTest::newRow(qPrintable(path)) << path;
        // The toolbar items' icons and the customizer's pictures.
        for (const ToolbarItem& item : toolbarCatalogue)
            QTest::newRow(item.icon) << QString::fromLatin1(item.icon);
    }

    void programIconLoads()
    {
        QFETCH(QString, path);
        const QString file = resourcesDir() + path;
        const QImage image(file);
        QVERIFY2(!image.isNull(), qPrintable(file));
        QVERIFY(image.hasAlphaChannel());
        const QIcon icon(file);
        QVERIFY(!icon.pixmap(image.size()).isNull());
    }

    void helpPictureFitsItsLabel()
    {
        // The help window shows this picture in a label at most 30 pixels high.
        const QImage image(resourcesDir() + QStringLiteral("help/need help.png"));
        QVERIFY(!image.isNull());
        QVERIFY(image.height() <= 30);
    }

private:
    QString sheet;
    QStringList urls;
};

QTEST_MAIN(TestStyle)
#include "tst_style.moc"
