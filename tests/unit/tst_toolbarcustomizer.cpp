/*
 * Checks the toolbar customizer in two ways. On its own, a Fixture builds the dialog over a flags
 * array the test owns, and the tests look at its tiles, grid, clicks, release points, closing and
 * destruction. From an NVKMainWin, a DialogAnswerer callback drives the dialog while it is open,
 * and the test then checks the toolbar and the settings written on close. Before each test, init
 * empties the program directory, so no settings file exists at the start. checkStates and flagList
 * turn tile states and flag arrays into QList<bool>, so the two can be compared directly.
 */
#include "dialoganswerer.h"
#include "dialogs/toolbarcustomizer.h"
#include "mainwindow/mainwindow.h"
#include "settings/params.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFontComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <memory>

using namespace WindowParts;

namespace {

// Sizes every per-tile array and loop here; the dialog's getFrames() is indexed from 0 to
// itemCount - 1.
constexpr int itemCount = toolbarCatalogueSize;
// The items flagged in params.set; the ones after them are flagged in extra.set.
constexpr int paramsItemCount = Params::toolbarItemCount;

// A customizer shown on its own, over a flags array the test owns.
struct Fixture {
    // Declared before dialog so that it is destroyed after it: members go in reverse order, and
    // the dialog holds a pointer to this array.
    bool flags[itemCount];
    std::unique_ptr<ToolbarCustomizer> dialog;

    // Every flag starts true, then each listed index is cleared. An index listed twice is cleared
    // twice, with the same result. An index outside 0..itemCount-1 is not checked.
    explicit Fixture(const QList<int>& cleared = {})
    {
        std::fill(std::begin(flags), std::end(flags), true);
        for (int i : cleared)
            flags[i] = false;
        // With no parent the dialog is a top-level window owned only by the unique_ptr. It is
        // shown at once so tests can wait for it to be exposed.
        dialog = std::make_unique<ToolbarCustomizer>(nullptr, flags);
        dialog->show();
    }
    // Indexes the dialog's frame array directly, with no bounds check.
    Frame* tile(int i) const { return dialog->getFrames()[i]; }
};

// Finds the label named after the tile's own index, e.g. tile 10 looks for "iconLabel10". It
// returns null if there is none.
QLabel* iconOf(Frame* tile)
{
    return tile->findChild<QLabel*>(QStringLiteral("iconLabel%1").arg(tile->tileIndex));
}

// Reads the tile check boxes in index order, so the result lines up with flagList for the same
// item count.
QList<bool> checkStates(ToolbarCustomizer* dialog)
{
    QList<bool> states;
    for (int i = 0; i < itemCount; ++i)
        states << dialog->getFrames()[i]->checkBox->isChecked();
    return states;
}

// Copies count flags. Callers pass paramsItemCount for Params::toolbarActions, which holds only
// the items stored in params.set.
QList<bool> flagList(const bool* flags, int count = itemCount)
{
    return QList<bool>(flags, flags + count);
}

} // namespace

// The customizer on its own (tiles, clicks, layout, closing) and run from the main window, where
// every switch changes the toolbar at once and closing saves the settings.
class TestToolbarCustomizer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    // Removes settings left by an earlier test, which closingWithoutSwitchingSaves relies on when
    // it expects no file at first.
    void init() { TestEnv::cleanProgramDir(); }
    // Fails the test if a dialog or window outlived it.
    void cleanup() { TestEnv::verifyNoStrayWindows(); }

    void tilesStartFromTheFlags_data()
    {
        QTest::addColumn<QList<int>>("cleared");
        // Three cases: nothing cleared, five scattered items cleared, and every item cleared.
        QTest::newRow("all shown") << QList<int>();
        QTest::newRow("some hidden") << QList<int>{0, 6, 7, 10, 18};
        QList<int> all;
        for (int i = 0; i < itemCount; ++i)
            all << i;
        QTest::newRow("all hidden") << all;
    }
    void tilesStartFromTheFlags()
    {
        QFETCH(QList<int>, cleared);
        Fixture f(cleared);
        // Each tile's box must mirror its flag as it was when the dialog was built.
        QCOMPARE(checkStates(f.dialog.get()), flagList(f.flags));
        for (int i = 0; i < itemCount; ++i) {
            // A tile's stored index must match its place in getFrames(). Its box must sit directly
            // inside the tile.
            QCOMPARE(int(f.tile(i)->tileIndex), i);
            QCOMPARE(f.tile(i)->checkBox->parentWidget(), f.tile(i));
        }
        // The flags are only read.
        for (int i = 0; i < itemCount; ++i)
            QCOMPARE(f.flags[i], !cleared.contains(i));
    }

    void dialogLayout()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Customize the toolbar"));
        QVERIFY(!(f.dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(f.dialog->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
        // The fixed width together with MSWindowsFixedSizeDialogHint keeps the grid below at a
        // known size.
        QCOMPARE(f.dialog->width(), 300);

        auto* grid = qobject_cast<QGridLayout*>(f.dialog->layout());
        QVERIFY(grid);
        // row, column, column span of each tile
        const int places[itemCount][3] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1},
                                          {2, 0, 2}, {2, 2, 1}, {3, 0, 1}, {3, 1, 1}, {4, 0, 1}, {4, 1, 1},
                                          {5, 0, 1}, {5, 1, 1}, {3, 2, 1}, {4, 2, 1}, {5, 2, 1}, {6, 0, 1},
                                          {6, 1, 1}, {6, 2, 1}, {7, 0, 1}, {7, 1, 1}, {7, 2, 1}, {8, 0, 2}};
        for (int i = 0; i < itemCount; ++i) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(grid->indexOf(f.tile(i)), &row, &column, &rowSpan, &columnSpan);
            // Every tile spans one row. Only tiles 6 and 23 span two columns. Tiles 14 to 16 fill
            // column 2 of rows 3 to 5, so grid order differs from index order.
            QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}),
                     QList<int>({places[i][0], places[i][1], 1, places[i][2]}));
            QCOMPARE(f.tile(i)->frameShape(), QFrame::StyledPanel);
            // Every tile's picture is beside the program and shows 24 pixels high.
            const QLabel* icon = iconOf(f.tile(i));
            QVERIFY(icon);
            QVERIFY2(!icon->pixmap().isNull(), qPrintable(QString::number(i)));
            // Checks the height of each picture as set on its label, whatever size the file has.
            QCOMPARE(icon->pixmap().height(), 24);
        }
        auto* ok = f.dialog->findChild<QPushButton*>(QStringLiteral("okButton"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("Ok"));
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(ok), &row, &column, &rowSpan, &columnSpan);
        // Ok sits alone at the bottom right. Row 9 is the tenth and last row, and its first two
        // columns stay empty.
        QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({9, 2, 1, 1}));
        QCOMPARE(grid->rowCount(), 10);
        for (int c = 0; c < 2; ++c)
            QVERIFY(!grid->itemAtPosition(9, c));
        // Every tile is fully inside the dialog, none overlapping another.
        for (int i = 0; i < itemCount; ++i) {
            // A tile's geometry is relative to its parent, the dialog here, so it is compared with
            // the dialog's own rect.
            QVERIFY(f.dialog->rect().contains(f.tile(i)->geometry()));
            for (int j = i + 1; j < itemCount; ++j)
                QVERIFY(!f.tile(i)->geometry().intersects(f.tile(j)->geometry()));
        }
    }

    // Whatever part of the tile is clicked, its box toggles once and the tile reports its index once.
    void clickSwitchesTile_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("target");
        QTest::newRow("check box of New") << 0 << "box";
        QTest::newRow("icon of Bold") << 10 << "icon";
        QTest::newRow("frame edge of Help") << 18 << "frame";
        QTest::newRow("icon of the font chooser") << 6 << "icon";
        QTest::newRow("Space on the box of the list button") << 16 << "space";
        QTest::newRow("right button on the icon of Strike") << 13 << "right";
    }
    void clickSwitchesTile()
    {
        QFETCH(int, index);
        QFETCH(QString, target);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
        Frame* tile = f.tile(index);
        QSignalSpy spy(tile, &Frame::changeSetting);
        auto click = [&] {
            if (target == QLatin1String("box"))
                QTest::mouseClick(tile->checkBox, Qt::LeftButton);
            else if (target == QLatin1String("icon"))
                QTest::mouseClick(iconOf(tile), Qt::LeftButton);
            else if (target == QLatin1String("frame"))
                QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(1, 1));
            else if (target == QLatin1String("right"))
                QTest::mouseClick(iconOf(tile), Qt::RightButton);
            else
                QTest::keyClick(tile->checkBox, Qt::Key_Space);
        };
        // The Fixture starts with every box checked, so the first click must uncheck and the
        // second check again. This holds for the right button and the Space key too.
        click();
        QVERIFY(!tile->checkBox->isChecked());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<std::uint8_t>(), std::uint8_t(index));
        click();
        QVERIFY(tile->checkBox->isChecked());
        QCOMPARE(spy.count(), 2);
        // No other tile moved, and the dialog keeps no state: the caller's flags are untouched.
        QList<bool> expected(itemCount, true);
        QCOMPARE(checkStates(f.dialog.get()), expected);
        // The flags stay all true even after the tile was switched twice, so the dialog never
        // writes back into them.
        QCOMPARE(flagList(f.flags), expected);
    }

    // The release decides: inside the tile's rectangle, edges included, it toggles; outside, not.
    void releasePosition_data()
    {
        // The release point is anchor * tile size + offset.
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("top left corner") << QPoint(0, 0) << QPoint(0, 0) << true;
        QTest::newRow("bottom right corner") << QPoint(1, 1) << QPoint(-1, -1) << true;
        QTest::newRow("one past the right edge") << QPoint(1, 0) << QPoint(0, 1) << false;
        QTest::newRow("one past the bottom edge") << QPoint(0, 1) << QPoint(1, 0) << false;
        QTest::newRow("left of the tile") << QPoint(0, 0) << QPoint(-1, 1) << false;
        QTest::newRow("far above the tile") << QPoint(0, 0) << QPoint(1, -50) << false;
    }
    void releasePosition()
    {
        QFETCH(QPoint, anchor);
        QFETCH(QPoint, offset);
        QFETCH(bool, toggles);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
        Frame* tile = f.tile(4);
        // For tile size w by h: anchor (1,1) with offset (-1,-1) gives (w-1,h-1), the last pixel
        // inside. Anchor (1,0) with offset (0,1) gives (w,1), one past the right edge.
        const QPoint release(anchor.x() * tile->width() + offset.x(), anchor.y() * tile->height() + offset.y());
        QSignalSpy spy(tile, &Frame::changeSetting);
        // The press is always inside, so only the release point decides.
        QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseRelease(tile, Qt::LeftButton, {}, release);
        QCOMPARE(spy.count(), toggles ? 1 : 0);
        // The box starts checked, so a toggle leaves it unchecked.
        QCOMPARE(tile->checkBox->isChecked(), !toggles);
    }

    void okAndEscapeClose_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Ok") << false;
        QTest::newRow("Escape") << true;
    }
    void okAndEscapeClose()
    {
        QFETCH(bool, escape);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
        if (escape)
            QTest::keyClick(f.dialog.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(f.dialog->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        // Polls until the dialog is hidden, so the test does not depend on when the close takes
        // effect.
        QTRY_VERIFY(!f.dialog->isVisible());
    }

    void destructionReleasesEveryPart()
    {
        Fixture f;
        QList<QPointer<QObject>> parts;
        for (int i = 0; i < itemCount; ++i)
            parts << f.tile(i) << f.tile(i)->checkBox << iconOf(f.tile(i)) << f.tile(i)->layout();
        parts << f.dialog->layout() << f.dialog->findChild<QPushButton*>(QStringLiteral("okButton"));
        for (const QPointer<QObject>& part : parts)
            QVERIFY(part);
        // Destroying the dialog must delete every part through parent ownership; any part left
        // alive would keep a non-null QPointer.
        f.dialog.reset();
        for (const QPointer<QObject>& part : parts)
            QVERIFY(!part);
    }

    // From the main window: the tiles start from the stored flags, every switch reaches the toolbar
    // while the dialog is open, and the flags are saved when it closes.
    void switchesChangeTheToolbarAtOnce()
    {
        NVKMainWin win;
        // Item 3 is hidden first, so the tiles must start from flags that are not all true.
        win.toolbarChanged(3); // Save as hidden before the dialog opens
        QVERIFY(!toolbarOf(win)->actions().contains(actionOf(win, "actionSaveAs")));

        DialogAnswerer answerer;
        // The callback runs while the dialog is open and returns an empty string on success or a
        // message naming the first mismatch. The answerer then reports that message.
        answerer.custom(QStringLiteral("toolbar customizer"), [&](QWidget* w) -> QString {
            auto* dialog = dynamic_cast<ToolbarCustomizer*>(w);
            if (!dialog)
                return QStringLiteral("not the customizer");
            if (dialog->parentWidget() != &win)
                return QStringLiteral("not parented to the window");
            if (checkStates(dialog) != toolbarFlagsOf(win))
                return QStringLiteral("tiles do not start from the flags");
            Frame** tiles = dialog->getFrames();

            // Tile 10 is Bold. Switching it off and on must put it back between Background color
            // and Italic, not at the end.
            QTest::mouseClick(iconOf(tiles[10]), Qt::LeftButton);
            if (toolbarOf(win)->actions().contains(actionOf(win, "actionBold")))
                return QStringLiteral("Bold still in the toolbar");
            QTest::mouseClick(iconOf(tiles[10]), Qt::LeftButton);
            if (toolbarOf(win)->actions().indexOf(actionOf(win, "actionBold")) !=
                toolbarOf(win)->actions().indexOf(actionOf(win, "actionBackgroundColor")) + 1)
                return QStringLiteral("Bold not back after Background color");
            if (toolbarOf(win)->actions().indexOf(actionOf(win, "actionItalic")) !=
                toolbarOf(win)->actions().indexOf(actionOf(win, "actionBold")) + 1)
                return QStringLiteral("Bold not back before Italic");

            // Re-checking Save as must restore it at toolbar position 3, its catalogue place.
            QTest::mouseClick(tiles[3]->checkBox, Qt::LeftButton);
            if (toolbarOf(win)->actions().indexOf(actionOf(win, "actionSaveAs")) != 3)
                return QStringLiteral("Save as not back at its place");
            // The font chooser is a widget rather than a plain action, so the check below also
            // asks the window for a QFontComboBox.
            QTest::mouseClick(iconOf(tiles[6]), Qt::LeftButton);
            // A widget taken off the toolbar leaves the window.
            if (toolbarNamesOf(win).contains("fontBox") || win.findChild<QFontComboBox*>(QStringLiteral("fontBox")))
                return QStringLiteral("font chooser still in the toolbar");
            if (checkStates(dialog) != toolbarFlagsOf(win))
                return QStringLiteral("tiles and flags out of step");
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
            return QString();
        });
        actionOf(win, "actionCustomizeToolbar")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        QStringList expected = toolbarCatalogueNames();
        expected.removeAt(6);
        QCOMPARE(toolbarNamesOf(win), expected);
        Params saved;
        QVERIFY(saved.load());
        // Save as was switched back on, so only item 6, the font chooser, is saved as hidden.
        QList<bool> flags(paramsItemCount, true);
        flags[6] = false;
        QCOMPARE(flagList(saved.toolbarActions, paramsItemCount), flags);
    }

    void closingWithoutSwitchingSaves_data() { okAndEscapeClose_data(); }
    void closingWithoutSwitchingSaves()
    {
        QFETCH(bool, escape);
        NVKMainWin win;
        // Closing with no switch still writes the settings, whether by Ok or Escape. The stored
        // flags are all true and the toolbar is at the top.
        QVERIFY(!QFile::exists(settingsPath()));
        const QList<QAction*> before = toolbarOf(win)->actions();
        DialogAnswerer answerer;
        answerer.custom(QStringLiteral("toolbar customizer"), [&](QWidget* w) -> QString {
            if (!dynamic_cast<ToolbarCustomizer*>(w))
                return QStringLiteral("not the customizer");
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
            return QString();
        });
        win.changeToolbar();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QVERIFY(QFile::exists(settingsPath()));
        QCOMPARE(toolbarOf(win)->actions(), before);
        Params saved;
        QVERIFY(saved.load());
        QCOMPARE(flagList(saved.toolbarActions, paramsItemCount), QList<bool>(paramsItemCount, true));
        QCOMPARE(saved.toolbarArea, int(Qt::TopToolBarArea));
    }

    // params.set keeps its 19 flags; the items after them are flagged in extra.set and come back
    // with the next start.
    void addedItemsAreKeptInExtraSettings()
    {
        // AlignCenter's index lies past the items that params.set holds, so its flag goes to
        // extra.set.
        const int center = ToolbarItem::AlignCenter;
        {
            NVKMainWin win;
            QVERIFY(toolbarNamesOf(win).contains("actionAlignCenter"));
            DialogAnswerer answerer;
            answerer.custom(QStringLiteral("toolbar customizer"), [&](QWidget* w) -> QString {
                auto* dialog = dynamic_cast<ToolbarCustomizer*>(w);
                if (!dialog)
                    return QStringLiteral("not the customizer");
                QTest::mouseClick(iconOf(dialog->getFrames()[center]), Qt::LeftButton);
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
                return QString();
            });
            win.changeToolbar();
            QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
            QVERIFY(!toolbarNamesOf(win).contains("actionAlignCenter"));
        }
        Params saved;
        QVERIFY(saved.load());
        QCOMPARE(flagList(saved.toolbarActions, paramsItemCount), QList<bool>(paramsItemCount, true));
        QVERIFY(TestEnv::readFile(TestEnv::programDir() + "/extra.set").contains("toolbarAlignCenter=false\n"));

        // A fresh window must read extra.set and start with only AlignCenter hidden.
        NVKMainWin again;
        QList<bool> expected(itemCount, true);
        expected[center] = false;
        QCOMPARE(toolbarFlagsOf(again), expected);
    }
};

QTEST_MAIN(TestToolbarCustomizer)
#include "tst_toolbarcustomizer.moc"
