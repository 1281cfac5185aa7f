// What the program reads besides documents, fed what no such file should be: FIFOs, devices, links
// to them, huge sparse files, names holding a NUL. Every reader answers at once, changes nothing
// it was not asked to, and says what it left unread.
#include "document/document.h"
#include "document/documentloader.h"
#include "document/guardedtextdocument.h"
#include "io/atomicwrite.h"
#include "io/paths.h"
#include "io/regularfile.h"
#include "mainwindow/mainwindow.h"
#include "recovery/recoverycontroller.h"
#include "recovery/recoverystore.h"
#include "settings/extrasettings.h"
#include "settings/params.h"
#include "settings/recentfileslist.h"

#include "dialoganswerer.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QElapsedTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

using namespace WindowParts;

namespace {

// Ends the test program with a message when the step it guards has not returned in time: a reader
// that blocks on a FIFO would otherwise hang the test until CTest kills it.
class Watchdog {
public:
    explicit Watchdog(const char* step, std::chrono::seconds limit = std::chrono::seconds(10))
        : thread([this, step, limit] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!done.wait_for(lock, limit, [this] { return finished; })) {
                std::fprintf(stderr, "FAIL: still blocked after %llds: %s\n", (long long)limit.count(), step);
                std::abort();
            }
        })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread thread;
};

QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

quint32 crc32Of(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// A black and white PNG whose header says width x height pixels, and whose data holds one row: a
// few hundred bytes that a decoder would make gigabytes of.
QByteArray hugePng(quint32 width, quint32 height)
{
    const auto chunk = [](const QByteArray& type, const QByteArray& data) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << quint32(data.size());
        out.writeRawData(type.constData(), int(type.size()));
        out.writeRawData(data.constData(), int(data.size()));
        out << crc32Of(type + data);
        return bytes;
    };
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out << width << height << quint8(1) << quint8(0) << quint8(0) << quint8(0) << quint8(0);
    const QByteArray row(1 + (width + 7) / 8, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", qCompress(row, 9).mid(4)) +
           chunk("IEND", QByteArray());
}

// The kinds of hostile things the tables put where a file is expected.
enum class Node { Fifo, ZeroDevice, LinkToZeroDevice, SparseOverLimit, Folder, Missing };

// Makes node at path, in the test's own folder; qint64 limit is the reader's, which a sparse file
// exceeds by one byte. Devices are made with mknod where allowed (root, as in CI), else a link to
// the system's zero device stands for one (only ever read).
bool makeNode(Node node, const QString& path, qint64 limit = 0)
{
    const QByteArray name = QFile::encodeName(path);
    QDir().mkpath(QFileInfo(path).path());
    switch (node) {
    case Node::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Node::ZeroDevice:
        return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 5)) == 0 ||
               ::symlink("/dev/zero", name.constData()) == 0;
    case Node::LinkToZeroDevice: {
        const QByteArray device = name + ".device";
        const bool made = ::mknod(device.constData(), S_IFCHR | 0600, makedev(1, 5)) == 0 ||
                          ::symlink("/dev/zero", device.constData()) == 0;
        return made && ::symlink(device.constData(), name.constData()) == 0;
    }
    case Node::SparseOverLimit: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(limit + 1);
    }
    case Node::Folder:
        return QDir().mkpath(path);
    case Node::Missing:
        return true;
    }
    return false;
}

// The file type of path itself (not following links), to check that a reader left it as it was.
mode_t typeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

QStringList errorLogs()
{
    QStringList texts;
    const QDir folder(NVKGlobal::errorLogFolder());
    for (const QString& name : folder.entryList(QDir::Files))
        texts << QString::fromUtf8(TestEnv::readFile(folder.filePath(name)));
    return texts;
}

RecoveryEntry recoveryEntry(const QString& content, const QString& path = QString())
{
    RecoveryEntry entry;
    entry.content = content;
    entry.path = path;
    entry.written = QDateTime::currentDateTimeUtc();
    return entry;
}

} // namespace

Q_DECLARE_METATYPE(Node)

class TestHostileReaders : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }

    void init()
    {
        TestEnv::cleanProgramDir();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }

    // ---- Resources a document names ----

    void documentResources_data()
    {
        QTest::addColumn<Node>("node");
        QTest::addColumn<QString>("source"); // "%1" is the hostile path
        QTest::addColumn<bool>("picture");   // a real picture comes out, else the missing one
        QTest::newRow("FIFO") << Node::Fifo << QStringLiteral("%1") << false;
        QTest::newRow("device") << Node::ZeroDevice << QStringLiteral("%1") << false;
        QTest::newRow("link to a device") << Node::LinkToZeroDevice << QStringLiteral("file://%1") << false;
        QTest::newRow("sparse file over 50 MiB") << Node::SparseOverLimit << QStringLiteral("%1") << false;
        QTest::newRow("folder") << Node::Folder << QStringLiteral("%1") << false;
        QTest::newRow("missing") << Node::Missing << QStringLiteral("%1") << false;
        QTest::newRow("remote address, never fetched")
            << Node::Missing << QStringLiteral("http://127.0.0.1:9/picture.png") << false;
        const QString pngData = QString::fromLatin1("data:image/png;base64," + pngBytes(3, 2).toBase64());
        QTest::newRow("data: address") << Node::Missing << pngData << true;
        QTest::newRow("data: address without a picture")
            << Node::Missing << QStringLiteral("data:text/plain;base64,aGVsbG8=") << false;
    }

    // The picture drawn for every <img> and the style sheet of every <link>, read through a whole
    // document's layout as the window would: never a wait, never an endless read.
    void documentResources()
    {
        QFETCH(Node, node);
        QFETCH(QString, source);
        QFETCH(bool, picture);
        const QString path = folder->filePath(QStringLiteral("hostile"));
        QVERIFY(makeNode(node, path, NVKGlobal::imageFileLimit));
        const mode_t type = typeOf(path);
        const QString url = source.contains(QLatin1String("%1")) ? source.arg(path) : source;

        Watchdog watchdog("a document naming a hostile resource");
        GuardedTextDocument document;
        document.setHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><p>before</p>"
                                        "<p><img src=\"%1\"></p><p>after</p></body></html>")
                             .arg(url));
        QVERIFY(document.documentLayout()->documentSize().height() > 0);
        QCOMPARE(document.toPlainText().left(6), QStringLiteral("before"));
        // What the layout was given, kept for the next paint.
        const QImage drawn =
            qvariant_cast<QPixmap>(document.resource(QTextDocument::ImageResource, QUrl(url))).toImage();
        QVERIFY(!drawn.isNull());
        QCOMPARE(drawn.size() == QSize(3, 2), picture);
        // Printing lays out a copy, which asks the original for its pictures.
        std::unique_ptr<QTextDocument> copy(document.clone(&document));
        QVERIFY(copy->documentLayout()->documentSize().height() > 0);
        QCOMPARE(typeOf(path), type);
    }

    void documentResourcesReadRealFiles()
    {
        const QString picturePath = folder->filePath(QStringLiteral("picture.png"));
        const QString sheetPath = folder->filePath(QStringLiteral("sheet.css"));
        const QString notAPicture = folder->filePath(QStringLiteral("text.png"));
        QVERIFY(TestEnv::writeFile(picturePath, pngBytes(3, 2)));
        QVERIFY(TestEnv::writeFile(sheetPath, "p { color: red; }"));
        QVERIFY(TestEnv::writeFile(notAPicture, "not a picture"));

        const QImage picture =
            qvariant_cast<QPixmap>(
                GuardedTextDocument::readResource(QTextDocument::ImageResource, QUrl::fromLocalFile(picturePath)))
                .toImage();
        QCOMPARE(picture.size(), QSize(3, 2));
        const QImage missing =
            qvariant_cast<QPixmap>(
                GuardedTextDocument::readResource(QTextDocument::ImageResource, QUrl::fromLocalFile(notAPicture)))
                .toImage();
        QVERIFY(!missing.isNull());
        QVERIFY(missing.size() != QSize(3, 2));
        QCOMPARE(GuardedTextDocument::readResource(QTextDocument::StyleSheetResource, QUrl::fromLocalFile(sheetPath))
                     .toByteArray(),
                 QByteArray("p { color: red; }"));
        // A document Qt makes by itself (a copy of a selection) knows no kind: a style sheet's bytes.
        QCOMPARE(GuardedTextDocument::readResource(-1, QUrl::fromLocalFile(sheetPath)).toByteArray(),
                 QByteArray("p { color: red; }"));
    }

    // Relative picture and style sheet names lead to the document's own folder, whatever the
    // program's current folder holds; a document that was never saved has no folder to lead to.
    void relativeNamesLeadToTheDocumentsFolder_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("found");
        QTest::newRow("opened") << "open" << true;
        QTest::newRow("opened in the background") << "background" << true;
        QTest::newRow("restored after a crash") << "restore" << true;
        QTest::newRow("never saved") << "new" << false;
    }

    void relativeNamesLeadToTheDocumentsFolder()
    {
        QFETCH(QString, how);
        QFETCH(bool, found);
        const QString documents = folder->filePath(QStringLiteral("documents"));
        const QString started = folder->filePath(QStringLiteral("started here"));
        QVERIFY(QDir().mkpath(documents) && QDir().mkpath(started));
        const QString page = documents + QStringLiteral("/page.html");
        const QByteArray html(
            "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"sheet.css\"></head><body><p>text "
            "<img src=\"picture.png\"></p></body></html>");
        QVERIFY(TestEnv::writeFile(page, html));
        QVERIFY(TestEnv::writeFile(documents + QStringLiteral("/picture.png"), pngBytes(3, 2)));
        QVERIFY(TestEnv::writeFile(documents + QStringLiteral("/sheet.css"), "p { color: #00ff00; }"));
        // What the current folder holds is never what a document names.
        QVERIFY(TestEnv::writeFile(started + QStringLiteral("/picture.png"), pngBytes(5, 5)));
        QVERIFY(TestEnv::writeFile(started + QStringLiteral("/sheet.css"), "p { color: #ff0000; }"));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(started));
        const auto back = qScopeGuard([&] {
            QDir::setCurrent(previous);
            DocumentLoader::backgroundAbove = qint64(1) << 20;
        });

        Document document;
        if (how == QLatin1String("open") || how == QLatin1String("background")) {
            if (how == QLatin1String("background"))
                DocumentLoader::backgroundAbove = -1;
            QCOMPARE(document.load(page, false), NVKGlobal::FileOpening::Opened);
            QTRY_VERIFY(!document.loading());
        } else if (how == QLatin1String("restore")) {
            document.restoreUnsaved(page, QString::fromUtf8(html), true, TextFormat());
        } else {
            document.textDocument()->setHtml(QString::fromUtf8(html));
        }
        QTextDocument* text = document.textDocument();
        const QImage drawn =
            qvariant_cast<QPixmap>(text->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("picture.png"))))
                .toImage();
        QVERIFY(!drawn.isNull());
        QCOMPARE(drawn.size() == QSize(3, 2), found);
        QVERIFY(drawn.size() != QSize(5, 5));
        const QColor color = text->begin().begin().fragment().charFormat().foreground().color();
        QCOMPARE(color, found ? QColor(0, 255, 0) : QColor(Qt::black));
    }

    // A picture file of a few hundred bytes that describes 30000 x 30000 pixels is not decoded
    // (gigabytes at once): drawn missing, from a file or from a data: address.
    void hugePictureDrawnMissing()
    {
        const QByteArray png = hugePng(30000, 30000);
        QVERIFY(png.size() < 1000);
        const QString path = folder->filePath(QStringLiteral("huge.png"));
        QVERIFY(TestEnv::writeFile(path, png));
        for (const QString& source :
             {QUrl::fromLocalFile(path).toString(), QString::fromLatin1("data:image/png;base64," + png.toBase64())}) {
            GuardedTextDocument document;
            QSignalSpy refused(&document, &GuardedTextDocument::pictureTooLarge);
            document.setHtml(QStringLiteral("<p>x <img src=\"%1\"> y</p>").arg(source));
            QVERIFY(document.documentLayout()->documentSize().height() > 0);
            const QImage drawn =
                qvariant_cast<QPixmap>(document.resource(QTextDocument::ImageResource, QUrl(source))).toImage();
            QVERIFY2(!drawn.isNull() && drawn.width() < 100, qPrintable(source.left(30)));
            QCOMPARE(refused.count(), 1);
            QCOMPARE(refused[0][0].toSize(), QSize(30000, 30000));
        }
        // An opened document says so in its bar, once laid out.
        const QString page = folder->filePath(QStringLiteral("page.html"));
        QVERIFY(TestEnv::writeFile(page, "<p>x <img src=\"huge.png\"> y</p>"));
        Document document;
        QStringList told;
        connect(&document, &Document::notice, this, [&](const Notice& notice) { told << notice.text; });
        QCOMPARE(document.load(page, false), NVKGlobal::FileOpening::Opened);
        QVERIFY(document.textDocument()->documentLayout()->documentSize().height() > 0);
        const QString side = QLocale().toString(30000);
        QTRY_COMPARE(told, QStringList{QStringLiteral("This document names a picture of %1 \u00D7 %1 pixels, too large "
                                                      "to show: it is drawn as missing, and the file keeps naming it.")
                                           .arg(side)});
    }

    // ---- The program's settings files ----

    void settingsFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Node>("node");
        for (const char* file : {"params.set", "recent.set", "extra.set"}) {
            QTest::addRow("%s: FIFO", file) << QString::fromLatin1(file) << Node::Fifo;
            QTest::addRow("%s: device", file) << QString::fromLatin1(file) << Node::ZeroDevice;
            QTest::addRow("%s: link to a device", file) << QString::fromLatin1(file) << Node::LinkToZeroDevice;
            QTest::addRow("%s: sparse file over 1 MiB", file) << QString::fromLatin1(file) << Node::SparseOverLimit;
            QTest::addRow("%s: folder", file) << QString::fromLatin1(file) << Node::Folder;
        }
    }

    // Read at start before the window shows: each gives the defaults at once, leaves the thing in
    // its place as it was, and says in the error log why the file was not read. No box is shown.
    void settingsFiles()
    {
        QFETCH(QString, file);
        QFETCH(Node, node);
        // Made in the test's folder; the program's own recent.set, which the list reads, leads to it.
        const QString path = folder->filePath(file);
        QVERIFY(makeNode(node, path, NVKGlobal::settingsFileLimit));
        const mode_t type = typeOf(path);
        const QString recentPath = NVKGlobal::settingsPath(QStringLiteral("/recent.set"));
        {
            Watchdog watchdog("reading a hostile settings file");
            if (file == QLatin1String("params.set")) {
                Params params;
                params.path = path;
                QVERIFY(params.load());
                QCOMPARE(params.autosaveDelay, Params().autosaveDelay);
            } else if (file == QLatin1String("recent.set")) {
                QVERIFY(QFile::link(path, recentPath));
                QMenu menu;
                menu.addAction(QStringLiteral("Open all"));
                menu.addAction(QStringLiteral("Clear list"));
                menu.addSeparator();
                RecentFilesList recent(10, &menu, nullptr);
                QCOMPARE(recent.getAllPaths(), QStringList());
                QVERIFY(TestEnv::strayWindows().isEmpty());
                QFile::remove(recentPath);
            } else {
                ExtraSettings extra;
                extra.path = path;
                QVERIFY(!extra.load());
            }
        }
        QCOMPARE(typeOf(path), type);
        const QStringList logs = errorLogs();
        QCOMPARE(logs.size(), 1);
        QVERIFY2(logs[0].startsWith(file + QStringLiteral(": not read")), qPrintable(logs[0]));
    }

    // ---- File lists ----

    void fileLists_data()
    {
        QTest::addColumn<QByteArray>("lines");   // "%1": the test's folder
        QTest::addColumn<Node>("node");          // the list itself, when not the lines
        QTest::addColumn<QString>("told");       // the box's text; "%1": the list's path
        QTest::addColumn<QStringList>("opened"); // file names of the tabs
        const QString refused = QStringLiteral("The file list\n%1\nnames paths that hold control characters, which no "
                                               "file name can hold. Lines skipped: %2");
        QTest::newRow("NUL in a path") << QByteArray("%1/notes.txt") + '\0' + QByteArray(".bak\n%1/other.txt\n")
                                       << Node::Missing << refused.arg(QStringLiteral("%1"), QStringLiteral("1"))
                                       << QStringList{QStringLiteral("other.txt")};
        QTest::newRow("control characters, several lines")
            << QByteArray("%1/other.txt\n\n%1/a\x01.txt\n%1/b\x1b[31m.txt\n") << Node::Missing
            << refused.arg(QStringLiteral("%1"), QStringLiteral("3, 4")) << QStringList{QStringLiteral("other.txt")};
        QTest::newRow("list is a FIFO") << QByteArray() << Node::Fifo << QStringLiteral("Could not open\n%1")
                                        << QStringList{QStringLiteral("New document")};
        QTest::newRow("list is a device") << QByteArray() << Node::ZeroDevice << QStringLiteral("Could not open\n%1")
                                          << QStringList{QStringLiteral("New document")};
        QTest::newRow("list over 1 MiB")
            << QByteArray() << Node::SparseOverLimit
            << QStringLiteral("The file list\n%1\nis larger than 1 MiB: it holds no list of files, and nothing was "
                              "opened from it.")
            << QStringList{QStringLiteral("New document")};
    }

    // A list names what it names: a line that no file can be named by is refused with its number,
    // and the file its name would be cut to (before the NUL) is neither opened nor created.
    void fileLists()
    {
        QFETCH(QByteArray, lines);
        QFETCH(Node, node);
        QFETCH(QString, told);
        QFETCH(QStringList, opened);
        start();
        const QString notes = dir->filePath(QStringLiteral("notes.txt"));
        QVERIFY(TestEnv::writeFile(notes, "user notes: keep me\n"));
        QVERIFY(TestEnv::writeFile(dir->filePath(QStringLiteral("other.txt")), "other\n"));
        const QString list = dir->filePath(QStringLiteral("list.nvkfl"));
        if (node == Node::Missing)
            QVERIFY(TestEnv::writeFile(list, lines.replace("%1", QFile::encodeName(dir->path()))));
        else
            QVERIFY(makeNode(node, list, NVKGlobal::fileListLimit));

        DialogAnswerer answerer;
        answerer.messageBoxClick(QMessageBox::Question, QStringLiteral("How do you want to open this file list?"),
                                 QStringLiteral("Do you want to open the files saved in this list, or open this file "
                                                "as it is?"),
                                 QStringLiteral("Open files"));
        const QString title = node == Node::Missing           ? QStringLiteral("File list")
                              : node == Node::SparseOverLimit ? QStringLiteral("Error")
                                                              : QStringLiteral("Openning error");
        answerer.messageBox(node == Node::Missing ? QMessageBox::Warning : QMessageBox::Critical, title, told.arg(list),
                            QMessageBox::Ok);
        {
            Watchdog watchdog("opening a hostile file list");
            window->open(QStringList{list});
        }
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QStringList names;
        for (int i = 0; i < tabsOf(*window).count(); ++i)
            names << tabsOf(*window).tabText(i);
        QCOMPARE(names, opened);
        QCOMPARE(TestEnv::readFile(notes), QByteArray("user notes: keep me\n"));
        QVERIFY(!recentPathsOf(*window).contains(notes));
        stop();
    }

    // Any other way in (the command line, a drop, the recent list) is refused the same way, and
    // "create it?" never even comes.
    void pathsWithControlCharactersAreRefused()
    {
        start();
        const QString notes = dir->filePath(QStringLiteral("notes.txt"));
        QVERIFY(TestEnv::writeFile(notes, "user notes: keep me\n"));
        DialogAnswerer answerer;
        answerer.messageBox(QMessageBox::Critical, QStringLiteral("Error"),
                            QStringLiteral("The path\n%1\nholds control characters, which no file name can hold: it "
                                           "was not opened.")
                                .arg(notes + QStringLiteral("\u2400.bak")),
                            QMessageBox::Ok);
        window->open(QStringList{notes + QChar(0) + QStringLiteral(".bak")});
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(TestEnv::readFile(notes), QByteArray("user notes: keep me\n"));
        QCOMPARE(tabsOf(*window).count(), 1);
        stop();
    }

    // "Create it?" makes a new file only: one that appeared meanwhile is opened as it is.
    void creatingAMissingFileNeverTruncates()
    {
        const QString path = folder->filePath(QStringLiteral("came back.txt"));
        int error = 0;
        QVERIFY(NVKGlobal::createNewFile(path, nullptr, &error));
        QVERIFY(TestEnv::writeFile(path, "written meanwhile"));
        QVERIFY(!NVKGlobal::createNewFile(path, nullptr, &error));
        QCOMPARE(error, EEXIST);
        QCOMPARE(TestEnv::readFile(path), QByteArray("written meanwhile"));
        QVERIFY(!NVKGlobal::createNewFile(path + QChar(0) + QStringLiteral(".bak"), nullptr, &error));
        QCOMPARE(error, EINVAL);
        QCOMPARE(TestEnv::readFile(path), QByteArray("written meanwhile"));
    }

    // ---- Recovery ----

    void recoveryFolder_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<int>("restored");     // entries offered
        QTest::addColumn<int>("keptAside");    // damaged entries moved into damaged/
        QTest::addColumn<QStringList>("kept"); // files (under the test's folder) still there after
        QTest::addColumn<QStringList>("gone"); // files deleted once the sessions are discarded
        QTest::newRow("recovery folder is a link to a folder of the user's")
            << "link" << 0 << 0
            << QStringList{"user/folder/a.txt", "user/folder/b.entry", "user/1-a/1.entry", "user/1-a/notes.txt"}
            << QStringList();
        QTest::newRow("huge sparse entry") << "huge" << 0 << 1 << QStringList() << QStringList();
        QTest::newRow("entry is a FIFO") << "fifo" << 0 << 1 << QStringList() << QStringList();
        QTest::newRow("entry is a link to a device") << "device" << 0 << 1 << QStringList() << QStringList();
        QTest::newRow("entry names a path with a NUL, restored as a new document")
            << "nul path" << 1 << 0 << QStringList() << QStringList();
        QTest::newRow("files not named like entries")
            << "foreign files" << 1 << 0
            << QStringList{"recovery/5-abc/notes.txt", "recovery/5-abc/b.entry", "recovery/folder/2.entry"}
            << QStringList{"recovery/5-abc/1.entry", "recovery/5-abc/2.entry.AbC123", "recovery/5-abc/3.pending"};
    }

    // What a crashed program, a damaged disk or another user left in the recovery folder: taken
    // at once, damaged entries kept aside for the user (never deleted unread), nothing deleted but
    // the files the store itself writes.
    void recoveryFolder()
    {
        QFETCH(QString, setUp);
        QFETCH(int, restored);
        QFETCH(int, keptAside);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, gone);
        const QString base = folder->path();
        const QString root = base + QStringLiteral("/recovery");
        const QString session = root + QStringLiteral("/5-abc");
        const QByteArray good = recoveryEntry(QStringLiteral("unsaved")).toBytes();
        if (setUp == QLatin1String("link")) {
            QVERIFY(TestEnv::writeFile(base + QStringLiteral("/user/folder/a.txt"), "a"));
            QVERIFY(TestEnv::writeFile(base + QStringLiteral("/user/folder/b.entry"), "b"));
            QVERIFY(TestEnv::writeFile(base + QStringLiteral("/user/1-a/1.entry"), good));
            QVERIFY(TestEnv::writeFile(base + QStringLiteral("/user/1-a/notes.txt"), "notes"));
            QVERIFY(QFile::link(base + QStringLiteral("/user"), root));
        } else if (setUp == QLatin1String("huge")) {
            QVERIFY(makeNode(Node::SparseOverLimit, session + QStringLiteral("/1.entry"), qint64(8) << 30));
        } else if (setUp == QLatin1String("fifo")) {
            QVERIFY(makeNode(Node::Fifo, session + QStringLiteral("/1.entry")));
        } else if (setUp == QLatin1String("device")) {
            QVERIFY(makeNode(Node::LinkToZeroDevice, session + QStringLiteral("/1.entry")));
        } else if (setUp == QLatin1String("nul path")) {
            QVERIFY(TestEnv::writeFile(
                session + QStringLiteral("/1.entry"),
                recoveryEntry(QStringLiteral("x"), base + QStringLiteral("/a") + QChar(0) + QStringLiteral(".bak"))
                    .toBytes()));
        } else {
            QVERIFY(TestEnv::writeFile(session + QStringLiteral("/1.entry"), good));
            QVERIFY(TestEnv::writeFile(session + QStringLiteral("/b.entry"), "not one of ours"));
            QVERIFY(TestEnv::writeFile(session + QStringLiteral("/notes.txt"), "user notes"));
            QVERIFY(TestEnv::writeFile(session + QStringLiteral("/2.entry.AbC123"), "cut short"));
            QVERIFY(TestEnv::writeFile(session + QStringLiteral("/3.pending"), "cut short"));
            QVERIFY(TestEnv::writeFile(root + QStringLiteral("/folder/2.entry"), good));
        }

        RecoveryStore store(root);
        QStringList problems;
        QStringList aside;
        QList<RecoveryStore::AbandonedSession> sessions;
        {
            Watchdog watchdog("reading a hostile recovery folder", std::chrono::seconds(5));
            sessions = store.takeAbandoned(&problems, &aside);
        }
        int entries = 0;
        for (const RecoveryStore::AbandonedSession& taken : std::as_const(sessions))
            entries += int(taken.entries.size());
        QCOMPARE(entries, restored);
        QCOMPARE(aside.size(), keptAside);
        for (const QString& keptPath : std::as_const(aside)) {
            QCOMPARE(QFileInfo(keptPath).path(), store.damagedFolder());
            QVERIFY(typeOf(keptPath) != 0);
        }
        if (setUp == QLatin1String("nul path"))
            QCOMPARE(sessions.value(0).entries.value(0).path, QString());
        if (setUp == QLatin1String("huge"))
            QCOMPARE(QFileInfo(aside.value(0)).size(), (qint64(8) << 30) + 1);
        if (setUp == QLatin1String("link")) {
            QVERIFY(!store.mayWrite());
            QVERIFY(!store.writeEntry(1, recoveryEntry(QStringLiteral("x"))));
            QVERIFY2(problems.value(0).contains(QStringLiteral("not a real folder")), qPrintable(problems.join('\n')));
        }
        for (RecoveryStore::AbandonedSession& taken : sessions)
            store.discard(taken);
        for (const QString& file : std::as_const(kept))
            QVERIFY2(QFileInfo::exists(base + QLatin1Char('/') + file), qPrintable(file));
        for (const QString& file : std::as_const(gone))
            QVERIFY2(!QFileInfo::exists(base + QLatin1Char('/') + file), qPrintable(file));
    }

    // ---- Temporary files of saves cut short ----

    void leftoverTemporaries_data()
    {
        QTest::addColumn<QString>("there");    // what is found under the recorded name
        QTest::addColumn<QString>("recorded"); // %1: the temporary file's path, %2: the document's
        QTest::addColumn<bool>("removed");
        QTest::newRow("the temporary file") << "file"
                                            << "%1" << true;
        QTest::newRow("gone already") << "nothing"
                                      << "%1" << false;
        QTest::newRow("a link in its place") << "link"
                                             << "%1" << false;
        QTest::newRow("a FIFO in its place") << "fifo"
                                             << "%1" << false;
        QTest::newRow("a folder in its place") << "folder"
                                               << "%1" << false;
        QTest::newRow("a file with another name (hard link)") << "hard link"
                                                              << "%1" << false;
        QTest::newRow("another user's file") << "foreign"
                                             << "%1" << false;
        QTest::newRow("the document itself") << "file"
                                             << "%2" << false;
        QTest::newRow("a relative name") << "file"
                                         << "notes.txt.Ab3dE9" << false;
    }

    // What the records of a program that is gone name is deleted only when it is still the
    // temporary file a save of the user's left: never a link, a node, another user's file, a file
    // with other names or one not named as a temporary file.
    void leftoverTemporaries()
    {
        QFETCH(QString, there);
        QFETCH(QString, recorded);
        QFETCH(bool, removed);
        const QString base = folder->path();
        const QString document = base + QStringLiteral("/docs/notes.txt");
        const QString temporary = document + QStringLiteral(".Ab3dE9");
        const QString elsewhere = base + QStringLiteral("/elsewhere.txt");
        QVERIFY(TestEnv::writeFile(document, "the user's notes"));
        QVERIFY(TestEnv::writeFile(elsewhere, "another file"));
        const QByteArray name = QFile::encodeName(temporary);
        if (there == QLatin1String("file") || there == QLatin1String("foreign"))
            QVERIFY(TestEnv::writeFile(temporary, "half a save"));
        else if (there == QLatin1String("link"))
            QVERIFY(QFile::link(elsewhere, temporary));
        else if (there == QLatin1String("fifo"))
            QVERIFY(makeNode(Node::Fifo, temporary));
        else if (there == QLatin1String("folder"))
            QVERIFY(makeNode(Node::Folder, temporary));
        else if (there == QLatin1String("hard link"))
            QCOMPARE(::link(QFile::encodeName(elsewhere).constData(), name.constData()), 0);
        if (there == QLatin1String("foreign") && ::chown(name.constData(), 65534, 65534) != 0)
            QSKIP("only root can give a file to another user");
        const mode_t type = typeOf(temporary);
        const QString recordedPath =
            QString(recorded).replace(QLatin1String("%1"), temporary).replace(QLatin1String("%2"), document);
        const QString root = base + QStringLiteral("/recovery");
        const QString record = root + QStringLiteral("/5-abc/1.temporary");
        QVERIFY(TestEnv::writeFile(record, QFile::encodeName(recordedPath)));

        RecoveryStore store(root);
        QStringList problems;
        QStringList leftovers;
        QList<RecoveryStore::AbandonedSession> sessions = store.takeAbandoned(&problems, nullptr, &leftovers);
        QCOMPARE(sessions.size(), 1);
        QVERIFY(problems.isEmpty());
        QVERIFY(!QFileInfo::exists(record));
        if (removed) {
            QCOMPARE(leftovers, QStringList{QStringLiteral("removed ") + temporary});
            QCOMPARE(typeOf(temporary), mode_t(0));
        } else {
            QCOMPARE(typeOf(temporary), type);
            if (there == QLatin1String("nothing"))
                QVERIFY(leftovers.isEmpty());
            else
                QVERIFY2(leftovers.size() == 1 && leftovers[0].startsWith(QStringLiteral("left alone ") + recordedPath),
                         qPrintable(leftovers.join(QLatin1Char('\n'))));
        }
        QCOMPARE(TestEnv::readFile(document), QByteArray("the user's notes"));
        QCOMPARE(TestEnv::readFile(elsewhere), QByteArray("another file"));
        store.discard(sessions[0]);
        QVERIFY(!QFileInfo::exists(root));
    }

    // A save killed in its middle (kill -9) leaves its temporary file beside the document: the
    // next start deletes it and says so in the log, and leaves everything else as it was.
    void killedSaveCleanedAtNextStart()
    {
        const QString docs = folder->filePath(QStringLiteral("docs"));
        const QString document = docs + QStringLiteral("/notes.txt");
        const QString decoy = document + QStringLiteral(".keepMe"); // named alike, but no save made it
        const QString root = folder->filePath(QStringLiteral("recovery"));
        QVERIFY(TestEnv::writeFile(document, "before"));
        QVERIFY(TestEnv::writeFile(decoy, "the user's own"));
        const auto temporaries = [&] {
            QStringList found = QDir(docs).entryList({QStringLiteral("notes.txt.*")}, QDir::Files | QDir::Hidden);
            found.removeAll(QFileInfo(decoy).fileName());
            return found;
        };
        constexpr qint64 size = qint64(16) << 20;
        QStringList left;
        for (int attempt = 0; attempt < 20 && left.isEmpty(); ++attempt) {
            QProcess child;
            child.start(QStringLiteral(NVK_WRITE_CHILD),
                        {QStringLiteral("saving"), document, QString::number(size), root});
            QVERIFY(child.waitForStarted());
            QElapsedTimer waiting;
            waiting.start();
            while (temporaries().isEmpty() && waiting.elapsed() < 20000 && child.state() == QProcess::Running)
                QThread::usleep(200);
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished());
            left = temporaries();
        }
        QCOMPARE(left.size(), 1);
        const QByteArray saved = TestEnv::readFile(document);
        QVERIFY(saved == "before" || saved == QByteArray(size, 's'));

        RecoveryController recovery(root);
        QWidget parent;
        DialogAnswerer noQuestion;
        recovery.offerRestore(&parent, [] { return nullptr; });
        QVERIFY2(noQuestion.allAnswered(), qPrintable(noQuestion.report()));
        QVERIFY(temporaries().isEmpty());
        QCOMPARE(TestEnv::readFile(document), saved);
        QCOMPARE(TestEnv::readFile(decoy), QByteArray("the user's own"));
        const QString logs = errorLogs().join(QLatin1Char('\n'));
        QVERIFY2(logs.contains(QStringLiteral("temporary files of saves cut short:\nremoved ") + docs +
                               QLatin1Char('/') + left[0]),
                 qPrintable(logs));
    }

    // A document saved while its entry was still being written: the write lands nowhere, so the
    // text never comes back as unsaved after a crash.
    void entryRemovedBeforeItsWriteEnds()
    {
        RecoveryStore store(folder->filePath(QStringLiteral("recovery")));
        QVERIFY(store.writeEntry(1, recoveryEntry(QStringLiteral("first"))));
        const QString entryPath = store.sessionFolder() + QStringLiteral("/1.entry");
        QVERIFY(QFileInfo::exists(entryPath));
        const quint64 ticket = store.entryTicket(1); // a write decided...
        store.removeEntry(1);                        // ...then the document is saved
        QVERIFY(!QFileInfo::exists(entryPath));
        QVERIFY(store.writeEntry(1, recoveryEntry(QStringLiteral("stale")), nullptr, ticket));
        QVERIFY(!QFileInfo::exists(entryPath));
        QCOMPARE(QDir(store.sessionFolder()).entryList(QDir::Files), QStringList{QStringLiteral("lock")});
        // A write decided after the save is kept again.
        QVERIFY(store.writeEntry(1, recoveryEntry(QStringLiteral("edited")), nullptr, store.entryTicket(1)));
        QVERIFY(QFileInfo::exists(entryPath));
        store.removeSession();
    }

private:
    std::unique_ptr<QTemporaryDir> folder;
};

QTEST_MAIN(TestHostileReaders)
#include "tst_hostilereaders.moc"
