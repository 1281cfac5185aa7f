/*
 * Builds the search-and-replace window over an Editor's document; a SearchModel holds the
 * occurrences, a 1-based current index and the counting state. Every change to the term, the
 * options or the minimum length goes through updateIndexes, which asks the model to find and then
 * shows either the counting state or the occurrences. Step, replace and replace all act through
 * the model. Replace all runs in time-limited slices with events processed between them. During
 * that run, replacingAll, cancelRequested and closeRequested are shared among makeReplacements,
 * setReplacing, reject and the Cancel button. When a settings object is given, the options are
 * read from it and saved back to it.
 */
#include "dialogs/searchwindow.h"

#include "editor/editor.h"
#include "editor/longedit.h"
#include "io/paths.h"
#include "settings/extrasettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>

// Static, so the chosen minimum is shared by every window and kept from one window to the next.
int SearchWindow::minimumLength = 2;

namespace {

// The range of the minimum-length box and of the clamp in the constructor.
constexpr int lowestMinimum = 1;
// Keys of the option flags in ExtraSettings.
const QString matchCaseKey = QStringLiteral("searchMatchCase");
const QString wholeWordsKey = QStringLiteral("searchWholeWords");
const QString regularExpressionKey = QStringLiteral("searchRegularExpression");
constexpr int highestMinimum = 9;

// A selection taken as the term of an expression finds itself: the characters that an
// expression reads as operators are escaped, the others (accented letters, spaces, line ends)
// stay readable.
QString escapedForExpression(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // For example, "a.b" becomes "a\.b".
        if (QStringView(u"\\^$.|?*+()[]{}").contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

// With no settings, every option starts off.
SearchOptions storedOptions(const ExtraSettings* settings)
{
    SearchOptions options;
    if (settings) {
        options.matchCase = settings->flag(matchCaseKey, false);
        options.wholeWords = settings->flag(wholeWordsKey, false);
        options.regularExpression = settings->flag(regularExpressionKey, false);
    }
    return options;
}

} // namespace

SearchWindow::SearchWindow(Editor* searchedEditor, QWidget* parent, ExtraSettings* settings)
    : QDialog(parent)
    , editor(searchedEditor)
    , layout(new QGridLayout)
    , searchEdit(new QLineEdit)
    , counterLabel(new QLabel(QStringLiteral("0/0")))
    , previousButton(new QToolButton)
    , nextButton(new QToolButton)
    , caseCheck(new QCheckBox(tr("Case-sensitive")))
    , replaceEdit(new QLineEdit)
    , replaceButton(new QPushButton(tr("Replace")))
    , replaceAllButton(new QPushButton(tr("Replace all")))
    , cancelReplaceButton(new QPushButton(tr("Cancel")))
    , infoLabel(new QLabel)
    , minLengthLabel(new QLabel(tr("Minimum length of the search term:")))
    , minLengthBox(new QSpinBox)
    , closeButton(new QPushButton(tr("Close")))
    , wholeWordsCheck(new QCheckBox(tr("Whole words")))
    , regexCheck(new QCheckBox(tr("Regular expression")))
    , shortcutUp(QKeySequence(Qt::Key_Up), this, this, &SearchWindow::searchBackwards, Qt::WindowShortcut)
    , shortcutDown(QKeySequence(Qt::Key_Down), this, this, &SearchWindow::search, Qt::WindowShortcut)
    , extraSettings(settings)
    , options(storedOptions(settings))
    , model(editor->document())
{
    // A value read from a damaged settings file must not allow an empty term, which matches
    // everywhere with zero length.
    minimumLength = qBound(lowestMinimum, minimumLength, highestMinimum);

    searchEdit->setObjectName(QStringLiteral("searchEdit"));
    counterLabel->setObjectName(QStringLiteral("counterLabel"));
    previousButton->setObjectName(QStringLiteral("previousButton"));
    nextButton->setObjectName(QStringLiteral("nextButton"));
    caseCheck->setObjectName(QStringLiteral("caseCheck"));
    replaceEdit->setObjectName(QStringLiteral("replaceEdit"));
    replaceButton->setObjectName(QStringLiteral("replaceButton"));
    replaceAllButton->setObjectName(QStringLiteral("replaceAllButton"));
    cancelReplaceButton->setObjectName(QStringLiteral("cancelReplaceButton"));
    infoLabel->setObjectName(QStringLiteral("infoLabel"));
    minLengthLabel->setObjectName(QStringLiteral("minLengthLabel"));
    minLengthBox->setObjectName(QStringLiteral("minLengthBox"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    wholeWordsCheck->setObjectName(QStringLiteral("wholeWordsCheck"));
    regexCheck->setObjectName(QStringLiteral("regexCheck"));

    setWindowTitle(tr("Search & replace"));
    // Removes the context-help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    const QString iconDir = NVKGlobal::resourcePath(QStringLiteral("tools/search/"));
    closeButton->setToolTip(tr("Close the search window"));
    searchEdit->setPlaceholderText(tr("Search..."));
    previousButton->setIcon(QIcon(iconDir + QStringLiteral("previous.png")));
    previousButton->setToolTip(tr("Search the previous one"));
    previousButton->setAutoRaise(true);
    nextButton->setIcon(QIcon(iconDir + QStringLiteral("next.png")));
    nextButton->setToolTip(tr("Search the next one"));
    nextButton->setAutoRaise(true);
    replaceEdit->setPlaceholderText(tr("Replace by..."));
    wholeWordsCheck->setToolTip(tr("Only occurrences that neither begin nor end inside a word"));
    regexCheck->setToolTip(tr("The term is a regular expression; in the replacement, \\1 to \\9 stand for its "
                              "groups, \\0 for the whole match, \\n for a line break and \\\\ for a backslash"));

    // Set before their signals are connected, so nothing is searched yet.
    caseCheck->setChecked(options.matchCase);
    wholeWordsCheck->setChecked(options.wholeWords);
    regexCheck->setChecked(options.regularExpression);

    minLengthBox->setRange(lowestMinimum, highestMinimum);
    minLengthBox->setValue(minimumLength);

    // Return in a line edit must only trigger that line edit's own action.
    replaceButton->setAutoDefault(false);
    replaceAllButton->setAutoDefault(false);
    closeButton->setAutoDefault(false);
    cancelReplaceButton->setAutoDefault(false);
    cancelReplaceButton->setToolTip(tr("Stop replacing and take back the replacements made"));
    cancelReplaceButton->hide();

    searchEdit->setContentsMargins(3, 0, 3, 0);
    counterLabel->setContentsMargins(3, 0, 3, 0);
    replaceButton->setContentsMargins(3, 0, 3, 0);
    infoLabel->setContentsMargins(3, 0, 0, 0);
    // Within the fixed width, a long message takes more lines instead of a wider window.
    infoLabel->setWordWrap(true);

    layout->addWidget(searchEdit, 0, 0, 1, 2);
    layout->addWidget(previousButton, 0, 2);
    layout->addWidget(nextButton, 0, 3);
    layout->addWidget(counterLabel, 0, 4, 1, 2);
    layout->addWidget(caseCheck, 1, 0);
    layout->addWidget(infoLabel, 1, 2, 1, 4);
    layout->addWidget(replaceEdit, 2, 0, 1, 2);
    layout->addWidget(replaceButton, 2, 2, 1, 2);
    layout->addWidget(replaceAllButton, 2, 4, 1, 2);
    // Shares the replace-all cell; setReplacing shows only one of the two buttons at a time.
    layout->addWidget(cancelReplaceButton, 2, 4, 1, 2);
    layout->addWidget(minLengthLabel, 3, 0, 1, 2);
    layout->addWidget(minLengthBox, 3, 2);
    layout->addWidget(closeButton, 3, 5);
    layout->addWidget(wholeWordsCheck, 4, 0);
    layout->addWidget(regexCheck, 4, 1, 1, 5);
    setLayout(layout);

    connect(searchEdit, &QLineEdit::textEdited, this, &SearchWindow::setSearchText);
    connect(searchEdit, &QLineEdit::returnPressed, this, &SearchWindow::search);
    connect(previousButton, &QToolButton::clicked, this, &SearchWindow::searchBackwards);
    connect(nextButton, &QToolButton::clicked, this, &SearchWindow::search);
    connect(caseCheck, &QCheckBox::toggled, this, &SearchWindow::optionsChanged);
    connect(wholeWordsCheck, &QCheckBox::toggled, this, &SearchWindow::optionsChanged);
    connect(regexCheck, &QCheckBox::toggled, this, &SearchWindow::optionsChanged);
    connect(replaceEdit, &QLineEdit::returnPressed, this, &SearchWindow::replace);
    connect(replaceButton, &QPushButton::clicked, this, &SearchWindow::replace);
    connect(replaceAllButton, &QPushButton::clicked, this, &SearchWindow::replaceAll);
    connect(cancelReplaceButton, &QPushButton::clicked, this, [this] { cancelRequested = true; });
    connect(minLengthBox, &QSpinBox::valueChanged, this, &SearchWindow::minLengthChanged);
    connect(closeButton, &QPushButton::clicked, this, &SearchWindow::close);

    // Gives the model the callback that refreshes the window when a count made in the background
    // ends.
    model.countInBackground(countInBackgroundAbove, [this] { showOccurrences(); });

    QString selected = editor->textCursor().selectedText();
    if (options.regularExpression)
        selected = escapedForExpression(selected);
    // A QLineEdit refuses text longer than its maxLength, so the term is cut to fit.
    const bool cut = selected.size() > searchEdit->maxLength();
    if (cut) {
        selected.truncate(searchEdit->maxLength());
        // Cutting can split a surrogate pair; its first half is dropped, so the term does not end
        // in half a character.
        if (selected.back().isHighSurrogate())
            selected.chop(1);
    }
    if (!selected.isEmpty())
        searchEdit->setText(selected);
    // setText does not emit textEdited, so the term is taken and searched here by hand.
    searchedText = searchEdit->text();
    updateIndexes();
    // Set after updateIndexes, which would otherwise overwrite this message.
    if (cut) // said, not done silently: the term is not the whole selection
        infoLabel->setText(
            tr("The selection is too long: only its first %n characters are searched", "", int(selected.size())));
    searchEdit->setFocus();
}

void SearchWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The width is fixed once the window is laid out and shown, so longer messages wrap instead of
    // widening it.
    setFixedWidth(width());
}

void SearchWindow::setButtonsDisabled(bool disabled)
{
    previousButton->setDisabled(disabled);
    nextButton->setDisabled(disabled);
    replaceButton->setDisabled(disabled);
    replaceAllButton->setDisabled(disabled);
}

void SearchWindow::error()
{
    QMessageBox box(QMessageBox::Critical, tr("Search error"),
                    tr("An error has occured while trying to search :\ncurrent is null, %n found.\nPlease report "
                       "this error to the developper.\nGiving them the text you were searching and the one in "
                       "which you were searching it would help.\nIf you could even tell the position of you "
                       "cursor, it would be awesome ! (even if approximate)",
                       "", int(model.count())),
                    QMessageBox::Ok, this);
    box.exec();
}

void SearchWindow::optionsChanged()
{
    // Any state other than unchecked counts as matching case.
    options.matchCase = caseCheck->checkState() != Qt::Unchecked;
    options.wholeWords = wholeWordsCheck->isChecked();
    options.regularExpression = regexCheck->isChecked();
    if (extraSettings) {
        extraSettings->setFlag(matchCaseKey, options.matchCase);
        extraSettings->setFlag(wholeWordsKey, options.wholeWords);
        extraSettings->setFlag(regularExpressionKey, options.regularExpression);
        extraSettings->save(); // a failure costs only the remembered options
    }
    updateIndexes();
}

void SearchWindow::showCounter()
{
    // "+": there may be more, where the expression was too complex.
    const QString more = model.gaveUpAtLine() > 0 ? QStringLiteral("+") : QString();
    // For example, the third of twelve found, with the search having given up somewhere, shows
    // "3/12+".
    counterLabel->setText(QStringLiteral("%1/%2").arg(model.current()).arg(model.count()) + more);
}

QString SearchWindow::standingNote() const
{
    if (model.gaveUpAtLine() == 0)
        return QString();
    return tr("The expression is too complex at line %1: the count may be incomplete").arg(model.gaveUpAtLine());
}

void SearchWindow::updateIndexes()
{
    // The model is cleared and showOccurrences runs before the message, whose own "not found" text
    // this then replaces.
    if (searchedText.isEmpty() || searchedText.length() < minimumLength) {
        model.clear();
        showOccurrences();
        infoLabel->setText(tr("Search term too short"));
        return;
    }
    // find returns false for an invalid pattern; the pattern's error then takes the place of the
    // info text.
    const bool valid = model.find(searchedText, options, editor->textCursor().selectionStart());
    // While counting, the buttons stay off and the first match found is selected. The callback
    // given in the constructor shows the rest when counting ends.
    if (model.counting())
        showCounting();
    else
        showOccurrences();
    if (!valid)
        infoLabel->setText(model.pattern().errorString());
}

void SearchWindow::showOccurrences()
{
    setButtonsDisabled(model.count() == 0);
    if (model.count() == 0) {
        showCounter();
        // Never "not found" where the search gave up: a match may be there.
        infoLabel->setText(model.gaveUpAtLine() > 0 ? standingNote() : tr("Search term not found"));
        return;
    }
    // With a single occurrence, stepping would only select it again.
    if (model.count() == 1) {
        previousButton->setDisabled(true);
        nextButton->setDisabled(true);
    }
    showCounter();
    infoLabel->setText(standingNote());
    // current is 1-based, and selectOccurence takes a 0-based index.
    selectOccurence(model.current() - 1);
}

void SearchWindow::showCounting()
{
    setButtonsDisabled(true);
    counterLabel->setText(tr("counting…"));
    infoLabel->clear();
    if (const std::optional<Occurrence> first = model.firstFound())
        select(*first);
}

void SearchWindow::minLengthChanged(int len)
{
    const int oldMinimum = minimumLength;
    minimumLength = len;
    const int termLength = int(searchedText.length());
    // Searches again only when the term passes from long enough to too short, or back. For term
    // length 3, a change from 2 to 4 re-searches (false, then true); a change from 2 to 3 does
    // not.
    if ((termLength < oldMinimum) != (termLength < len))
        updateIndexes();
}

void SearchWindow::setSearchText(const QString& srcText)
{
    searchedText = srcText;
    updateIndexes();
}

int SearchWindow::search()
{
    return step(true);
}

int SearchWindow::searchBackwards()
{
    return step(false);
}

int SearchWindow::step(bool forward)
{
    if (model.count() == 0)
        return -1;
    // Occurrences exist but none is current: an error box is shown instead of a step.
    if (model.current() == 0) {
        infoLabel->setText(QStringLiteral("Search error"));
        error();
        return -1;
    }
    // A true result from step is shown as going round the document's end, in the direction of
    // travel.
    if (!model.step(forward))
        infoLabel->setText(standingNote());
    else if (forward)
        infoLabel->setText(tr("Back to the beginning of the document"));
    else
        infoLabel->setText(tr("Back to the end of the document"));
    selectOccurence(model.current() - 1);
    showCounter();
    // Returns the 0-based index of the new current occurrence, or -1 when nothing was stepped.
    return int(model.current() - 1);
}

void SearchWindow::selectOccurence(unsigned int index)
{
    if (index < model.count())
        select(model.occurrence(index));
}

void SearchWindow::select(Occurrence occurrence)
{
    QTextCursor cursor = editor->textCursor();
    // Anchor at the start and position at the end, so the selection covers exactly the occurrence.
    cursor.setPosition(int(occurrence.start));
    cursor.setPosition(int(occurrence.start + occurrence.length), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

bool SearchWindow::replace()
{
    if (model.current() == 0)
        return false;
    const Occurrence occurrence = model.occurrence(model.current() - 1);
    const QTextCursor selection = editor->textCursor();
    // An empty match of an expression ("^") is where the cursor stands, without a selection.
    const bool atEmptyMatch = occurrence.length == 0 && selection.position() == int(occurrence.start);
    // Replaces only when the editor still shows the occurrence, as a selection or as an empty
    // match.
    if (!selection.hasSelection() && !atEmptyMatch)
        return false;
    if (!model.isPlainRun(selection, occurrence)) {
        infoLabel->setText(tr("Not replaced: this occurrence crosses table cells or a frame's edge"));
        return false;
    }
    // Checked before any edit, so a bad replacement leaves the document unchanged.
    const QString replacementError = model.pattern().replacementError(replaceEdit->text());
    if (!replacementError.isEmpty()) {
        infoLabel->setText(replacementError);
        return false;
    }
    // After the last of several occurrences is replaced, the selection goes back to the first.
    const bool wasAtEnd = model.count() > 1 && model.current() == model.count();

    editor->insertPlainText(model.replacementFor(occurrence, replaceEdit->text()));
    // The text is read again, and the search rerun, so positions and count follow the edit.
    model.reread();
    updateIndexes();

    if (wasAtEnd && model.count() > 0) {
        model.setCurrent(1);
        selectOccurence(0);
        showCounter();
        infoLabel->setText(tr("Back to the beginning of the document"));
    }
    return true;
}

int SearchWindow::replaceAll()
{
    // replacingAll also blocks a second start while processEvents runs during a replacement.
    if (model.count() == 0 || replacingAll)
        return 0;
    const QString replacementError = model.pattern().replacementError(replaceEdit->text());
    if (!replacementError.isEmpty()) {
        infoLabel->setText(replacementError);
        return 0;
    }
    // A total of 0 means every occurrence was skipped, so nothing is edited.
    const int total = model.startReplaceAll(replaceEdit->text());
    if (total == 0) {
        infoLabel->setText(skippedNote(model.replacementsSkipped()));
        return 0;
    }
    if (!makeReplacements(total)) {
        showOccurrences();
        infoLabel->setText(tr("Replace all cancelled: the document is as it was"));
        return 0;
    }
    const SearchModel::Replaced replaced = model.finishReplaceAll();
    QTextCursor moved = editor->textCursor();
    moved.setPosition(replaced.cursorPosition);
    editor->setTextCursor(moved);
    showOccurrences();
    // The count first; what the search says now (nothing left, skipped occurrences) after it.
    QStringList notes{tr("Occurrences replaced: %n", "", replaced.count)};
    if (replaced.skipped > 0)
        notes << skippedNote(replaced.skipped);
    else if (!infoLabel->text().isEmpty())
        notes << infoLabel->text();
    infoLabel->setText(notes.join(QStringLiteral(" \u2013 ")));
    return replaced.count;
}

bool SearchWindow::makeReplacements(int total)
{
    // Controls go off first, so the events processed during the replacement cannot start another
    // search or edit.
    setReplacing(true);
    const QTextCursor before = editor->textCursor();
    bool cancelled = false;
    {
        LongEdit edit(editor, [](int percent) { return tr("Replacing all: %1 %").arg(QLocale().toString(percent)); });
        // replaceSome returns true once all is done. Each call stops at the deadline, so progress
        // is shown and events are processed between calls, and the Cancel button and Escape can be
        // seen.
        while (!model.replaceSome(QDeadlineTimer(replaceStepDuration))) {
            edit.progress(model.replacementsMade(), total);
            QCoreApplication::processEvents();
            if (cancelRequested) {
                cancelled = true;
                break;
            }
        }
        edit.progress(total, total);
        // The copy of the new text the window searches in, made meanwhile, may still be under way.
        QEventLoop waiting;
        bool ready = false;
        if (!cancelled)
            model.whenReplacedTextReady(&waiting, [&] {
                ready = true;
                waiting.quit();
            });
        if (!cancelled && !ready)
            waiting.exec();
    }
    // Escape once the replacements were all made (while the copy of the text was finished) is too
    // late to cancel them: it closes the window, as it does after replace all.
    const bool closeAfter = closeRequested && !cancelled;
    if (cancelled) {
        // An undo that Qt makes in one piece. As a person's Undo, it brings back the saved state.
        const bool undoKey = editor->lastKeyWasUndoRedo;
        editor->lastKeyWasUndoRedo = true;
        runWithBusyCursor(editor, tr("Taking back the replacements…"), [this] { model.cancelReplaceAll(); });
        editor->lastKeyWasUndoRedo = undoKey;
        // After the undo, the selection goes back to where it was before replace all.
        editor->setTextCursor(before);
    }
    setReplacing(false);
    if (closeAfter)
        QMetaObject::invokeMethod(this, &SearchWindow::reject, Qt::QueuedConnection);
    return !cancelled;
}

void SearchWindow::setReplacing(bool replacing)
{
    replacingAll = replacing;
    // Both requests are cleared on entry and on exit, so a request never carries over to the next
    // replace all.
    cancelRequested = false;
    closeRequested = false;
    for (QWidget* control :
         std::initializer_list<QWidget*>{searchEdit, previousButton, nextButton, caseCheck, wholeWordsCheck, regexCheck,
                                         replaceEdit, replaceButton, minLengthBox, closeButton})
        control->setEnabled(!replacing);
    shortcutUp.setEnabled(!replacing);
    shortcutDown.setEnabled(!replacing);
    replaceAllButton->setVisible(!replacing);
    cancelReplaceButton->setVisible(replacing);
    if (replacing)
        cancelReplaceButton->setFocus();
    else
        searchEdit->setFocus();
}

void SearchWindow::reject()
{
    // During replace all, Escape or closing the window only asks makeReplacements to cancel and
    // then close.
    if (replacingAll)
        cancelRequested = closeRequested = true;
    else
        QDialog::reject();
}

QString SearchWindow::skippedNote(int skipped) const
{
    // Gives the number of occurrences left unreplaced because they span table cells or a frame's
    // edge.
    return tr("Not replaced (across table cells or a frame's edge): %n", "", skipped);
}
