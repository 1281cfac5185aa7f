// The choice of an encoding as the window offers it: "Reopen with encoding" and "Save with
// encoding" in the File menu and from the status bar's encoding field, for plain text only.

#include "document/document.h"
#include "document/textencodings.h"
#include "editor/editor.h"
#include "mainwindow/documentstatusbar.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

using namespace WindowParts;
using TestEnv::readFile;
using TestEnv::writeFile;
using Encoding = TextFormat::Encoding;

// Tests the encoding menus through a real main window from MainWindowFixture: a test writes a file
// into the fixture's directory, opens it in the window, then drives the File menu's reopen and
// save submenus or the status bar's format field. Submenu entries are found by object name, after
// aboutToShow has been emitted. init calls the fixture's start and cleanup its stop around each
// test.
class TestEncodingMenus : public QObject, private MainWindowFixture {
    Q_OBJECT

private:
    // Writes the bytes unchanged to a file of that name in the fixture's directory and opens it;
    // the path is returned so a test can read back what a save wrote.
    QString openFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir->filePath(name);
        writeFile(path, bytes);
        window->open(QStringList{path});
        return path;
    }
    // The entries of a menu as it shows them, filled as it opens.
    static QList<QAction*> entriesOf(QMenu* menu)
    {
        // Emitted on every call, so the entries and their checked states follow the document as it
        // is now, as saveFromTheMenu needs after each save.
        emit menu->aboutToShow();
        return menu->actions();
    }
    // Matches by object name rather than shown text; null when no entry has that name.
    static QAction* entry(QMenu* menu, const QString& name)
    {
        for (QAction* action : entriesOf(menu))
            if (action->objectName() == name)
                return action;
        return nullptr;
    }
    // The format label shows the encoding and the line end joined by a middle dot, for example
    // Latin-1 · CRLF.
    QString statusFormat() const { return window->findChild<DocumentStatusBar*>()->format->text(); }

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init() { start(); }
    void cleanup() { stop(); }

    // After Quit and before the printing entries, whose keyboard paths stay as they were; without
    // a document they are disabled like the other document commands.
    void placeInTheFileMenu()
    {
        const QList<QAction*> file = menuOf(*window, "fileMenu")->actions();
        const qsizetype quit = file.indexOf(actionOf(*window, "actionQuit"));
        const qsizetype reopen = file.indexOf(actionOf(*window, "reopenEncodingMenuAction"));
        const qsizetype save = file.indexOf(actionOf(*window, "saveEncodingMenuAction"));
        const qsizetype pdf = file.indexOf(actionOf(*window, "actionExportPdf"));
        // Reopen must come straight before Save, with both after Quit and before the PDF export.
        QVERIFY(quit < reopen && reopen + 1 == save && save < pdf);
        QVERIFY(actionOf(*window, "reopenEncodingMenuAction")->isEnabled());
        // Closing the tab leaves no document, which disables both entries.
        window->closeTab();
        QVERIFY(!actionOf(*window, "reopenEncodingMenuAction")->isEnabled());
        QVERIFY(!actionOf(*window, "saveEncodingMenuAction")->isEnabled());
    }

    void reopenFromTheMenu()
    {
        // Opened without a choice, these bytes land as Latin-1; the text only reads right after
        // the reopen below.
        openFile(QStringLiteral("russian.txt"), QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\r\n"));
        QCOMPARE(statusFormat(), QStringLiteral("Latin-1 · CRLF"));
        QMenu* reopen = menuOf(*window, "reopenEncodingMenu");
        QCOMPARE(entriesOf(reopen).size(), choosableEncodings().size());
        // Entry names carry the enum value as an integer, so they follow the numbering of
        // TextFormat::Encoding.
        entry(reopen, QStringLiteral("reopenAs%1").arg(int(Encoding::Windows1251)))->trigger();
        QCOMPARE(window->currentTabEditor()->toPlainText(), u"Привет\n"_qs);
        // Reopening changes the encoding only; the CRLF line end is kept.
        QCOMPARE(statusFormat(), QStringLiteral("Windows-1251 · CRLF"));
    }

    // The current encoding and line end are checked; a line end given to every line saves at once.
    void saveFromTheMenu()
    {
        // Two CRLF line ends and one LF: the file opens as UTF-8 and the CRLF entry starts
        // unchecked.
        const QString path = openFile(QStringLiteral("mixed.txt"), QByteArray("a\r\nb\nc\r\n"));
        QMenu* save = menuOf(*window, "saveEncodingMenu");
        QVERIFY(entry(save, QStringLiteral("saveAs%1").arg(int(Encoding::Utf8)))->isChecked());
        QVERIFY(!entry(save, QStringLiteral("saveWithLineEndsCRLF"))->isChecked());
        entry(save, QStringLiteral("saveWithLineEndsCRLF"))->trigger();
        QCOMPARE(readFile(path), QByteArray("a\r\nb\r\nc\r\n"));
        QVERIFY(entry(save, QStringLiteral("saveWithLineEndsCRLF"))->isChecked());
        // The CRLF chosen before is kept, so the two choices build on each other.
        entry(save, QStringLiteral("saveAs%1").arg(int(Encoding::Utf16BE)))->trigger();
        // A big-endian byte-order mark, then each character as two bytes with a zero high byte: 2
        // + 9 × 2 = 20, given explicitly because the literal contains zero bytes.
        QCOMPARE(readFile(path), QByteArray("\xFE\xFF\0a\0\r\0\n\0b\0\r\0\n\0c\0\r\0\n", 20));
        QCOMPARE(statusFormat(), QStringLiteral("UTF-16 BE · CRLF"));
    }

    void richTextSaysWhy()
    {
        // A .nvk file opens as rich text, whose menus hold one disabled explanation instead of
        // choices.
        openFile(QStringLiteral("page.nvk"), QByteArray("<p>rich</p>"));
        for (const char* name : {"reopenEncodingMenu", "saveEncodingMenu"}) {
            const QList<QAction*> entries = entriesOf(menuOf(*window, name));
            QCOMPARE(entries.size(), 1);
            QCOMPARE(entries.first()->text(), QStringLiteral("Rich text is always stored as UTF-8"));
            QVERIFY(!entries.first()->isEnabled());
        }
    }

    void statusBarFieldOpensTheChoice()
    {
        openFile(QStringLiteral("plain.txt"), QByteArray("text\n"));
        QLabel* field = window->findChild<DocumentStatusBar*>()->format;
        QTest::mouseClick(field, Qt::LeftButton);
        // findChild searches the window's descendants, so the pop-up has to be parented to the
        // window.
        QMenu* popUp = window->findChild<QMenu*>(QStringLiteral("encodingPopUpMenu"));
        QVERIFY(popUp);
        // The pop-up may be shown only after the click returns, so QTRY_VERIFY keeps processing
        // events until it is.
        QTRY_VERIFY(popUp->isVisible());
        QStringList submenus;
        // The pop-up holds its own two submenus, named apart from the File menu's, in
        // reopen-then-save order.
        for (QAction* action : popUp->actions())
            submenus << action->menu()->objectName();
        QCOMPARE(submenus,
                 (QStringList{QStringLiteral("popUpReopenEncodingMenu"), QStringLiteral("popUpSaveEncodingMenu")}));
        popUp->close();
    }
};

QTEST_MAIN(TestEncodingMenus)
#include "tst_encodingmenus.moc"
