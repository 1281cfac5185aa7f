// The one writer of every file the program saves: all or nothing, permissions and links kept.
#include "filesizelimit.h"
#include "io/atomicwrite.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using NVKGlobal::writeFileAtomically;

namespace {

// Returns the file's inode number, or 0 when stat fails; two names that share an inode are one
// file.
ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Gives an existing file a second name through POSIX link; returns true on success.
bool hardLink(const QString& existing, const QString& other)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(other).constData()) == 0;
}

} // namespace

// Every test in this class uses the one temporary folder, dir, which lives as long as the test
// object. Files from one test or data row are still there for the next, so tests reuse names only
// after clearing them.
class TestAtomicWrite : public QObject {
    Q_OBJECT

private slots:
    void writeCreatesAndReplaces()
    {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("replace")));
        const QString path = dir.filePath(QStringLiteral("replace/new.txt"));
        QVERIFY(writeFileAtomically(path, "first"));
        QCOMPARE(TestEnv::readFile(path), QByteArray("first"));
        QVERIFY(writeFileAtomically(path, "second, longer"));
        QCOMPARE(TestEnv::readFile(path), QByteArray("second, longer"));
        // Empty content is a valid write: the file ends up with zero bytes and is not removed.
        QVERIFY(writeFileAtomically(path, ""));
        QCOMPARE(TestEnv::readFile(path), QByteArray());
        // No temporary file is left beside it.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("replace"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("new.txt")});
    }

    void writeKeepsPermissions()
    {
        const QString path = dir.filePath(QStringLiteral("script.sh"));
        QVERIFY(TestEnv::writeFile(path, "echo old\n"));
        // An unusual mode (owner rwx, group r-x, others nothing), so a default mode given to a
        // freshly created file would not match.
        const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadUser | QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup |
                                               QFile::ExeGroup;
        QVERIFY(QFile::setPermissions(path, permissions));
        QVERIFY(writeFileAtomically(path, "echo new\n"));
        QCOMPARE(TestEnv::readFile(path), QByteArray("echo new\n"));
        QCOMPARE(QFile::permissions(path), permissions);
    }

    void writeThroughSymlinkUpdatesTarget()
    {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("real")));
        const QString target = dir.filePath(QStringLiteral("real/target.txt"));
        const QString link = dir.filePath(QStringLiteral("link.txt"));
        const QString chain = dir.filePath(QStringLiteral("chain.txt"));
        QVERIFY(TestEnv::writeFile(target, "old"));
        // The link text is relative, so it has to be resolved against the link's own folder and
        // not the working directory.
        QVERIFY(QFile::link(QStringLiteral("real/target.txt"), link)); // relative link
        // chain points to link, which points to target, so the second write follows two levels.
        QVERIFY(QFile::link(link, chain));

        QVERIFY(writeFileAtomically(link, "through the link"));
        // The link must stay a link and not be replaced by a regular file that holds the text.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(TestEnv::readFile(target), QByteArray("through the link"));

        QVERIFY(writeFileAtomically(chain, "through two links"));
        QVERIFY(QFileInfo(chain).isSymLink());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(TestEnv::readFile(target), QByteArray("through two links"));
    }

    // A file with two names stays one file: the text saved under one name is the other's too.
    void writeKeepsHardLinks()
    {
        const QString path = dir.filePath(QStringLiteral("linked.txt"));
        const QString other = dir.filePath(QStringLiteral("other name.txt"));
        QVERIFY(TestEnv::writeFile(path, "old text, longer than the next one\n"));
        QVERIFY(hardLink(path, other));
        // First shorter, then longer than what the file holds, so both cutting the shared file
        // down and growing it are checked.
        for (const QByteArray& bytes : {QByteArray("shorter\n"), QByteArray("a text longer than any before it\n")}) {
            QVERIFY(writeFileAtomically(path, bytes));
            QCOMPARE(TestEnv::readFile(path), bytes);
            QCOMPARE(TestEnv::readFile(other), bytes);
            // The same inode means the file was rewritten in place, not replaced by a new file
            // renamed over one of its names.
            QCOMPARE(inodeOf(path), inodeOf(other));
        }
    }

    void failedWriteLeavesOldFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing directory") << QStringLiteral("/nonexistent-dir-nvk/sub/file.txt");
        // A marker, because a data row cannot know the temporary folder's path; the test swaps it
        // for a real directory named like a file.
        QTest::newRow("directory in place of the file") << QStringLiteral("<dir>");
        // The file exists and can be read but cannot be written, so the content to keep is not
        // empty.
        QTest::newRow("file in /proc") << QStringLiteral("/proc/version");
    }

    void failedWriteLeavesOldFile()
    {
        QFETCH(QString, path);
        if (path == QLatin1String("<dir>")) {
            path = dir.filePath(QStringLiteral("folder.txt"));
            QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder.txt")));
        }
        const QByteArray before = TestEnv::readFile(path);
        QString error;
        // A failed write must return false and also fill in the error text.
        QVERIFY(!writeFileAtomically(path, "replacement", &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(TestEnv::readFile(path), before);
    }

    void writePastFileSizeLimitLeavesOldFile_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("size");
        // With a hard link the file must be written in place, so a write past the limit must still
        // leave the old bytes there.
        QTest::addColumn<bool>("linked"); // written in place
        QTest::newRow("large write") << 1000 << 100000 << false;
        // A short write that fits in one buffer must be caught as well.
        QTest::newRow("small write") << 32 << 500 << false;
        QTest::newRow("in place, large write") << 1000 << 100000 << true;
        // The old file holds 4000 bytes, so a 5000-byte write under a 4500-byte limit fails only
        // once it passes the old size.
        QTest::newRow("in place, past the old size") << 4500 << 5000 << true;
        QTest::newRow("in place, within the old size") << 32 << 500 << true;
    }

    void writePastFileSizeLimitLeavesOldFile()
    {
        QFETCH(int, limit);
        QFETCH(int, size);
        QFETCH(bool, linked);
        const QString path = dir.filePath(QStringLiteral("big.txt"));
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        const QByteArray old(4000, 'o');
        QVERIFY(TestEnv::writeFile(path, old));
        // Removes the second name an earlier row may have left in the shared folder, so hardLink
        // can create it again.
        QFile::remove(other);
        if (linked)
            QVERIFY(hardLink(path, other));
        QString error;
        {
            FileSizeLimit fileSizeLimit(limit);
            QVERIFY(!writeFileAtomically(path, QByteArray(size, 'n'), &error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(TestEnv::readFile(path), old);
        if (linked)
            QCOMPARE(TestEnv::readFile(other), old);
        // Only big.txt may match "big*"; a leftover file with that prefix from the failed write
        // would raise the count.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("big*")}, QDir::Files | QDir::Hidden).size(), 1);
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(TestAtomicWrite)
#include "tst_atomicwrite.moc"
