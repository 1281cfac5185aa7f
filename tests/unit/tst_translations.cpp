/*
 * Checks where NVKGlobal's loaders look for the French files: the program's translation only
 * beside the program, Qt's copy only in the working directory, and Qt's translation as installed.
 * A last test shows the main window's menus and tool tip under the program's translation.
 * initTestCase makes a temporary directory the working one and sets a French default locale. init
 * and cleanup remove both .qm files from both directories, so each test places exactly the
 * compiled files from NVK_TEST_QM_DIR that it needs.
 */
#include "app/translations.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace WindowParts;

// Where the two translations are looked up, and which texts stay untranslated.
// Runs with a French system locale (set by CTest).
class TestTranslations : public QObject {
    Q_OBJECT

private:
    QTemporaryDir workingDir;
    QString originalDir;
    // The test binary's own directory serves as the program's directory, so files placed there are
    // deleted again by removeAll.
    const QString programDir = QCoreApplication::applicationDirPath();

    static QString compiled(const QString& name) { return QStringLiteral(NVK_TEST_QM_DIR "/") + name; }
    // QFile::copy does not overwrite, so a test may place a file only where removeAll has cleared
    // it.
    void place(const QString& name, const QString& dir) { QVERIFY(QFile::copy(compiled(name), dir + '/' + name)); }
    void removeAll()
    {
        for (const QString& dir : {programDir, workingDir.path()})
            for (const QString& name : {QStringLiteral("nvk_fr.qm"), QStringLiteral("qtbase_fr.qm")})
                QFile::remove(dir + '/' + name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(workingDir.isValid());
        QVERIFY(QFile::exists(compiled("nvk_fr.qm")));
        originalDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workingDir.path()));
        QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    }
    // Restores the directory saved in initTestCase.
    void cleanupTestCase() { QDir::setCurrent(originalDir); }
    void init()
    {
        removeAll();
        TestEnv::cleanProgramDir();
    }
    void cleanup() { removeAll(); }

    void programTranslationOnlyBesideTheProgram()
    {
        QTranslator translator;
        place("nvk_fr.qm", workingDir.path());
        // The file lies only in the working directory here, so a failed load shows that directory
        // is not searched. The same translator is then loaded from the program's directory.
        QVERIFY(!NVKGlobal::loadProgramTranslation(translator));
        place("nvk_fr.qm", programDir);
        QVERIFY(NVKGlobal::loadProgramTranslation(translator));
        QCOMPARE(translator.translate("NVKMainWin", "Open"), QStringLiteral("Ouvrir"));
    }

    void qtTranslationOnlyInTheWorkingDirectory()
    {
        // The system locale, not the default set in initTestCase, must be French for the file
        // names looked up here.
        QCOMPARE(QLocale::system().language(), QLocale::French);
        QTranslator translator;
        place("qtbase_fr.qm", programDir);
        QVERIFY(!NVKGlobal::loadQtTranslation(translator));
        place("qtbase_fr.qm", workingDir.path());
        QVERIFY(NVKGlobal::loadQtTranslation(translator));
        QCOMPARE(translator.translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    }

    // Without a copy in the working directory, Qt's standard buttons still speak French, from the
    // translation installed with Qt.
    void installedQtTranslation()
    {
        const QString installed = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm");
        if (!QFile::exists(installed))
            QSKIP("Qt's French translation is not installed (Debian package qt6-translations-l10n)");
        QTranslator translator;
        QVERIFY(NVKGlobal::loadInstalledQtTranslation(translator));
        QCOMPARE(translator.translate("QPlatformTheme", "&Yes"), QStringLiteral("&Oui"));
    }

    void menusAreTranslatedButTwoTitles()
    {
        place("nvk_fr.qm", programDir);
        QTranslator translator;
        QVERIFY(NVKGlobal::loadProgramTranslation(translator));
        // The window is built and destroyed inside the block, so the translator it used is removed
        // only after the window is gone.
        QCoreApplication::installTranslator(&translator);
        {
            NVKMainWin win;
            QStringList titles;
            for (QAction* menu : win.menuBar()->actions())
                titles << menu->text();
            // The small translation of this test has no Edit, Format, Insert and Table menus: they stay in English.
            QCOMPARE(titles, (QStringList{"&Fichier", "&Edit", "Fo&rmat", "O&utils", "Para&graphe", "&Insert", "&Table",
                                          "O&ptions", "&Affichage", "&?"}));
            QCOMPARE(actionOf(win, "actionOpen")->text(), QStringLiteral("Ouvrir"));
            // The tool tip carries the shortcut after the translated text, in parentheses.
            QCOMPARE(actionOf(win, "actionOpen")->toolTip(), QStringLiteral("Ouvrir (Ctrl+O)"));
        }
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
