#include "editor/editor.h"
#include "mainwindow/mainwindow.h"
#include "widgets/listaction.h"

#include "dialoganswerer.h"
#include "messages.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

namespace {

// The format of the character just after position.
QTextCharFormat formatAt(Editor* editor, int position)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

void placeCursor(Editor* editor, int position, int anchor = -1)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(anchor < 0 ? position : anchor);
    if (anchor >= 0)
        cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

// An installed family other than the ones given, so that a change can be seen; plain families first.
QString otherFamily(const QStringList& excluded)
{
    QStringList candidates{QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono"),
                           QStringLiteral("DejaVu Sans")};
    candidates += QFontDatabase::families();
    for (const QString& candidate : std::as_const(candidates))
        if (!excluded.contains(candidate) && QFontDatabase::hasFamily(candidate) &&
            !QFontDatabase::isPrivateFamily(candidate))
            return candidate;
    return QString();
}

enum class Style { Bold, Italic, Underline, StrikeOut };

static bool hasStyle(const QTextCharFormat& format, Style style)
{
    switch (style) {
    case Style::Bold:
        return format.fontWeight() == QFont::Bold;
    case Style::Italic:
        return format.fontItalic();
    case Style::Underline:
        return format.fontUnderline();
    case Style::StrikeOut:
        return format.fontStrikeOut();
    }
    return false;
}

} // namespace

class TestFormatting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::initTestCase();
        QVERIFY(dir.isValid());
    }

    void init()
    {
        TestEnv::cleanProgramDir();
        window = new NVKMainWin;
        QCOMPARE(window->tabs.count(), 1);
        QVERIFY(editor());
    }

    void cleanup()
    {
        delete window;
        window = nullptr;
        TestEnv::verifyNoStrayWindows();
    }

    void styleActionsChangeTheSelection_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("bold") << int(Style::Bold);
        QTest::newRow("italic") << int(Style::Italic);
        QTest::newRow("underline") << int(Style::Underline);
        QTest::newRow("strike-out") << int(Style::StrikeOut);
    }

    void styleActionsChangeTheSelection()
    {
        QFETCH(int, style);
        QAction* actions[] = {window->actionBold, window->actionItalic, window->actionUnderline,
                              window->actionStrikeOut};
        QAction* action = actions[style];
        QVERIFY(action && action->isCheckable());

        editor()->insertPlainText(QStringLiteral("one two"));
        placeCursor(editor(), 7, 4); // "two"
        action->trigger();
        QVERIFY(action->isChecked());
        for (int i = 0; i < 7; ++i)
            QCOMPARE(hasStyle(formatAt(editor(), i), Style(style)), i >= 4);

        action->trigger();
        QVERIFY(!action->isChecked());
        for (int i = 0; i < 7; ++i)
            QVERIFY(!hasStyle(formatAt(editor(), i), Style(style)));
    }

    void adjustFontFollowsTheCursor_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("style");
        QTest::newRow("bold") << QStringLiteral("<b>styled</b>plain") << int(Style::Bold);
        QTest::newRow("italic") << QStringLiteral("<i>styled</i>plain") << int(Style::Italic);
        QTest::newRow("underline") << QStringLiteral("<u>styled</u>plain") << int(Style::Underline);
        QTest::newRow("strike-out") << QStringLiteral("<s>styled</s>plain") << int(Style::StrikeOut);
    }

    void adjustFontFollowsTheCursor()
    {
        QFETCH(QString, html);
        QFETCH(int, style);
        QAction* actions[] = {window->actionBold, window->actionItalic, window->actionUnderline,
                              window->actionStrikeOut};
        editor()->insertHtml(html);
        const QString before = editor()->toHtml();

        placeCursor(editor(), 3);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(actions[i]->isChecked(), i == style);
        placeCursor(editor(), 10);
        for (QAction* action : actions)
            QVERIFY(!action->isChecked());
        QCOMPARE(editor()->toHtml(), before);
    }

    void pixelSizedFontShowsTheLowestSize()
    {
        QFont font = editor()->currentFont();
        font.setPixelSize(30);
        editor()->insertPlainText(QStringLiteral("abc"));
        placeCursor(editor(), 3, 0);
        editor()->setCurrentFont(font);
        placeCursor(editor(), 2);
        const QString before = editor()->toHtml();
        window->adjustFont();
        QCOMPARE(window->fontSizeBox->value(), window->fontSizeBox->minimum());
        QCOMPARE(editor()->toHtml(), before);
    }

    void fontBoxAppliesOnlyWhenFocused()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        editor()->setFocus();
        QTRY_VERIFY(editor()->hasFocus());
        const QString original = editor()->currentFont().family();
        const QString byProgram = otherFamily({original});
        const QString byUser = otherFamily({original, byProgram});
        if (byUser.isEmpty())
            QSKIP("fewer than three font families are installed");

        // A change of the box made by the program (the text area has the focus) is not applied.
        window->fontBox->setCurrentFont(QFont(byProgram));
        QCOMPARE(editor()->currentFont().family(), original);

        window->fontBox->setFocus();
        QTRY_VERIFY(window->fontBox->hasFocus());
        window->fontBox->setCurrentFont(QFont(byUser));
        QCOMPARE(editor()->currentFont().family(), byUser);
        QTRY_VERIFY(editor()->hasFocus());
        editor()->insertPlainText(QStringLiteral("x"));
        QCOMPARE(formatAt(editor(), 0).fontFamilies().toStringList().value(0), byUser);
    }

    void sizeBoxAppliesAtTheFirstDigit()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        editor()->setFocus();
        QTRY_VERIFY(editor()->hasFocus());

        window->fontSizeBox->setValue(33); // by the program: ignored
        QVERIFY(editor()->currentFont().pointSize() != 33);

        window->fontSizeBox->setFocus();
        QTRY_VERIFY(window->fontSizeBox->hasFocus());
        window->fontSizeBox->selectAll();
        QTest::keyClick(window->fontSizeBox, Qt::Key_7);
        QCOMPARE(editor()->currentFont().pointSize(), 7);
        QTRY_VERIFY(editor()->hasFocus());
    }

    void insertList_data()
    {
        QTest::addColumn<int>("action"); // index in listActions; -1: the submenu's own action
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("secondItem");
        QTest::newRow("points") << 0 << int(QTextListFormat::ListDisc) << QString();
        QTest::newRow("circles") << 1 << int(QTextListFormat::ListCircle) << QString();
        QTest::newRow("squares") << 2 << int(QTextListFormat::ListSquare) << QString();
        QTest::newRow("decimal") << 3 << int(QTextListFormat::ListDecimal) << QStringLiteral("2.");
        QTest::newRow("lower letters") << 4 << int(QTextListFormat::ListLowerAlpha) << QStringLiteral("b.");
        QTest::newRow("upper letters") << 5 << int(QTextListFormat::ListUpperAlpha) << QStringLiteral("B.");
        QTest::newRow("lower roman") << 6 << int(QTextListFormat::ListLowerRoman) << QStringLiteral("ii.");
        QTest::newRow("upper roman") << 7 << int(QTextListFormat::ListUpperRoman) << QStringLiteral("II.");
        QTest::newRow("submenu action") << -1 << int(QTextListFormat::ListDisc) << QString();
    }

    void insertList()
    {
        QFETCH(int, action);
        QFETCH(int, style);
        QFETCH(QString, secondItem);
        editor()->insertPlainText(QStringLiteral("before"));
        if (action < 0)
            window->listsMenuAction->trigger();
        else
            window->listActions[action]->trigger();

        QTextCursor cursor = editor()->textCursor();
        QCOMPARE(cursor.blockNumber(), 1); // a new block, the first item
        QTextList* list = cursor.currentList();
        QVERIFY(list);
        QCOMPARE(int(list->format().style()), style);
        QVERIFY(!editor()->document()->firstBlock().textList());
        editor()->insertPlainText(QStringLiteral("one\ntwo"));
        QCOMPARE(list->count(), 2);
        if (!secondItem.isEmpty())
            QCOMPARE(list->itemText(list->item(1)), secondItem);
    }

    void pasteWithoutFormattingInsertsOnlyCharacters()
    {
        editor()->insertHtml(QStringLiteral("<i>AB</i>"));
        placeCursor(editor(), 1);
        auto* mime = new QMimeData;
        mime->setHtml(QStringLiteral("<b style=\"color:#ff0000\">big</b> <u>text</u>"));
        mime->setText(QStringLiteral("big text"));
        QApplication::clipboard()->setMimeData(mime);

        window->shortcutPastePlain.activated();
        QCOMPARE(editor()->toPlainText(), QStringLiteral("Abig textB"));
        for (int i = 1; i < 9; ++i) {
            const QTextCharFormat format = formatAt(editor(), i);
            QVERIFY(format.fontItalic()); // the formatting at the cursor
            QVERIFY(format.fontWeight() != QFont::Bold);
            QVERIFY(!format.fontUnderline());
            QVERIFY(!format.foreground().color().isValid() || format.foreground().color() != Qt::red);
        }
        QVERIFY(window->pasteBuffer.document()->isEmpty());

        // A selection is replaced.
        placeCursor(editor(), 9, 1);
        window->pasteWithoutFormatting();
        QCOMPARE(editor()->toPlainText(), QStringLiteral("Abig textB"));
    }

    void pasteWithoutFormattingDropsEmbeddedObjects()
    {
        // Rich text copied with a picture in it: the picture is no character.
        auto* mime = new QMimeData;
        mime->setHtml(QStringLiteral("x<img src=\"picture.png\" width=\"8\" height=\"8\">y"));
        QApplication::clipboard()->setMimeData(mime);
        window->pasteWithoutFormatting();
        QCOMPARE(editor()->toPlainText(), QStringLiteral("xy"));
        QVERIFY(window->pasteBuffer.document()->isEmpty());
    }

    void changeTabulationSize_data()
    {
        QTest::addColumn<int>("entered");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("expected");
        QTest::newRow("largest") << 500 << true << 500;
        QTest::newRow("beyond the range") << 501 << true << 500;
        QTest::newRow("smallest") << 1 << true << 1;
        QTest::newRow("cancelled") << 120 << false << 40;
    }

    void changeTabulationSize()
    {
        QFETCH(int, entered);
        QFETCH(bool, accept);
        QFETCH(int, expected);
        window->newTab();
        QCOMPARE(window->tabs.count(), 2);

        DialogAnswerer answerer;
        answerer.custom(QStringLiteral("tab size dialog"), [&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (dialog != &window->tabSizeDialog)
                return QStringLiteral("not the tab size dialog");
            if (dialog->windowTitle() != QStringLiteral("Change tabulation size") ||
                dialog->labelText() != QStringLiteral("Enter the tabulation size, in pixels:"))
                return QStringLiteral("title or label");
            if (dialog->intValue() != 40)
                return QStringLiteral("starts at %1").arg(dialog->intValue());
            dialog->setIntValue(entered);
            QMetaObject::invokeMethod(dialog, accept ? "accept" : "reject", Qt::QueuedConnection);
            return QString();
        });
        window->changeTabulationSize();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        QCOMPARE(window->params.tabStopDistance, expected);
        for (int i = 0; i < window->tabs.count(); ++i)
            QCOMPARE(window->editorAt(i)->tabStopDistance(), qreal(expected));
        window->newTab();
        QCOMPARE(window->editorAt(2)->tabStopDistance(), qreal(expected));
        // Stored with the next save of the settings, not now.
        QVERIFY(!QFile::exists(window->params.path));
    }

    void changeDefaultFont_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    void changeDefaultFont()
    {
        QFETCH(bool, accept);
        window->newTab();
        const QFont before = window->defaultFont;
        const QFont chosen(otherFamily({before.family()}), 19);

        DialogAnswerer answerer;
        answerer.fontDialog(Messages::chooseFontTitle, chosen, accept);
        window->changeDefaultFont();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        const QFont expected = accept ? chosen : before;
        QCOMPARE(window->defaultFont.family(), expected.family());
        QCOMPARE(window->defaultFont.pointSize(), expected.pointSize());
        for (int i = 0; i < window->tabs.count(); ++i)
            QCOMPARE(window->editorAt(i)->font(), window->defaultFont);
        // Written even when the dialog was cancelled.
        QCOMPARE(window->params.defaultFont, window->defaultFont.toString());
        Params stored;
        QVERIFY(stored.load());
        QCOMPARE(stored.defaultFont, window->defaultFont.toString());

        window->newTab();
        QCOMPARE(window->editorAt(2)->font(), window->defaultFont);
    }

    void changeDefaultFontWithoutTabsUpdatesTheBoxes()
    {
        window->closeTab(0);
        QCOMPARE(window->tabs.count(), 0);
        const QFont chosen(otherFamily({window->defaultFont.family()}), 23);

        DialogAnswerer answerer;
        answerer.fontDialog(Messages::chooseFontTitle, chosen);
        window->changeDefaultFont();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(window->fontBox->currentFont().family(), chosen.family());
        QCOMPARE(window->fontSizeBox->value(), 23.0);
    }

    void changeSelectedTextFont_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    void changeSelectedTextFont()
    {
        QFETCH(bool, accept);
        editor()->insertPlainText(QStringLiteral("abcd"));
        placeCursor(editor(), 3, 1);
        const QString before = editor()->toHtml();
        const QFont chosen(otherFamily({editor()->currentFont().family()}), 31);

        DialogAnswerer answerer;
        answerer.fontDialog(Messages::chooseFontTitle, chosen, accept);
        window->actionSelectedFont->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        if (!accept) {
            QCOMPARE(editor()->toHtml(), before);
            return;
        }
        for (int i = 0; i < 4; ++i) {
            const bool selected = i == 1 || i == 2;
            QCOMPARE(formatAt(editor(), i).fontPointSize() == 31, selected);
            QCOMPARE(formatAt(editor(), i).fontFamilies().toStringList().value(0) == chosen.family(), selected);
        }
    }

    void commandsWithoutTabsDoNothing()
    {
        window->closeTab(0);
        QCOMPARE(window->tabs.count(), 0);
        auto* mime = new QMimeData;
        mime->setText(QStringLiteral("clip"));
        QApplication::clipboard()->setMimeData(mime);

        DialogAnswerer answerer; // no dialog may come
        window->switchBold(true);
        window->switchItalic(true);
        window->switchUnderline(true);
        window->switchStrikeOut(true);
        window->adjustFont();
        window->setFont(QFont());
        window->setTextSize(12);
        window->insertList(QTextListFormat::ListDecimal);
        window->pasteWithoutFormatting();
        window->changeSelectedTextFont();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QVERIFY(window->pasteBuffer.document()->isEmpty());
        QCOMPARE(window->tabs.count(), 0);
    }

private:
    Editor* editor() const { return window->currentTabEditor(); }

    NVKMainWin* window = nullptr;
    QTemporaryDir dir;
};

QTEST_MAIN(TestFormatting)
#include "tst_formatting.moc"
