// Only regular files are read as documents or file lists: FIFOs, sockets, devices and folders are
// refused with the "Openning error" box, by every way of opening, without reading from them and
// without waiting for a writer; a large file is read only after the user agreed.
#include "widgets/fileopening.h"
#include "document/diskwatch.h"
#include "editor/editor.h"
#include "io/regularfile.h"
#include "mainwindow/mainwindow.h"
#include "settings/recentfileslist.h"
#include "widgets/messagebar.h"

#include "dialoganswerer.h"
#include "mainwindowfixture.h"
#include "messages.h"
#include "testenv.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace WindowParts;

namespace {

const QString openingErrorTitle = QStringLiteral("Openning error");
const QString largeFileTitle = QStringLiteral("Large file");

QString largeFileText(const QString& path, qint64 size)
{
    return QStringLiteral("The file\n%1\nis large (%2). Opening it can take a long time and much memory.\n"
                          "Do you want to open it ?")
        .arg(path, QLocale().formattedDataSize(size));
}

void type(Editor* editor, const QString& text)
{
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, text);
}

// Watches the FIFOs of a test: a reader that waits on one for a writer longer than a moment gets
// one, which ends its wait, and the test fails instead of hanging.
class FifoWatch {
public:
    explicit FifoWatch(QStringList watched)
        : fifos(std::move(watched))
        , thread([this] { run(); })
    {
    }
    ~FifoWatch()
    {
        stop = true;
        thread.join();
    }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool readerWaited() const { return waited; }

private:
    void run()
    {
        // Opening a FIFO to check it takes microseconds; only a reader still there later waits.
        const auto start = std::chrono::steady_clock::now();
        while (!stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
                continue;
            for (const QString& fifo : fifos) {
                // Without a reader this fails with ENXIO; with one it succeeds and closing at once
                // gives the reader the end of the file.
                const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0) {
                    waited = true;
                    ::close(writer);
                }
            }
        }
    }

    const QStringList fifos;
    std::atomic<bool> stop{false};
    std::atomic<bool> waited{false};
    std::thread thread;
};

} // namespace

class TestFileOpening : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }

    void init()
    {
        TestEnv::cleanProgramDir();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        NVKGlobal::largeFileQuestionAbove = NVKGlobal::largeFileSize;
    }

    void cleanup()
    {
        NVKGlobal::largeFileQuestionAbove = NVKGlobal::largeFileSize;
        for (int socket : std::as_const(sockets))
            ::close(socket);
        sockets.clear();
        dir.reset();
        TestEnv::verifyNoStrayWindows();
    }

    void kindsOfFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<NVKGlobal::FileOpening>("result");
        using R = NVKGlobal::FileOpening;
        QTest::newRow("regular file") << "regular" << R::Opened;
        QTest::newRow("empty file") << "empty" << R::Opened;
        QTest::newRow("link to a regular file") << "link to regular" << R::Opened;
        QTest::newRow("fifo") << "fifo" << R::NotRegular;
        QTest::newRow("link to a fifo") << "link to fifo" << R::NotRegular;
        QTest::newRow("socket") << "socket" << R::NotRegular;
        QTest::newRow("/dev/null") << "/dev/null" << R::NotRegular;
        QTest::newRow("/dev/zero") << "/dev/zero" << R::NotRegular;
        QTest::newRow("directory") << "directory" << R::NotRegular;
        QTest::newRow("missing") << "missing" << R::Failed;
        QTest::newRow("dangling link") << "dangling link" << R::Failed;
    }
    void kindsOfFile()
    {
        QFETCH(QString, kind);
        QFETCH(NVKGlobal::FileOpening, result);
        const QString path = kind.startsWith(QLatin1Char('/')) ? kind : make(kind, QStringLiteral("file"));
        QVERIFY(!path.isEmpty());
        const FifoWatch watch(fifos());
        QFile source;
        QCOMPARE(NVKGlobal::openRegularFile(path, &source), result);
        QVERIFY(!watch.readerWaited());
        QCOMPARE(source.isOpen(), result == NVKGlobal::FileOpening::Opened);
        if (source.isOpen()) {
            const QByteArray expected = kind == QLatin1String("empty") ? QByteArray() : QByteArray("text\n");
            QCOMPARE(source.size(), expected.size());
            QCOMPARE(source.readAll(), expected);
        }
    }

    // Every way a path reaches the window, for every kind that is not a regular file.
    void specialFilesAreRefused_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("kind");
        for (const char* way : {"new tab", "untouched tab", "open dialog", "recent entry", "dropped", "file list entry",
                                "file list itself", "reload", "changed on disk"}) {
            for (const char* kind : {"fifo", "socket", "/dev/zero", "directory", "link to fifo"}) {
                // The open dialog goes into a directory instead of choosing it.
                if (qstrcmp(way, "open dialog") == 0 && qstrcmp(kind, "directory") == 0)
                    continue;
                QTest::addRow("%s: %s", way, kind) << QString::fromLatin1(way) << QString::fromLatin1(kind);
            }
        }
    }
    void specialFilesAreRefused()
    {
        QFETCH(QString, way);
        QFETCH(QString, kind);
        const bool isList = way == QLatin1String("file list itself");
        // The document's own file is swapped: reloaded by the user, or noticed by the disk watch.
        const bool watched = way == QLatin1String("changed on disk");
        const bool reload = watched || way == QLatin1String("reload");
        const QString regular = make(QStringLiteral("regular"), QStringLiteral("doc.txt"));
        const QString name = reload ? QStringLiteral("doc.txt") : isList ? QStringLiteral("special.nvkfl") : QString();
        const auto makeSpecial = [&] {
            return name.isEmpty() ? (kind.startsWith(QLatin1Char('/')) ? kind : make(kind, QStringLiteral("special")))
                                  : make(kind, name);
        };
        // A reloaded file is swapped for the special one later; the others exist from the start,
        // so that the recent list the window starts with can name one.
        const QString madeFirst = reload ? QString() : makeSpecial();
        if (way == QLatin1String("recent entry"))
            QVERIFY(writeRecentFiles({madeFirst}));

        NVKMainWin win;
        actionOf(win, "optAskFileListOpening")->setChecked(false);
        Editor* editor = win.editorAt(0);
        if (reload) {
            win.open(QStringList{regular});
            QCOMPARE(editor->file->fileName(), regular);
        } else if (way != QLatin1String("untouched tab")) {
            type(editor, QStringLiteral("kept"));
        }
        const QString before = editor->toPlainText();
        const int tabs = tabsOf(win).count();

        // A reloaded file is swapped for the special one under the same name; a device keeps its own
        // name unless another one is needed.
        if (reload)
            QVERIFY(QFile::remove(regular));
        const QString path = reload ? makeSpecial() : madeFirst;
        QVERIFY(!path.isEmpty());

        DialogAnswerer answerer;
        if (way == QLatin1String("open dialog"))
            answerer.fileDialogMulti(QStringLiteral("Open a file"), QStringList{path});
        if (!watched) // no box comes from a timer: the bar above the text tells it
            answerer.messageBox(QMessageBox::Critical, openingErrorTitle, Messages::couldNotOpen(path), QMessageBox::Ok,
                                QMessageBox::Ok);
        {
            const FifoWatch watch(fifos());
            if (way == QLatin1String("open dialog")) {
                actionOf(win, "actionOpen")->trigger();
            } else if (way == QLatin1String("recent entry")) {
                menuOf(win, "recentMenu")->actions().value(3)->trigger(); // the newest entry, Ctrl+0
            } else if (way == QLatin1String("dropped")) {
                QMimeData data;
                data.setUrls({QUrl::fromLocalFile(path)});
                QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                editor->dropEvent(&drop);
            } else if (way == QLatin1String("file list entry")) {
                win.open(QStringList{make(QStringLiteral("regular"), QStringLiteral("list.nvkfl"), path.toUtf8())});
            } else if (watched) {
                editor->diskWatch->check();
            } else if (reload) {
                QVERIFY(!editor->reload());
            } else {
                win.open(QStringList{path});
            }
            QVERIFY2(!watch.readerWaited(), "the program waited for a writer");
        }
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(tabsOf(win).count(), tabs);
        QCOMPARE(win.editorAt(0), editor);
        QCOMPARE(editor->toPlainText(), before);
        QCOMPARE(editor->file ? editor->file->fileName() : QString(), reload ? regular : QString());
        QCOMPARE(editor->modified, !reload && way != QLatin1String("untouched tab"));
        if (watched)
            QCOMPARE(editor->messageBar()->text(),
                     QStringLiteral("The file was changed by another program but could not be read again."));
    }

    // The question before a large file, with the limit lowered to a few bytes; at the limit itself
    // nothing is asked.
    void largeFileAsksFirst_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("answer"); // 0: no question
        // File lists are never that large: over their own limit they are refused unread.
        for (const char* way : {"new tab", "untouched tab", "reload"}) {
            QTest::addRow("%s: at the limit", way) << QString::fromLatin1(way) << qint64(64) << 0;
            QTest::addRow("%s: above, yes", way) << QString::fromLatin1(way) << qint64(65) << int(QMessageBox::Yes);
            QTest::addRow("%s: above, no", way) << QString::fromLatin1(way) << qint64(65) << int(QMessageBox::No);
        }
    }
    void largeFileAsksFirst()
    {
        QFETCH(QString, way);
        QFETCH(qint64, size);
        QFETCH(int, answer);
        NVKGlobal::largeFileQuestionAbove = 64;
        const bool reload = way == QLatin1String("reload");
        const bool list = way == QLatin1String("file list");
        // A list as long as the others: one name, then empty lines.
        const QString named = make(QStringLiteral("regular"), QStringLiteral("named.txt"));
        QByteArray content(size, 'x');
        if (list)
            content = named.toUtf8() + QByteArray(size - named.toUtf8().size(), '\n');
        const QString path =
            make(QStringLiteral("regular"), list ? QStringLiteral("big.nvkfl") : QStringLiteral("big.txt"),
                 reload ? QByteArray("small\n") : content);

        NVKMainWin win;
        actionOf(win, "optAskFileListOpening")->setChecked(false);
        Editor* editor = win.editorAt(0);
        if (reload) {
            win.open(QStringList{path});
            QVERIFY(TestEnv::writeFile(path, content));
        } else if (way == QLatin1String("new tab")) {
            type(editor, QStringLiteral("kept"));
        }
        const QString before = editor->toPlainText();
        const int tabs = tabsOf(win).count();

        DialogAnswerer answerer;
        if (answer)
            answerer.messageBox(QMessageBox::Question, largeFileTitle, largeFileText(path, size),
                                QMessageBox::StandardButton(answer), QMessageBox::Yes | QMessageBox::No);
        if (reload)
            QCOMPARE(editor->reload(), answer != QMessageBox::No);
        else
            win.open(QStringList{path});
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        const bool read = answer != QMessageBox::No;
        QCOMPARE(tabsOf(win).count(), tabs + (read && way == QLatin1String("new tab") ? 1 : 0));
        Editor* shown = win.editorAt(tabsOf(win).count() - 1);
        if (read) {
            QCOMPARE(shown->file->fileName(), list ? named : path);
            QCOMPARE(shown->toPlainText(), list ? QStringLiteral("text\n") : QString::fromLatin1(content));
        } else {
            QCOMPARE(shown, editor);
            QCOMPARE(editor->toPlainText(), before);
            QCOMPARE(editor->file ? editor->file->fileName() : QString(), reload ? path : QString());
        }
    }

    // The real limit, with a sparse file that takes no room on the disk.
    void fileAboveOneGibibyte()
    {
        const QString path = dir->filePath(QStringLiteral("sparse.txt"));
        {
            QFile sparse(path);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize(NVKGlobal::largeFileSize + 1));
        }
        QCOMPARE(NVKGlobal::largeFileSize, qint64(1024) * 1024 * 1024);
        NVKMainWin win;
        DialogAnswerer answerer;
        answerer.messageBox(QMessageBox::Question, largeFileTitle, largeFileText(path, NVKGlobal::largeFileSize + 1),
                            QMessageBox::No, QMessageBox::Yes | QMessageBox::No);
        win.open(QStringList{path});
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(tabsOf(win).count(), 1);
        QVERIFY(!win.editorAt(0)->file);
        QVERIFY(win.editorAt(0)->document()->isEmpty());
    }

private:
    // A file system entry of the given kind at dir/name; "" when it could not be made.
    QString make(const QString& kind, const QString& name, const QByteArray& content = "text\n")
    {
        const QString path = dir->filePath(name);
        const QByteArray native = QFile::encodeName(path);
        if (kind == QLatin1String("regular"))
            return TestEnv::writeFile(path, content) ? path : QString();
        if (kind == QLatin1String("empty"))
            return TestEnv::writeFile(path, QByteArray()) ? path : QString();
        if (kind == QLatin1String("link to regular"))
            return QFile::link(make(QStringLiteral("regular"), name + QStringLiteral(".target"), content), path)
                       ? path
                       : QString();
        if (kind == QLatin1String("fifo"))
            return ::mkfifo(native.constData(), 0600) == 0 ? path : QString();
        if (kind == QLatin1String("link to fifo"))
            return QFile::link(make(QStringLiteral("fifo"), name + QStringLiteral(".fifo")), path) ? path : QString();
        if (kind == QLatin1String("directory"))
            return QDir().mkdir(path) ? path : QString();
        if (kind == QLatin1String("missing"))
            return path;
        if (kind == QLatin1String("dangling link"))
            return QFile::link(dir->filePath(QStringLiteral("nowhere")), path) ? path : QString();
        if (kind.startsWith(QLatin1Char('/'))) // a device under another name
            return QFile::link(kind, path) ? path : QString();
        if (kind == QLatin1String("socket")) {
            const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (socket < 0 || size_t(native.size()) >= sizeof(address.sun_path))
                return QString();
            sockets << socket;
            qstrncpy(address.sun_path, native.constData(), sizeof(address.sun_path));
            return ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 ? path : QString();
        }
        return QString();
    }

    // The FIFOs the test made, which FifoWatch keeps an eye on.
    QStringList fifos() const
    {
        QStringList found;
        for (const QFileInfo& info :
             QDir(dir->path()).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
            struct stat status {};
            if (::lstat(QFile::encodeName(info.filePath()).constData(), &status) == 0 && S_ISFIFO(status.st_mode))
                found << info.filePath();
        }
        return found;
    }

    std::unique_ptr<QTemporaryDir> dir;
    QList<int> sockets;
};

QTEST_MAIN(TestFileOpening)
#include "tst_fileopening.moc"
