// The display name of a path, the absolute form every stored path takes, and where the program
// keeps its own files: beside itself or in the user's XDG folders, private where they hold text.
#include "io/paths.h"

#include "testenv.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Returns the permission bits together with the set-user-id, set-group-id and sticky bits,
// following links; a path that cannot be stat'ed gives 0, which no expected mode equals.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets an environment variable while the object lives; an empty value (not null) unsets it.
class ScopedVariable {
public:
    // Records whether the variable was set and its old value before changing it; wasSet keeps
    // apart a variable that was unset and one that was set to an empty value, since qgetenv
    // returns an empty array for both.
    ScopedVariable(const char* name, const QString& value)
        : variable(name)
        , wasSet(qEnvironmentVariableIsSet(name))
        , previous(qgetenv(name))
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }
    ~ScopedVariable()
    {
        // Puts back the old value, or unsets the variable again if it was unset before.
        if (wasSet)
            qputenv(variable, previous);
        else
            qunsetenv(variable);
    }
    // A copy would restore the variable a second time when it is destroyed, so copying is
    // forbidden.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Not owned: the name must outlive the object, as the string literals passed here do.
    const char* variable;
    bool wasSet;
    QByteArray previous;
};

// Sets the umask while the object lives.
class ScopedUmask {
public:
    // umask returns the mask it replaces, and the destructor sets that mask again.
    explicit ScopedUmask(mode_t mask)
        : previous(::umask(mask))
    {
    }
    ~ScopedUmask() { ::umask(previous); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous;
};

} // namespace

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
        // A path ending in a slash has nothing after its last slash, so its name is empty.
        QTest::newRow("trailing slash") << "/home/me/"
                                        << "";
    }

    // The string overload and the QFile overload must give the same name; the QFile is never
    // opened, so the path need not exist.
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
        // A null file stands for a document that has not been saved yet, which is given the name
        // "New document".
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
        // Rows with an empty base resolve against the current folder, so "./docs/../a.txt" becomes
        // %1/a.txt. "link.txt" is a symbolic link to /dev/null and must keep its own name rather
        // than be resolved to its target. An empty path stays empty.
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
        // Makes a real link for the "link kept as named" row, in every run so that all rows share
        // the same setup.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), current.filePath(QStringLiteral("link.txt"))));
        const TestEnv::CurrentFolder here(current.path());
        // Only expected values containing "%1" get the folder path filled in; the others are
        // compared as written.
        QCOMPARE(NVKGlobal::absolutePath(path, base),
                 absolute.contains(QLatin1String("%1")) ? absolute.arg(here.path()) : absolute);
    }

    // "%h" is the home folder, "%p" the program's folder, both temporary; an empty variable is unset.
    void ownFolders_data()
    {
        QTest::addColumn<bool>("programFolderWritable");
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("stateHome");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("state");
        struct Row {
            const char* name;
            bool programFolderWritable;
            const char* configHome;
            const char* stateHome;
            const char* settings;
            const char* state;
        };
        // A writable program folder wins over any XDG variable. The installed cases clean up the
        // variables, so "/xdg//state" gives "/xdg/state/norvek-editor" and a trailing slash adds
        // no second one.
        const Row rows[] = {
            {"writable program folder: beside it, whatever XDG says", true, "/elsewhere/config", "/elsewhere/state",
             "%p", "%p"},
            {"installed: the defaults under the home folder", false, "", "", "%h/.config/norvek-editor",
             "%h/.local/state/norvek-editor"},
            {"installed: the XDG variables", false, "/xdg/config/", "/xdg//state", "/xdg/config/norvek-editor",
             "/xdg/state/norvek-editor"},
            // The XDG rules ignore a relative path.
            {"installed: relative variables are ignored", false, "config", "./state", "%h/.config/norvek-editor",
             "%h/.local/state/norvek-editor"},
        };
        for (const Row& row : rows)
            QTest::newRow(row.name) << row.programFolderWritable << QString::fromUtf8(row.configHome)
                                    << QString::fromUtf8(row.stateHome) << QString::fromUtf8(row.settings)
                                    << QString::fromUtf8(row.state);
    }

    void ownFolders()
    {
        QFETCH(bool, programFolderWritable);
        QFETCH(QString, configHome);
        QFETCH(QString, stateHome);
        QFETCH(QString, settings);
        QFETCH(QString, state);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString home = dir.filePath(QStringLiteral("home"));
        // Root may write anywhere: a folder that does not exist is one that cannot be written, for anyone.
        const QString program = programFolderWritable ? dir.path() : dir.filePath(QStringLiteral("missing"));
        // Each variable is restored when the test returns, in reverse order; HOME points at a
        // folder that is never made, so any folder locate created under it would show up at the
        // end of the test.
        const ScopedVariable homeVariable("HOME", home);
        const ScopedVariable config("XDG_CONFIG_HOME", configHome);
        const ScopedVariable stateVariable("XDG_STATE_HOME", stateHome);

        // The decision is based only on whether the program folder passed in can be written: the
        // temporary folder can, and the "missing" folder cannot.
        const NVKGlobal::OwnFolders folders = NVKGlobal::OwnFolders::locate(program);
        QCOMPARE(folders.besideProgram, programFolderWritable);
        // The lambda takes the expected path by value, so replacing %h and then %p changes a copy
        // and not the fetched data.
        const auto expand = [&](QString path) {
            return path.replace(QLatin1String("%h"), home).replace(QLatin1String("%p"), program);
        };
        QCOMPARE(folders.settings, expand(settings));
        QCOMPARE(folders.state, expand(state));
        QVERIFY(!QFileInfo::exists(home)); // deciding makes nothing
    }

    // Recovery data and error logs are the user's alone, whatever the umask would give: every
    // folder made on the way is 0700, an existing one is narrowed, and nothing is ever widened.
    void privateFolders_data()
    {
        QTest::addColumn<int>("umask");
        // A parent that already exists is given its mode before the call; with 0 the whole chain
        // state/norvek-editor/recovery is made by the call itself.
        QTest::addColumn<int>("parentMode"); // of an existing parent; 0: it is made too
        QTest::newRow("made, umask 022") << 0022 << 0;
        QTest::newRow("made, umask 000") << 0000 << 0;
        // A umask of 0277 would leave a plain mkdir at 0500, without write or search rights for
        // the user, yet the result must still be 0700.
        QTest::newRow("made, umask 277 taking the user's own rights") << 0277 << 0;
        QTest::newRow("existing parent left alone") << 0022 << 0755;
    }

    void privateFolders()
    {
        QFETCH(int, umask);
        QFETCH(int, parentMode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString parent = dir.filePath(QStringLiteral("state/norvek-editor"));
        const QString folder = parent + QStringLiteral("/recovery");
        if (parentMode != 0) {
            QVERIFY(QDir().mkpath(parent));
            // mkpath's mode is reduced by the umask, so chmod sets the exact mode that must come
            // out unchanged.
            QVERIFY(::chmod(QFile::encodeName(parent).constData(), mode_t(parentMode)) == 0);
        }
        {
            // The umask applies only while makePrivateFolder runs and is restored before the
            // checks and the removal of the temporary folder.
            const ScopedUmask mask{mode_t(umask)};
            QVERIFY(NVKGlobal::makePrivateFolder(folder));
        }
        QCOMPARE(modeOf(folder), mode_t(0700));
        if (parentMode != 0) {
            QCOMPARE(modeOf(parent), mode_t(parentMode));
        } else {
            // Every folder made along the way, not just the last one, must be 0700.
            QCOMPARE(modeOf(parent), mode_t(0700));
            QCOMPARE(modeOf(dir.filePath(QStringLiteral("state"))), mode_t(0700));
        }
    }

    void narrowing_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // Narrowing clears the group and other bits and keeps the rest: 02770 becomes 02700, with
        // the set-group-id bit kept, and 0555 becomes 0500, since no write bit is ever added.
        QTest::newRow("left by an older version") << 0755 << 0700;
        QTest::newRow("open to all") << 0777 << 0700;
        QTest::newRow("set-group-id bit kept") << 02770 << 02700;
        QTest::newRow("already private") << 0700 << 0700;
        QTest::newRow("read-only stays read-only") << 0555 << 0500;
    }

    void narrowing()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("error logs"));
        QVERIFY(QDir().mkdir(folder));
        // mkdir's mode passes through the umask, so chmod sets the exact starting mode.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(before)) == 0);
        NVKGlobal::narrowPrivateFolder(folder);
        QCOMPARE(modeOf(folder), mode_t(after));
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        // A path that does not exist must not make narrowPrivateFolder fail or create anything.
        NVKGlobal::narrowPrivateFolder(dir.filePath(QStringLiteral("missing"))); // nothing to narrow, no harm
    }
};

QTEST_MAIN(TestPaths)
#include "tst_paths.moc"
