/*
 * Drives the help and about dialogs as a user would and checks what they show. No link reaches a
 * real browser or mail program: a UrlCatcher takes over the web and mail schemes for as long as it
 * lives and collects each URL. A OneTextTranslator, installed only around a dialog's construction,
 * swaps one picture name for a test picture. Link positions are read from the rendered widgets:
 * anchors uses the text browser's layout, and labelLinks hovers over the label. That way clicks
 * land where a user would click. TestEnv helpers run before and after every test.
 */
#include "dialogs/about.h"
#include "dialogs/help.h"
#include "dialoganswerer.h"
#include "mainwindow/mainwindow.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTranslator>

// Receives the URLs that the windows hand to the desktop instead of a browser or mail program.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // QDesktopServices::openUrl hands a URL of these schemes to this object's open slot instead of
    // the system, until the destructor unsets the handlers. The catcher must therefore be created
    // before any link is clicked.
    UrlCatcher()
    {
        for (const char* scheme : {"https", "http", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlCatcher() override
    {
        for (const char* scheme : {"https", "http", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // The URLs received, in the order they came.
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

// Translates one text of one context, as a translation that names pictures of its own does.
class OneTextTranslator : public QTranslator {
public:
    // Only the pointers are kept, so the context and source strings must outlive the translator.
    // The tests pass string literals.
    OneTextTranslator(const char* onlyContext, const char* onlySource, const QString& onlyTranslation)
        : context(onlyContext)
        , source(onlySource)
        , translation(onlyTranslation)
    {
    }
    QString translate(const char* ctx, const char* text, const char*, int) const override
    {
        // Every other text gets an empty answer, which lets the source text stand.
        return qstrcmp(ctx, context) == 0 && qstrcmp(text, source) == 0 ? translation : QString();
    }
    // A QTranslator with no loaded file reports itself empty. This one holds its text in members,
    // so it says otherwise.
    bool isEmpty() const override { return false; }

private:
    const char* context;
    const char* source;
    QString translation;
};

// The help window's pages and buttons, the about window's credits and links, and how the main
// window opens both.
class TestHelpWindows : public QObject {
    Q_OBJECT

private:
    // Holds the pictures that tests write. It lasts for the whole test case and is checked once in
    // initTestCase.
    QTemporaryDir dir;

    // A path that, appended to the given directory, leads to an absolute path whatever the
    // directory: enough ".." to reach the root first.
    static QString fromRoot(const QString& absolute) { return QStringLiteral("../").repeated(40) + absolute.mid(1); }
    // Resources are looked up beside the test executable, so the expected picture is the very file
    // the program ships with.
    static QString programResource(const QString& relative)
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/resources/") + relative;
    }
    // Lists which of the five page buttons are disabled. If a button is missing, the result is the
    // single entry "no <name>", so the comparison fails with the missing name shown.
    static QStringList disabledPageButtons(const Help& help)
    {
        QStringList names;
        for (const char* name :
             {"generalButton", "formatsButton", "autosaveButton", "searchButton", "fileListsButton"}) {
            auto* button = help.findChild<QPushButton*>(QLatin1String(name));
            if (!button)
                return {QStringLiteral("no %1").arg(QLatin1String(name))};
            if (!button->isEnabled())
                names << button->objectName();
        }
        return names;
    }
    // The anchors of a text browser's document, with the point of the viewport where each one
    // is drawn.
    static QList<QPair<QString, QPoint>> anchors(QTextBrowser* browser)
    {
        QList<QPair<QString, QPoint>> found;
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.charFormat().isAnchor())
                    continue;
                QTextCursor cursor(browser->document());
                // The middle of the fragment keeps the point inside the link text and away from
                // its edges. cursorRect gives viewport coordinates, which is where a click must
                // go.
                cursor.setPosition(fragment.position() + fragment.length() / 2);
                found << qMakePair(fragment.charFormat().anchorHref(), browser->cursorRect(cursor).center());
            }
        }
        return found;
    }
    // Where a label draws each of its links: the mouse is moved over it and the hovered links are
    // recorded, in the order they are met.
    static QList<QPair<QString, QPoint>> labelLinks(QLabel* label)
    {
        QList<QPair<QString, QPoint>> found;
        QString hovered;
        // The connection lives only as long as this object, so it is dropped when the function
        // returns.
        QObject context;
        QObject::connect(label, &QLabel::linkHovered, &context, [&](const QString& link) { hovered = link; });
        // The label is scanned on a 4-pixel grid starting 2 pixels in, row by row, so links are
        // listed top to bottom and then left to right.
        for (int y = 2; y < label->height(); y += 4) {
            for (int x = 2; x < label->width(); x += 4) {
                // Clearing before each move keeps a point off every link from being credited to
                // the link hovered last.
                hovered.clear();
                QTest::mouseMove(label, QPoint(x, y));
                const bool known =
                    std::any_of(found.cbegin(), found.cend(), [&](const auto& link) { return link.first == hovered; });
                // Only the first point found for each link is kept, and it is the one later
                // clicked.
                if (!hovered.isEmpty() && !known)
                    found << qMakePair(hovered, QPoint(x, y));
            }
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        TestEnv::initTestCase();
        QVERIFY(dir.isValid());
    }
    // init runs before each test function and cleanup after it, so each test gets the same
    // starting state.
    void init() { TestEnv::cleanProgramDir(); }
    void cleanup() { TestEnv::verifyNoStrayWindows(); }

    void helpOpensOnGeneral()
    {
        QWidget parent;
        parent.resize(1000, 600);
        Help help(&parent);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QCOMPARE(help.windowTitle(), QStringLiteral("Norvek Editor help"));
        QVERIFY(!(help.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(help.findChild<QLabel*>("titleLabel")->text(), QStringLiteral("General"));
        QCOMPARE(help.findChild<QLabel*>("titleLabel")->font().pointSize(), 14);
        QCOMPARE(disabledPageButtons(help), QStringList{QStringLiteral("generalButton")});
        auto* browser = help.findChild<QTextBrowser*>("browser");
        QCOMPARE(browser->font().pointSize(), 10);
        QVERIFY(browser->width() >= 450);
        QCOMPARE(help.findChild<QPushButton*>("searchButton")->text(), QStringLiteral("Search && replace"));

        const QPixmap picture = help.findChild<QLabel*>("imageLabel")->pixmap();
        QVERIFY(!picture.isNull());
        // The file's image is converted to the label's pixel format, so only the pixels are
        // compared and not how they are stored.
        QCOMPARE(
            picture.toImage(),
            QImage(programResource(QStringLiteral("help/need help.png"))).convertToFormat(picture.toImage().format()));
        QVERIFY(help.findChild<QLabel*>("imageLabel")->height() <= 30);
    }

    void helpPages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("facts");
        // No-break spaces (U+00A0) come from "&nbsp;" in the page texts.
        QTest::newRow("formats") << "formatsButton"
                                 << "Supported formats"
                                 << QStringList{"Raw text (*.txt)", "*.nvk, *.htm, *.html", "HTML\u00a04",
                                                "Other file"};
        QTest::newRow("autosave") << "autosaveButton"
                                  << "Autosave"
                                  << QStringList{"\"Autosave all tabs at the same time\"", "5\u00a0minutes",
                                                 "A delay of 0 turns autosave off", "never autosaved"};
        QTest::newRow("search") << "searchButton"
                                << "Search & replace"
                                << QStringList{"Ctrl+F", "Case-sensitive", "\"Replace all\"", "It is 2 by default",
                                               "from 1, for one-letter searches, up to\u00a09."};
        QTest::newRow("file lists") << "fileListsButton"
                                    << "File lists"
                                    << QStringList{"version\u00a09.0", "\"Save as a list\"", "work.nvkfl",
                                                   "moving the files breaks the list"};
        // The last fact is built from the test executable's folder, since the page names the
        // folder the program runs from.
        QTest::newRow("general") << "generalButton"
                                 << "General"
                                 << QStringList{"Ctrl+Shift+V: paste without formatting", "Ctrl+Y: redo",
                                                "\"Set as default\"", "\"Read me\"", "reproduced",
                                                "$XDG_CONFIG_HOME/norvek-editor (~/.config/norvek-editor)",
                                                "$XDG_STATE_HOME/norvek-editor (~/.local/state/norvek-editor)",
                                                // The rule that applies to the test, run from its own folder.
                                                "Here, they are kept beside the program, in " +
                                                    QCoreApplication::applicationDirPath() + "."};
    }
    void helpPages()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QStringList, facts);
        QWidget parent;
        parent.resize(1000, 600);
        Help help(&parent);
        help.show();
        // Leave the first page, so that coming back to "General" is a real change too.
        QTest::mouseClick(help.findChild<QPushButton*>("autosaveButton"), Qt::LeftButton);
        QTest::mouseClick(help.findChild<QPushButton*>(button), Qt::LeftButton);

        QCOMPARE(help.findChild<QLabel*>("titleLabel")->text(), title);
        QCOMPARE(disabledPageButtons(help), QStringList{button});
        // The raw text keeps the no-break spaces that the plain text turns into spaces.
        const QString text = help.findChild<QTextBrowser*>("browser")->document()->toRawText();
        for (const QString& fact : facts)
            QVERIFY2(text.contains(fact), qPrintable(fact + "\nnot in:\n" + text));
        // Every entity and line break was turned into what the browser shows.
        QVERIFY2(!text.contains("&nbsp;") && !text.contains("<br"), qPrintable(text));
    }

    // Calling a page's slot while it is on show keeps its button the only disabled one.
    void helpSamePageTwice()
    {
        QWidget parent;
        // The dialog is never shown: the page slots update the buttons without it.
        Help help(&parent);
        help.displayFileLists();
        help.displayFileLists();
        QCOMPARE(disabledPageButtons(help), QStringList{QStringLiteral("fileListsButton")});
    }

    void helpSize_data()
    {
        QTest::addColumn<QSize>("parentSize");
        QTest::addColumn<QSize>("expected");
        // The expected size is three quarters of the parent's, held between 500x300 and 1000x500.
        // So 1920x1080 gives 1440x810, held at 1000x500; 600x300 gives 450x225, raised to 500x300;
        // and 999x599 gives 749.25x449.25, truncated to 749x449.
        QTest::newRow("large, held at the maximum") << QSize(1920, 1080) << QSize(1000, 500);
        QTest::newRow("small, held at the minimum") << QSize(600, 300) << QSize(500, 300);
        QTest::newRow("three quarters") << QSize(1000, 600) << QSize(750, 450);
        QTest::newRow("fractions dropped") << QSize(999, 599) << QSize(749, 449);
    }
    void helpSize()
    {
        QFETCH(QSize, parentSize);
        QFETCH(QSize, expected);
        QWidget parent;
        parent.resize(parentSize);
        Help help(&parent);
        // The size is set at construction, before the dialog is shown.
        QCOMPARE(help.size(), expected);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        // Shown, it is never smaller than what the 450 pixels of text and the buttons need.
        QCOMPARE(help.size(), expected.expandedTo(help.minimumSizeHint()));
    }

    // Without a parent to measure, the dialog takes its smallest size instead of failing.
    void helpWithoutParent()
    {
        Help help(nullptr);
        QCOMPARE(help.size(), QSize(500, 300));
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
    }

    void helpOkButtonCloses()
    {
        QWidget parent;
        Help help(&parent);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        auto* ok = help.findChild<QPushButton*>("okButton");
        QCOMPARE(ok->text(), QStringLiteral("Okay, thanks!"));
        QVERIFY(ok->isDefault());
        // None of these page buttons may be an auto-default button, or the one with the focus
        // would take Return away from okButton.
        for (const char* name : {"generalButton", "formatsButton", "autosaveButton", "searchButton"})
            QVERIFY2(!help.findChild<QPushButton*>(name)->autoDefault(), name);
        // Enter goes to the default button even while a page button has the focus.
        help.findChild<QPushButton*>("formatsButton")->setFocus();
        QTest::keyClick(&help, Qt::Key_Return);
        QVERIFY(!help.isVisible());
    }

    void helpMailLink()
    {
        UrlCatcher catcher;
        QWidget parent;
        parent.resize(1000, 600);
        Help help(&parent);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        auto* browser = help.findChild<QTextBrowser*>("browser");
        // Exactly one link is expected on the general page, and it is a mail address.
        const auto links = anchors(browser);
        QCOMPARE(links.size(), 1);
        QVERIFY2(links[0].first.startsWith("mailto:"), qPrintable(links[0].first));

        QTextCursor cursor(browser->document());
        // QTextCursor::charFormat gives the format of the character before the cursor, so moving
        // one step past the '@' reads the '@' itself, which lies inside the address.
        cursor.setPosition(browser->toPlainText().indexOf('@'));
        cursor.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(0x2A, 0x78, 0xCC));

        // The link closes the page: bring it into view before clicking it.
        browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum());
        // The anchors are read again because scrolling moved them in the viewport.
        const auto visible = anchors(browser);
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, visible[0].second);
        // The click must hand exactly one URL to the desktop, the anchor's own href.
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(links[0].first)});
    }

    void helpPictureFromTranslation()
    {
        const QString picture = dir.filePath("lifebuoy.png");
        QImage image(20, 17, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        // The picture name is translated to an absolute path to a 20x17 image. Its size in the
        // label proves the translated name was used instead of the shipped picture.
        OneTextTranslator translator("Help", "need help.png", fromRoot(picture));
        QCoreApplication::installTranslator(&translator);
        QWidget parent;
        Help help(&parent);
        // The translator is removed right after construction: only texts looked up while the
        // dialog is built can be affected.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(help.findChild<QLabel*>("imageLabel")->pixmap().size(), QSize(20, 17));
    }

    void aboutWindow()
    {
        QWidget parent;
        About about(&parent);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QStringLiteral("About Norvek Editor"));
        QVERIFY(!(about.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(about.findChild<QPushButton*>("okButton")->text(), QStringLiteral("Ok"));
        QCOMPARE(about.findChild<QLabel*>("imageLabel")->pixmap().size(), QSize(128, 128));

        auto* credits = about.findChild<QLabel*>("creditsLabel");
        QCOMPARE(credits->font().family(), QStringLiteral("Arial"));
        QCOMPARE(credits->font().pointSize(), 12);
        const QString text = credits->text();
        // All three links carry the same colour style.
        QCOMPARE(text.count("<a "), 3);
        QCOMPARE(text.count("<a style=\"color: #2A78CC\" href="), 3);
        QVERIFY(text.contains(">https://www.gnu.org/licenses/gpl-3.0.en.html</a>"));
        QVERIFY(text.contains(">QDarkStyleSheet</a>"));
        QVERIFY(text.contains("Breeze"));

        // Its size follows its contents and cannot change.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QCOMPARE(about.size(), about.layout()->sizeHint());
    }

    void aboutLinks()
    {
        UrlCatcher catcher;
        QWidget parent;
        About about(&parent);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        auto* credits = about.findChild<QLabel*>("creditsLabel");
        const auto links = labelLinks(credits);
        QStringList hrefs;
        for (const auto& link : links)
            hrefs << link.first;
        QCOMPARE(hrefs, (QStringList{"https://www.gnu.org/licenses/gpl-3.0.en.html",
                                     "https://github.com/ColinDuquesnoy/QDarkStyleSheet", "https://kde.org"}));
        for (const auto& link : links)
            QTest::mouseClick(credits, Qt::LeftButton, {}, link.second);
        QCOMPARE(catcher.urls, (QList<QUrl>{QUrl(hrefs[0]), QUrl(hrefs[1]), QUrl(hrefs[2])}));
    }

    // A translation that names a missing picture leaves the text and the button.
    void aboutWithoutPicture()
    {
        QWidget parent;
        // A temporary About, built without the translator, gives the reference height.
        const int heightWithPicture = About(&parent).height();
        // The translator names a picture that does not exist, so the label gets a null pixmap.
        OneTextTranslator translator("About", "/resources/about.png", "/resources/no such picture.png");
        QCoreApplication::installTranslator(&translator);
        About about(&parent);
        QCoreApplication::removeTranslator(&translator);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QVERIFY(about.findChild<QLabel*>("imageLabel")->pixmap().isNull());
        QVERIFY(about.findChild<QLabel*>("creditsLabel")->isVisible());
        QVERIFY(about.findChild<QPushButton*>("okButton")->isVisible());
        // The empty picture row still holds a line's height.
        QVERIFY2(about.height() <= heightWithPicture - 100,
                 qPrintable(QString("%1 with the picture, %2 without").arg(heightWithPicture).arg(about.height())));
    }

    // Ok clicks the button, Escape uses the dialog's key handling, and close stands for the
    // window's close button.
    void aboutCloses_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ok") << "Ok";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close button") << "close";
    }
    void aboutCloses()
    {
        QFETCH(QString, way);
        QWidget parent;
        About about(&parent);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        if (way == "Ok")
            QTest::mouseClick(about.findChild<QPushButton*>("okButton"), Qt::LeftButton);
        else if (way == "Escape")
            QTest::keyClick(&about, Qt::Key_Escape);
        else
            about.close();
        QVERIFY(!about.isVisible());
    }

    void mainWindowOpensThem()
    {
        // The loop runs twice. Before closing, the handler moves the help to the search page, so
        // the second opening checks that it starts on "General" again.
        NVKMainWin win;
        win.show();

        // The help opens on its first page each time, whatever page it was left on.
        for (int opening = 0; opening < 2; ++opening) {
            // The shortcut needs the window active, which a closed dialog does not give back here.
            win.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&win));
            DialogAnswerer answerer;
            // The handler receives the dialog while it is open. It returns an empty string when
            // all is as expected and a description of what is wrong otherwise.
            answerer.custom(QStringLiteral("help window"), [&](QWidget* dialog) -> QString {
                auto* help = qobject_cast<Help*>(dialog);
                if (!help || help->windowTitle() != QStringLiteral("Norvek Editor help") || help->parent() != &win)
                    return QStringLiteral("not the help window: %1").arg(dialog->windowTitle());
                if (help->findChild<QLabel*>("titleLabel")->text() != QStringLiteral("General"))
                    return QStringLiteral("opened on %1").arg(help->findChild<QLabel*>("titleLabel")->text());
                help->displaySearch();
                help->reject();
                return {};
            });
            // F1 is the shortcut that opens the help from the main window.
            QTest::keyClick(&win, Qt::Key_F1);
            QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        }

        QMenu* menu = win.menuBar()->findChild<QMenu*>("helpMenu");
        QVERIFY(menu);
        QStringList entries;
        QAction* aboutAction = nullptr;
        for (QAction* action : menu->actions()) {
            // A separator is listed as "-" so the menu's whole order can be compared in one list.
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->text() == QStringLiteral("About Norvek Editor"))
                aboutAction = action;
        }
        QCOMPARE(entries, (QStringList{"Help", "-", "About Norvek Editor", "About Qt"}));
        DialogAnswerer answerer;
        answerer.custom(QStringLiteral("about window"), [&](QWidget* dialog) -> QString {
            if (!qobject_cast<About*>(dialog) || dialog->windowTitle() != QStringLiteral("About Norvek Editor") ||
                dialog->parent() != &win)
                return QStringLiteral("not the about window: %1").arg(dialog->windowTitle());
            static_cast<QDialog*>(dialog)->reject();
            return {};
        });
        aboutAction->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }
};

// A full application object is created, since every test here builds widgets.
QTEST_MAIN(TestHelpWindows)
#include "tst_helpwindows.moc"
