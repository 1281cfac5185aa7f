// Saving as a user who is not simply the owner of a file of their own: a save keeps what the file
// is. Only regular files are written (a device or FIFO, named or linked, is left alone); a file is
// replaced by a new one only when that one carries the old one's owner, group, mode, ACL and
// attributes and the folder allows it, otherwise it is written in place (read-only, shared and
// sticky folders, hard links). The writes run in a child process as the user each case needs
// ("nobody" through setpriv, a group member, or root), since root may write anywhere. An
// installed program's settings go to the user's own folder.

#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Someone else: the owner of the shared files the saver does not own. No account needs it.
constexpr uid_t otherUser = 4242;

// Who runs the save.
enum Saver { User, GroupMember, Root };

// What the save is pointed at.
enum Target {
    Device,          // a character device with the numbers of /dev/null
    Fifo,            //
    SharedFile,      // another user's file in a group folder, group-writable
    UsersFile,       // a user's private file, saved by root
    StickyFile,      // another user's world-writable file in a sticky folder, as /tmp
    AclAndAttribute, // the saver's own file with an ACL and a user attribute
    HardLink,        // a file with a second name
    ReadOnlyFolder,  // a writable file in a folder nobody may create files in
};

// All a save must keep of the file at a path (links followed).
struct Node {
    ino_t inode = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    dev_t device = 0;
    QMap<QByteArray, QByteArray> attributes;
};

QMap<QByteArray, QByteArray> attributesOf(const QByteArray& path)
{
    QMap<QByteArray, QByteArray> attributes;
    QByteArray list(65536, '\0');
    const ssize_t length = ::listxattr(path.constData(), list.data(), size_t(list.size()));
    for (const QByteArray& name : list.left(std::max<ssize_t>(length, 0)).split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(65536, '\0');
        const ssize_t size = ::getxattr(path.constData(), name.constData(), value.data(), size_t(value.size()));
        attributes.insert(name, value.left(std::max<ssize_t>(size, 0)));
    }
    return attributes;
}

Node nodeAt(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return {};
    return {info.st_ino, info.st_mode, info.st_uid,
            info.st_gid, info.st_rdev, S_ISREG(info.st_mode) ? attributesOf(name) : QMap<QByteArray, QByteArray>()};
}

bool giveTo(const QString& path, uid_t owner, gid_t group)
{
    return ::chown(QFile::encodeName(path).constData(), owner, group) == 0;
}

ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

class TestReadOnlyFolder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The unprivileged user must be able to walk to the folders.
        QVERIFY(setMode(dir.path(), 0755));
        QVERIFY(home.isValid() && setMode(home.path(), 0777));
        if (::geteuid() != 0)
            return;
        const passwd* user = ::getpwnam("nobody");
        const group* userGroup = ::getgrnam("nogroup");
        if (!user || !userGroup)
            QSKIP("running as root without the user nobody and the group nogroup");
        nobody = user->pw_uid;
        nogroup = userGroup->gr_gid;
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("running as root without setpriv: no user to lack permissions");
        runAs = {setpriv, QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                 QStringLiteral("--clear-groups"), QStringLiteral("--")};
        // A folder nobody may not write in must refuse it, or the tests prove nothing.
        const QString probe = makeFolder(QStringLiteral("probe"));
        QVERIFY(setMode(probe, 0555));
        QProcess touch;
        touch.start(runAs.first(), runAs.mid(1) << QStringLiteral("/usr/bin/touch") << probe + QStringLiteral("/x"));
        if (!touch.waitForFinished(10000) || touch.exitStatus() != QProcess::NormalExit)
            QSKIP("setpriv cannot run a process as nobody here");
        if (touch.exitCode() == 0)
            QSKIP("nobody may create files in a read-only folder here");
    }

    void cleanup()
    {
        // QTemporaryDir removes its tree only when every folder in it is writable again.
        for (const QString& folder : std::as_const(lockedFolders))
            setMode(folder, 0755);
        lockedFolders.clear();
    }

    void documentInAFolder_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode"); // 0: no file yet
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("replaced"); // a new file took the old one's place
        QTest::addColumn<int>("sizeLimit"); // bytes the writer may write; 0: no limit
        QTest::newRow("writable folder: replaced at once") << 0777 << 0666 << true << true << 0;
        QTest::newRow("writable folder, new file") << 0777 << 0 << true << true << 0;
        QTest::newRow("read-only folder, writable file: written in place") << 0555 << 0666 << true << false << 0;
        QTest::newRow("read-only folder, read-only file: refused") << 0555 << 0444 << false << false << 0;
        // Written in place, the file must not be cut short by a write that cannot complete.
        QTest::newRow("read-only folder, writable file, past the size limit: refused")
            << 0555 << 0666 << false << false << 5;
        QTest::newRow("read-only folder, no file: refused") << 0555 << 0 << false << false << 0;
    }

    void documentInAFolder()
    {
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        QFETCH(bool, saved);
        QFETCH(bool, replaced);
        QFETCH(int, sizeLimit);
        const QString folder = makeFolder(QString::fromLatin1(QTest::currentDataTag()));
        const QString path = folder + QStringLiteral("/notes.txt");
        const QByteArray old("old text, longer than the new one\n");
        if (fileMode != 0) {
            QVERIFY(TestEnv::writeFile(path, old));
            QVERIFY(setMode(path, mode_t(fileMode)));
            // The user's own file: another's is never replaced, it would change owner.
            if (!runAs.isEmpty())
                QVERIFY(giveTo(path, nobody, nogroup));
        }
        const ino_t before = inodeOf(path);
        QVERIFY(setMode(folder, mode_t(folderMode)));

        QStringList args{QStringLiteral("document"), path, QStringLiteral("new text\n")};
        if (sizeLimit != 0)
            args << QString::number(sizeLimit);
        QString errors;
        const int code = runChild(QStringLiteral(NVK_WRITE_CHILD), args, &errors);
        QVERIFY2(code == 0 || code == 1, qPrintable(errors));
        QCOMPARE(code == 0, saved);
        if (saved) {
            QCOMPARE(TestEnv::readFile(path), QByteArray("new text\n"));
            if (fileMode != 0) {
                QCOMPARE(inodeOf(path) != before, replaced);
                QCOMPARE(int(modeOf(path)), fileMode);
            }
        } else {
            QCOMPARE(QFile::exists(path), fileMode != 0);
            if (fileMode != 0)
                QCOMPARE(TestEnv::readFile(path), old);
            QVERIFY(!errors.trimmed().isEmpty());
        }
        // Nothing is left behind.
        setMode(folder, 0755);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), fileMode != 0 || saved ? 1 : 0);
    }

    // A program installed for every user lies in a folder the user may not write in: params.set
    // and recent.set go to the user's own settings folder, made private on first use, and the files
    // beside the program (even ones the user may write) are left as they are.
    void settingsOfAnInstalledProgram()
    {
        const QString folder = makeFolder(QStringLiteral("program"));
        const QString program = folder + QStringLiteral("/nvk_write_child");
        QVERIFY(QFile::copy(QStringLiteral(NVK_WRITE_CHILD), program));
        QVERIFY(setMode(program, 0755));
        for (const QString& name : {QStringLiteral("/params.set"), QStringLiteral("/recent.set")}) {
            QVERIFY(TestEnv::writeFile(folder + name, QByteArray()));
            QVERIFY(setMode(folder + name, 0666));
        }
        QVERIFY(setMode(folder, 0555));
        const QString userHome = makeFolder(QStringLiteral("home"));
        QVERIFY(setMode(userHome, 0700));
        if (!runAs.isEmpty())
            QVERIFY(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("nobody:nogroup"), userHome}) == 0);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), userHome);
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.remove(QStringLiteral("XDG_STATE_HOME"));
        const QString settings = userHome + QStringLiteral("/.config/norvek-editor");

        QString errors;
        QCOMPARE(runChild(program, {QStringLiteral("settings"), QStringLiteral("120000")}, &errors, User, environment),
                 0);
        QVERIFY2(TestEnv::readFile(settings + "/params.set").contains("\n#autosave 1\n120000\n"), qPrintable(errors));
        QCOMPARE(runChild(program, {QStringLiteral("recent"), QStringLiteral("/data/notes.txt")}, &errors, User,
                          environment),
                 0);
        QVERIFY2(TestEnv::readFile(settings + "/recent.set").startsWith("/data/notes.txt\n"), qPrintable(errors));
        QCOMPARE(int(modeOf(userHome + QStringLiteral("/.config"))), 0700);
        QCOMPARE(int(modeOf(settings)), 0700);
        QCOMPARE(TestEnv::readFile(folder + "/params.set"), QByteArray());
        QCOMPARE(TestEnv::readFile(folder + "/recent.set"), QByteArray());
    }

    void saveKeepsWhatTheFileIs_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<int>("saver");
        QTest::addColumn<QString>("way"); // what the writer logs: "refused", "replaced" or "in place"
        QTest::newRow("device, as root") << int(Device) << false << int(Root) << "refused";
        QTest::newRow("device through a link, as root") << int(Device) << true << int(Root) << "refused";
        QTest::newRow("device through a link, as a user") << int(Device) << true << int(User) << "refused";
        QTest::newRow("FIFO, as a user") << int(Fifo) << false << int(User) << "refused";
        QTest::newRow("FIFO through a link, as root") << int(Fifo) << true << int(Root) << "refused";
        // Owner and group cannot be given to a new file: the owner keeps the file and can still write it.
        QTest::newRow("group-shared file, saved by a group member")
            << int(SharedFile) << false << int(GroupMember) << "in place";
        QTest::newRow("a user's file, saved by root") << int(UsersFile) << false << int(Root) << "replaced";
        QTest::newRow("another's file in a sticky folder") << int(StickyFile) << false << int(User) << "in place";
        QTest::newRow("file with an ACL and a user attribute")
            << int(AclAndAttribute) << false << int(User) << "replaced";
        QTest::newRow("file with another name (hard link)") << int(HardLink) << false << int(User) << "in place";
        QTest::newRow("writable file in a read-only folder") << int(ReadOnlyFolder) << false << int(User) << "in place";
    }

    void saveKeepsWhatTheFileIs()
    {
        QFETCH(int, target);
        QFETCH(bool, throughLink);
        QFETCH(int, saver);
        QFETCH(QString, way);
        const bool root = ::geteuid() == 0;
        if (!root && (target == Device || target == SharedFile || target == UsersFile || target == StickyFile))
            QSKIP("needs root to make devices and to give files to other users");
        const QString folder = makeFolder(QString::fromLatin1(QTest::currentDataTag()));
        const QString path = folder + QStringLiteral("/notes.txt");
        const QByteArray name = QFile::encodeName(path);
        const QByteArray old("old text, longer than the new one\n");
        // The saver's own identity, as files of "their own" must have it.
        const uid_t saverId = root && saver != Root ? nobody : ::geteuid();
        const gid_t saverGroup = root && saver != Root ? nogroup : ::getegid();
        // Writable by anyone, as /dev/null is (the umask would take that away).
        if (target == Device) {
            QCOMPARE(::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
            QVERIFY(setMode(path, 0666));
        } else if (target == Fifo) {
            QCOMPARE(::mkfifo(name.constData(), 0666), 0);
            QVERIFY(setMode(path, 0666));
        } else {
            QVERIFY(TestEnv::writeFile(path, old));
        }
        switch (target) {
        case SharedFile: {
            const group* users = ::getgrnam("users");
            if (!users)
                QSKIP("no group \"users\" to share a folder with");
            sharedGroup = users->gr_gid;
            QVERIFY(giveTo(folder, 0, sharedGroup) && setMode(folder, 02775));
            QVERIFY(giveTo(path, otherUser, sharedGroup) && setMode(path, 0664));
            break;
        }
        case UsersFile:
            QVERIFY(giveTo(folder, nobody, nogroup) && setMode(folder, 0755));
            QVERIFY(giveTo(path, nobody, nogroup) && setMode(path, 0640));
            break;
        case StickyFile:
            QVERIFY(setMode(folder, 01777));
            QVERIFY(giveTo(path, otherUser, otherUser) && setMode(path, 0666));
            break;
        case AclAndAttribute: {
            QVERIFY(giveTo(path, saverId, saverGroup) && setMode(path, 0640));
            if (::setxattr(name.constData(), "user.origin", "shared notes", 12, 0) != 0)
                QSKIP("the temporary folder's file system takes no user attributes");
            QProcess setfacl;
            setfacl.start(QStringLiteral("setfacl"),
                          {QStringLiteral("-m"), QStringLiteral("u:%1:rw").arg(otherUser), path});
            if (!setfacl.waitForFinished(10000) || setfacl.exitStatus() != QProcess::NormalExit ||
                setfacl.exitCode() != 0)
                QSKIP("setfacl (Debian package acl) is missing, or the file system takes no ACL");
            QVERIFY(nodeAt(path).attributes.contains("system.posix_acl_access"));
            break;
        }
        case HardLink:
            QVERIFY(giveTo(path, saverId, saverGroup) && setMode(path, 0644));
            QCOMPARE(
                ::link(name.constData(), QFile::encodeName(folder + QStringLiteral("/other name.txt")).constData()), 0);
            break;
        case ReadOnlyFolder:
            QVERIFY(setMode(path, 0666) && setMode(folder, 0555));
            break;
        default:
            break;
        }
        QString named = path;
        if (throughLink) {
            named = folder + QStringLiteral("/link");
            QVERIFY(QFile::link(QStringLiteral("notes.txt"), named));
        }
        const Node before = nodeAt(path);
        const QStringList entries =
            QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);

        QString errors;
        const int code =
            runChild(QStringLiteral(NVK_WRITE_CHILD), {QStringLiteral("document"), named, QStringLiteral("new text\n")},
                     &errors, Saver(saver));
        const Node after = nodeAt(path);
        if (way == QLatin1String("refused")) {
            QCOMPARE(code, 1);
            QVERIFY2(errors.contains(target == Device ? "This is a device" : "This is a named pipe"),
                     qPrintable(errors));
            QCOMPARE(after.mode, before.mode);
            QCOMPARE(after.device, before.device);
        } else {
            QVERIFY2(code == 0, qPrintable(errors));
            QCOMPARE(TestEnv::readFile(path), QByteArray("new text\n"));
            QCOMPARE(after.owner, before.owner);
            QCOMPARE(after.group, before.group);
            QCOMPARE(after.mode, before.mode);
            QCOMPARE(after.attributes, before.attributes);
            if (target == HardLink)
                QCOMPARE(TestEnv::readFile(folder + QStringLiteral("/other name.txt")), QByteArray("new text\n"));
        }
        QCOMPARE(after.inode != before.inode, way == QLatin1String("replaced"));
        // Nothing created, nothing left behind.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
                 entries);
        // The writer says which way it went, and why.
        QVERIFY2(errors.contains(way), qPrintable(errors));
    }

    // params.set, recent.set and extra.set in the place of a device or a FIFO: the node is left as
    // it is, and the error log says why the settings were not saved.
    void settingsFileThatIsNoFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("target");
        const QStringList params{QStringLiteral("settings"), QStringLiteral("120000")};
        const QStringList recent{QStringLiteral("recent"), QStringLiteral("/data/notes.txt")};
        const QStringList extra{QStringLiteral("extra"), QStringLiteral("theme"), QStringLiteral("dark")};
        QTest::newRow("params.set, link to a device") << "params.set" << params << int(Device);
        QTest::newRow("params.set, FIFO") << "params.set" << params << int(Fifo);
        QTest::newRow("recent.set, link to a device") << "recent.set" << recent << int(Device);
        QTest::newRow("recent.set, FIFO") << "recent.set" << recent << int(Fifo);
        QTest::newRow("extra.set, link to a device") << "extra.set" << extra << int(Device);
        QTest::newRow("extra.set, FIFO") << "extra.set" << extra << int(Fifo);
    }

    void settingsFileThatIsNoFile()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, command);
        QFETCH(int, target);
        if (target == Device && ::geteuid() != 0)
            QSKIP("needs root to make a device");
        const QString folder = makeFolder(QString::fromLatin1(QTest::currentDataTag()));
        const QString program = folder + QStringLiteral("/nvk_write_child");
        QVERIFY(QFile::copy(QStringLiteral(NVK_WRITE_CHILD), program));
        QVERIFY(setMode(program, 0755));
        const QString path = folder + QLatin1Char('/') + file;
        const QString node = target == Device ? folder + QStringLiteral("/null") : path;
        if (target == Device) {
            QCOMPARE(::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
            QVERIFY(QFile::link(QStringLiteral("null"), path));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(node).constData(), 0666), 0);
        }
        QVERIFY(setMode(node, 0666));
        const Node before = nodeAt(node);

        // The destructive case runs as root; a FIFO blocks anyone.
        QString errors;
        const int code = runChild(program, command, &errors, target == Device ? Root : User);
        QVERIFY2(code == 1, qPrintable(errors));
        const Node after = nodeAt(node);
        QCOMPARE(after.inode, before.inode);
        QCOMPARE(after.mode, before.mode);
        QCOMPARE(after.device, before.device);
        if (file == QLatin1String("recent.set"))
            QVERIFY2(errors.contains("The recent files list could not be saved."), qPrintable(errors));

        const QDir logs(folder + QStringLiteral("/error logs"));
        QStringList logged;
        for (const QString& log : logs.entryList(QDir::Files))
            logged << QString::fromUtf8(TestEnv::readFile(logs.filePath(log)));
        const QString expected =
            file + QStringLiteral(": not saved: ") +
            (target == Device ? QStringLiteral("This is a device") : QStringLiteral("This is a named pipe"));
        QVERIFY2(!logged.filter(expected).isEmpty(), qPrintable(logged.join(QLatin1Char('\n'))));
    }

private:
    // Runs the child with args as saver (as "nobody" or a member of the shared group when the
    // tests run as root, as the tests' own user otherwise), its saving choices in its error output;
    // in environment, or in the tests' own with a HOME of its own. Its exit code, or -1 when it did
    // not run.
    int runChild(const QString& program, const QStringList& args, QString* errors, Saver saver = User,
                 QProcessEnvironment environment = QProcessEnvironment())
    {
        QProcess child;
        if (environment.isEmpty()) {
            environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("HOME"), home.path());
        }
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("nvk.saving.debug=true"));
        child.setProcessEnvironment(environment);
        QStringList prefix = saver == Root ? QStringList() : runAs;
        if (saver == GroupMember && !prefix.isEmpty())
            prefix.replace(prefix.indexOf(QStringLiteral("--clear-groups")),
                           QStringLiteral("--groups=%1").arg(sharedGroup));
        if (prefix.isEmpty())
            child.start(program, args);
        else
            child.start(prefix.first(), prefix.mid(1) << program << args);
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit)
            return -1;
        if (errors)
            *errors = QString::fromLocal8Bit(child.readAllStandardError());
        return child.exitCode();
    }

    QString makeFolder(const QString& name)
    {
        const QString path = dir.filePath(name);
        if (!QDir().mkpath(path) || !setMode(path, 0777))
            return QString();
        lockedFolders << path;
        return path;
    }

    QStringList runAs; // the command line prefix that drops root, empty when not root
    uid_t nobody = 0;  // the unprivileged user, when the tests run as root
    gid_t nogroup = 0;
    gid_t sharedGroup = 0;
    QTemporaryDir dir;
    QTemporaryDir home; // the child's HOME, of its own
    QStringList lockedFolders;
};

QTEST_GUILESS_MAIN(TestReadOnlyFolder)
#include "tst_readonlyfolder.moc"
