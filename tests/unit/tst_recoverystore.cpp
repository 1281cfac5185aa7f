// The recovery folder: entries that read back exactly what was written, writes that are all or
// nothing, damaged entries left out with a reason, and locks that keep programs off each other's data.
#include "filesizelimit.h"
#include "recovery/recoverystore.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(RecoveryEntry)

namespace {

RecoveryEntry entry(const QString& content, const QString& path = QString(), int order = 0)
{
    RecoveryEntry e;
    e.content = content;
    e.path = path;
    e.order = order;
    e.written = QDateTime::currentDateTimeUtc();
    return e;
}

int modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

QStringList sessionFolders(const QString& root)
{
    return QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

class TestRecoveryStore : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        root = dir->filePath(QStringLiteral("recovery"));
    }

    void entryRoundTrip_data()
    {
        QTest::addColumn<RecoveryEntry>("original");
        QTest::newRow("new document, HTML") << [] {
            RecoveryEntry e = entry(QStringLiteral("<html><body><p><b>bold</b> é ✓</p></body></html>"));
            e.rich = true;
            return e;
        }();
        QTest::newRow("UTF-16LE with CRLF") << [] {
            RecoveryEntry e = entry(QStringLiteral("line one\nline two\n"), QStringLiteral("/docs/a.txt"), 3);
            e.format = {TextFormat::Encoding::Utf16LE, TextFormat::LineEnd::CRLF, {}};
            return e;
        }();
        QTest::newRow("Latin-1 with CR") << [] {
            RecoveryEntry e = entry(QStringLiteral("caf\u00e9\n"), QStringLiteral("/docs/b.txt"));
            e.format = {TextFormat::Encoding::Latin1, TextFormat::LineEnd::CR, {}};
            return e;
        }();
        QTest::newRow("every encoding name: UTF-32BE") << [] {
            RecoveryEntry e = entry(QStringLiteral("\U0001F600"), QStringLiteral("/docs/c.txt"));
            e.format = {TextFormat::Encoding::Utf32BE, TextFormat::LineEnd::LF, {}};
            return e;
        }();
        QTest::newRow("chosen by the user: Shift_JIS") << [] {
            RecoveryEntry e = entry(QStringLiteral("\u65e5\u672c"), QStringLiteral("/docs/j.txt"));
            e.format = {TextFormat::Encoding::ShiftJis, TextFormat::LineEnd::CRLF, {}};
            e.format.chosen = true;
            return e;
        }();
        QTest::newRow("UTF-8 with BOM") << [] {
            RecoveryEntry e = entry(QStringLiteral("x"), QStringLiteral("/docs/d.txt"));
            e.format.encoding = TextFormat::Encoding::Utf8Bom;
            return e;
        }();
        // Characters standing for undecodable bytes, and a lone high surrogate: not valid UTF-16,
        // yet part of the document's text.
        QTest::newRow("lone surrogates") << entry(QString(QChar(0xDC80)) + QStringLiteral("a") + QChar(0xDCFF) +
                                                  QChar(0xD800));
        QTest::newRow("empty") << entry(QString());
        QTest::newRow("path with spaces and quotes")
            << entry(QStringLiteral("t"), QStringLiteral("/docs/odd \"name\" é.txt"));
        QTest::newRow("NUL and separators")
            << entry(QStringLiteral("a") + QChar(0) + QChar(0x2029) + QStringLiteral("b"));
    }

    void entryRoundTrip()
    {
        QFETCH(RecoveryEntry, original);
        QString error;
        const std::optional<RecoveryEntry> read = RecoveryEntry::fromBytes(original.toBytes(), &error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->content, original.content);
        QCOMPARE(read->rich, original.rich);
        QCOMPARE(read->path, original.path);
        QVERIFY(read->format == original.format);
        QCOMPARE(read->format.chosen, original.format.chosen);
        QCOMPARE(read->order, original.order);
        QCOMPARE(read->written, original.written);
    }

    // A file with mixed line ends, restored after a crash, still saves every line it had with its own
    // end; the typed line takes the dominant one. A damaged map costs only that, never the text.
    void mixedLineEndsSurviveARestore()
    {
        const QByteArray file("a\r\nb\nc\r\nd\r\n");
        RecoveryEntry original;
        original.content = decodeDocument(file, &original.format) + QStringLiteral("typed\n");
        original.path = QStringLiteral("/docs/mixed.txt");
        const QByteArray bytes = original.toBytes();
        QString error;
        std::optional<RecoveryEntry> read = RecoveryEntry::fromBytes(bytes, &error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->content, original.content);
        QCOMPARE(encodeDocument(read->content, &read->format), QByteArray("a\r\nb\nc\r\nd\r\ntyped\r\n"));

        QByteArray damaged = bytes;
        damaged[damaged.size() - 2] = char(damaged.at(damaged.size() - 2) ^ 1);
        read = RecoveryEntry::fromBytes(damaged, &error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->content, original.content);
        QCOMPARE(encodeDocument(read->content, &read->format), QByteArray("a\r\nb\r\nc\r\nd\r\ntyped\r\n"));
    }

    // A later version may add fields and name encodings this one does not know: the text still reads.
    void laterVersionsStillRead()
    {
        QByteArray bytes = entry(QStringLiteral("text"), QStringLiteral("/a.txt")).toBytes();
        bytes.replace("\"version\":1", "\"version\":7,\"newField\":[1,2]");
        bytes.replace("\"encoding\":\"UTF-8\"", "\"encoding\":\"EBCDIC-US\"");
        bytes.replace("\"lineEnd\":\"LF\"", "\"lineEnd\":\"NEL\"");
        QString error;
        const std::optional<RecoveryEntry> read = RecoveryEntry::fromBytes(bytes, &error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->content, QStringLiteral("text"));
        QCOMPARE(read->path, QStringLiteral("/a.txt"));
        QVERIFY(read->format == TextFormat());
    }

    void damagedEntriesAreRefused_data()
    {
        const QByteArray good = entry(QStringLiteral("some unsaved text"), QStringLiteral("/a.txt")).toBytes();
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty file") << QByteArray() << "not a recovery entry";
        QTest::newRow("another file") << QByteArray("#version 1\n9.8\n") << "not a recovery entry";
        QTest::newRow("cut in the header") << good.left(good.indexOf("\"path\"")) << "the header is cut";
        QTest::newRow("cut in the content") << good.chopped(3) << "the content has";
        QTest::newRow("grown content") << good + "xx"
                                       << "the content has";
        QByteArray flipped = good;
        flipped[flipped.size() - 2] = char(flipped.at(flipped.size() - 2) ^ 0x20);
        QTest::newRow("a changed byte") << flipped << "checksum";
        QByteArray header = good;
        header.replace("{\"", "{x\"");
        QTest::newRow("damaged header") << header << "the header is damaged";
        QByteArray noVersion = good;
        noVersion.replace("\"version\":1", "\"version\":0");
        QTest::newRow("no version") << noVersion << "no version";
        QByteArray utf8 = good;
        utf8.replace("\"contentEncoding\":\"UTF-16LE\"", "\"contentEncoding\":\"UTF-8\"");
        QTest::newRow("unknown content encoding") << utf8 << "unknown content encoding";
    }

    void damagedEntriesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!RecoveryEntry::fromBytes(bytes, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void sessionLifetime()
    {
        RecoveryStore store(root);
        QVERIFY(!QFileInfo::exists(root)); // nothing is made before there is something to keep
        QVERIFY(store.writeEntry(1, entry(QStringLiteral("first"))));
        QVERIFY(store.writeEntry(2, entry(QStringLiteral("second"))));
        QVERIFY(store.writeEntry(1, entry(QStringLiteral("first, again"))));
        const QString session = store.sessionFolder();
        QCOMPARE(QDir(session).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("1.entry"), QStringLiteral("2.entry"), QStringLiteral("lock")}));
        QCOMPARE(SessionLock::ownerPid(session + QStringLiteral("/lock")), QCoreApplication::applicationPid());
        const std::optional<RecoveryEntry> first =
            RecoveryEntry::fromBytes(TestEnv::readFile(session + QStringLiteral("/1.entry")));
        QVERIFY(first);
        QCOMPARE(first->content, QStringLiteral("first, again"));

        store.removeEntry(2);
        QVERIFY(!QFileInfo::exists(session + QStringLiteral("/2.entry")));

        // A session folder deleted under the program is made again on the next write.
        QVERIFY(QDir(root).removeRecursively());
        QVERIFY(store.writeEntry(3, entry(QStringLiteral("third"))));
        QVERIFY(QFileInfo::exists(session + QStringLiteral("/3.entry")));

        store.removeSession();
        QVERIFY(!QFileInfo::exists(root));
    }

    // The entries hold the user's text: folders 0700 and files 0600 whatever the umask, rewrites
    // included, so that no other user can read them.
    void privateWhateverTheUmask_data()
    {
        QTest::addColumn<int>("umask");
        QTest::newRow("022") << 0022;
        QTest::newRow("000") << 0000;
        QTest::newRow("277") << 0277;
    }

    void privateWhateverTheUmask()
    {
        QFETCH(int, umask);
        RecoveryStore store(root);
        const mode_t previous = ::umask(mode_t(umask));
        const bool written = store.writeEntry(1, entry(QStringLiteral("secret"))) &&
                             store.writeEntry(2, entry(QStringLiteral("other"))) &&
                             store.writeEntry(1, entry(QStringLiteral("secret, again")));
        ::umask(previous);
        QVERIFY(written);
        const QString session = store.sessionFolder();
        QCOMPARE(modeOf(root), 0700);
        QCOMPARE(modeOf(session), 0700);
        for (const QString& name : {QStringLiteral("1.entry"), QStringLiteral("2.entry"), QStringLiteral("lock")})
            QCOMPARE(modeOf(session + QLatin1Char('/') + name), 0600);
        store.removeSession();
    }

    void removeSessionLeavesOthersAlone()
    {
        RecoveryStore other(root);
        QVERIFY(other.writeEntry(1, entry(QStringLiteral("other's"))));
        RecoveryStore own(root);
        QVERIFY(own.writeEntry(1, entry(QStringLiteral("own"))));
        own.removeSession();
        QCOMPARE(sessionFolders(root), QStringList{QFileInfo(other.sessionFolder()).fileName()});
        QVERIFY(QFileInfo::exists(other.sessionFolder() + QStringLiteral("/1.entry")));
    }

    // A write that fails half-way leaves the previous entry whole.
    void failedWriteKeepsPreviousEntry()
    {
        RecoveryStore store(root);
        QVERIFY(store.writeEntry(1, entry(QStringLiteral("kept"))));
        const QByteArray before = TestEnv::readFile(store.sessionFolder() + QStringLiteral("/1.entry"));
        {
            FileSizeLimit limit(4096);
            QString error;
            QVERIFY(!store.writeEntry(1, entry(QString(100000, QLatin1Char('x'))), &error));
            QVERIFY(!error.isEmpty());
        }
        QCOMPARE(TestEnv::readFile(store.sessionFolder() + QStringLiteral("/1.entry")), before);
        QCOMPARE(QDir(store.sessionFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no leftovers
    }

    // A program that ended without removing its session (its store is gone, the lock with it)
    // leaves entries that the next program takes, in tab order; damaged ones are moved aside, kept.
    void abandonedSessionIsTaken()
    {
        QString crashedFolder;
        {
            RecoveryStore crashed(root);
            QVERIFY(crashed.writeEntry(7, entry(QStringLiteral("second tab"), QStringLiteral("/b.txt"), 1)));
            QVERIFY(crashed.writeEntry(3, entry(QStringLiteral("first tab"), QString(), 0)));
            QVERIFY(crashed.writeEntry(9, entry(QStringLiteral("damaged"), QString(), 2)));
            crashedFolder = crashed.sessionFolder();
        }
        const QString damaged = crashedFolder + QStringLiteral("/9.entry");
        QByteArray bytes = TestEnv::readFile(damaged);
        QVERIFY(TestEnv::writeFile(damaged, bytes.chopped(1)));
        // A temporary file of a write cut short by the crash is no entry.
        QVERIFY(TestEnv::writeFile(crashedFolder + QStringLiteral("/4.entry.aBcDeF"), "partial"));

        RecoveryStore next(root);
        QStringList problems;
        QStringList kept;
        QList<RecoveryStore::AbandonedSession> sessions = next.takeAbandoned(&problems, &kept);
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions[0].entries.size(), 2);
        QCOMPARE(sessions[0].entries[0].content, QStringLiteral("first tab"));
        QCOMPARE(sessions[0].entries[1].content, QStringLiteral("second tab"));
        QCOMPARE(sessions[0].entries[1].path, QStringLiteral("/b.txt"));
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].startsWith(damaged + QStringLiteral(": the file has")), qPrintable(problems[0]));
        QCOMPARE(kept.size(), 1);
        QCOMPARE(QFileInfo(kept[0]).path(), next.damagedFolder());
        QCOMPARE(TestEnv::readFile(kept[0]), bytes.chopped(1));
        // The lock now names this program.
        QCOMPARE(SessionLock::ownerPid(crashedFolder + QStringLiteral("/lock")), QCoreApplication::applicationPid());

        // While it is held, nobody else takes it.
        RecoveryStore third(root);
        QVERIFY(third.takeAbandoned(nullptr).isEmpty());

        next.discard(sessions[0]);
        QVERIFY(!QFileInfo::exists(crashedFolder));
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("damaged")});
    }

    void sessionLetGoIsOfferedAgain()
    {
        {
            RecoveryStore crashed(root);
            QVERIFY(crashed.writeEntry(1, entry(QStringLiteral("text"))));
        }
        RecoveryStore next(root);
        QCOMPARE(next.takeAbandoned(nullptr).size(), 1); // taken and let go at once
        QCOMPARE(next.takeAbandoned(nullptr).size(), 1);
    }

    // Whether a session is abandoned depends on its lock alone.
    void lockRules_data()
    {
        QTest::addColumn<QString>("lockContent");
        QTest::addColumn<bool>("heldByAnotherProcess");
        QTest::addColumn<bool>("taken");
        // A process id that a running process has (ours) but no hold: the id was reused after a crash.
        QTest::newRow("stale lock, reused process id")
            << QString::number(QCoreApplication::applicationPid()) << false << true;
        QTest::newRow("stale lock, process gone") << QStringLiteral("999999999") << false << true;
        QTest::newRow("stale lock, no process id") << QString() << false << true;
        QTest::newRow("held by a running program") << QStringLiteral("1") << true << false;
    }

    void lockRules()
    {
        QFETCH(QString, lockContent);
        QFETCH(bool, heldByAnotherProcess);
        QFETCH(bool, taken);

        const QString session = root + QStringLiteral("/1234-abc");
        QVERIFY(TestEnv::writeFile(session + QStringLiteral("/1.entry"), entry(QStringLiteral("x")).toBytes()));
        QVERIFY(TestEnv::writeFile(session + QStringLiteral("/lock"), lockContent.toLatin1() + '\n'));
        QProcess holder;
        if (heldByAnotherProcess) {
            // One process holding the file as a running editor would (flock(1) would pass it to a child).
            holder.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                                     QStringLiteral("import fcntl, sys, time\nf = open(sys.argv[1])\n"
                                                                    "fcntl.flock(f, fcntl.LOCK_EX)\ntime.sleep(60)"),
                                                     session + QStringLiteral("/lock")});
            QVERIFY(holder.waitForStarted());
            QTRY_VERIFY(isLockedElsewhere(session + QStringLiteral("/lock")));
        }
        RecoveryStore store(root);
        QCOMPARE(store.takeAbandoned(nullptr).size(), taken ? 1 : 0);
        if (heldByAnotherProcess) {
            holder.kill(); // the holder dies: its data is free
            holder.waitForFinished();
            QCOMPARE(store.takeAbandoned(nullptr).size(), 1);
        }
    }

    // Entries in a folder whose lock is missing are taken under a new lock; an empty folder
    // without a lock (being made, or left by a crash at that moment) is removed, not taken.
    void foldersWithoutLock()
    {
        const QString withEntry = root + QStringLiteral("/1-a");
        const QString empty = root + QStringLiteral("/2-b");
        QVERIFY(TestEnv::writeFile(withEntry + QStringLiteral("/1.entry"), entry(QStringLiteral("x")).toBytes()));
        QVERIFY(QDir().mkpath(empty));
        RecoveryStore store(root);
        const QList<RecoveryStore::AbandonedSession> sessions = store.takeAbandoned(nullptr);
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions[0].folder, withEntry);
        QVERIFY(sessions[0].lock->isHeld());
        QVERIFY(!QFileInfo::exists(empty));
    }

    // The live session of another store (another program) is never taken, ours neither.
    void liveSessionsAreNotTaken()
    {
        RecoveryStore first(root);
        QVERIFY(first.writeEntry(1, entry(QStringLiteral("first program"))));
        RecoveryStore second(root);
        QVERIFY(second.writeEntry(1, entry(QStringLiteral("second program"))));
        QVERIFY(first.takeAbandoned(nullptr).isEmpty());
        QVERIFY(second.takeAbandoned(nullptr).isEmpty());
    }

private:
    static bool isLockedElsewhere(const QString& path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0)
            ::close(fd);
        return locked;
    }

    std::unique_ptr<QTemporaryDir> dir;
    QString root;
};

QTEST_GUILESS_MAIN(TestRecoveryStore)
#include "tst_recoverystore.moc"
