#include "dialogs/searchwindow.h"

#include "document/documentformat.h"
#include "editor/editor.h"
#include "io/paths.h"
#include "settings/extrasettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextCursor>
#include <QToolButton>

#include <algorithm>
#include <vector>

int SearchWindow::minimumLength = 2;
SearchOptions SearchWindow::options;

namespace {

constexpr int lowestMinimum = 1;
const QString matchCaseKey = QStringLiteral("searchMatchCase");
const QString wholeWordsKey = QStringLiteral("searchWholeWords");
const QString regularExpressionKey = QStringLiteral("searchRegularExpression");
constexpr int highestMinimum = 9;

// True when a replacement can take the place of the cursor's selection as of one run of text:
// it covers exactly [start, start + length) and reads as expected, without entering or leaving a
// table cell or another frame, whose removal would take the whole table or frame with it.
bool selectsPlainRun(const QTextCursor& cursor, int start, int length, QStringView expected)
{
    if (cursor.selectionStart() != start || cursor.selectionEnd() != start + length || cursor.hasComplexSelection())
        return false;
    if (cursor.document()->rootFrame()->childFrames().isEmpty())
        return true; // positions map one to one onto the plain text, which is a copy of this one
    const QString selected = cursor.selectedText();
    if (selected.contains(QChar(0xfdd0)) || selected.contains(QChar(0xfdd1)))
        return false;
    return plainTextOfSelection(selected) == expected;
}

// A selection taken as the term of an expression finds itself: the characters that an
// expression reads as operators are escaped, the others (accented letters, spaces, line ends)
// stay readable.
QString escapedForExpression(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (QStringView(u"\\^$.|?*+()[]{}").contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

SearchWindow::SearchWindow(Editor* editor, QWidget* parent)
    : QDialog(parent)
    , editor(editor)
    , layout(new QGridLayout)
    , searchEdit(new QLineEdit)
    , counterLabel(new QLabel(QStringLiteral("0/0")))
    , previousButton(new QToolButton)
    , nextButton(new QToolButton)
    , caseCheck(new QCheckBox(tr("Case-sensitive")))
    , replaceEdit(new QLineEdit)
    , replaceButton(new QPushButton(tr("Replace")))
    , replaceAllButton(new QPushButton(tr("Replace all")))
    , infoLabel(new QLabel)
    , minLengthLabel(new QLabel(tr("Minimum length of the search term:")))
    , minLengthBox(new QSpinBox)
    , closeButton(new QPushButton(tr("Close")))
    , wholeWordsCheck(new QCheckBox(tr("Whole words")))
    , regexCheck(new QCheckBox(tr("Regular expression")))
    , shortcutUp(QKeySequence(Qt::Key_Up), this, this, &SearchWindow::searchBackwards, Qt::WindowShortcut)
    , shortcutDown(QKeySequence(Qt::Key_Down), this, this, &SearchWindow::search, Qt::WindowShortcut)
    , documentText(editor->toPlainText())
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
    infoLabel->setObjectName(QStringLiteral("infoLabel"));
    minLengthLabel->setObjectName(QStringLiteral("minLengthLabel"));
    minLengthBox->setObjectName(QStringLiteral("minLengthBox"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    wholeWordsCheck->setObjectName(QStringLiteral("wholeWordsCheck"));
    regexCheck->setObjectName(QStringLiteral("regexCheck"));

    setWindowTitle(tr("Search & replace"));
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

    searchEdit->setContentsMargins(3, 0, 3, 0);
    counterLabel->setContentsMargins(3, 0, 3, 0);
    replaceButton->setContentsMargins(3, 0, 3, 0);
    infoLabel->setContentsMargins(3, 0, 0, 0);

    layout->addWidget(searchEdit, 0, 0, 1, 2);
    layout->addWidget(previousButton, 0, 2);
    layout->addWidget(nextButton, 0, 3);
    layout->addWidget(counterLabel, 0, 4, 1, 2);
    layout->addWidget(caseCheck, 1, 0);
    layout->addWidget(infoLabel, 1, 2, 1, 4);
    layout->addWidget(replaceEdit, 2, 0, 1, 2);
    layout->addWidget(replaceButton, 2, 2, 1, 2);
    layout->addWidget(replaceAllButton, 2, 4, 1, 2);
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
    connect(minLengthBox, &QSpinBox::valueChanged, this, &SearchWindow::minLengthChanged);
    connect(closeButton, &QPushButton::clicked, this, &SearchWindow::close);

    QString selected = editor->textCursor().selectedText();
    if (options.regularExpression)
        selected = escapedForExpression(selected);
    const bool cut = selected.size() > searchEdit->maxLength();
    if (cut) {
        selected.truncate(searchEdit->maxLength());
        if (selected.back().isHighSurrogate())
            selected.chop(1);
    }
    if (!selected.isEmpty())
        searchEdit->setText(selected);
    searchedText = searchEdit->text();
    updateIndexes();
    if (cut) // said, not done silently: the term is not the whole selection
        infoLabel->setText(
            tr("The selection is too long: only its first %n characters are searched", "", int(selected.size())));
    searchEdit->setFocus();
}

void SearchWindow::readOptions(const ExtraSettings& settings)
{
    options.matchCase = settings.flag(matchCaseKey, false);
    options.wholeWords = settings.flag(wholeWordsKey, false);
    options.regularExpression = settings.flag(regularExpressionKey, false);
}

void SearchWindow::writeOptions(ExtraSettings* settings)
{
    settings->setFlag(matchCaseKey, options.matchCase);
    settings->setFlag(wholeWordsKey, options.wholeWords);
    settings->setFlag(regularExpressionKey, options.regularExpression);
}

SearchWindow::~SearchWindow()
{
    delete[] occurrences;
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
                       "", int(occurrenceCount)),
                    QMessageBox::Ok, this);
    box.exec();
}

void SearchWindow::optionsChanged()
{
    options.matchCase = caseCheck->checkState() != Qt::Unchecked;
    options.wholeWords = wholeWordsCheck->isChecked();
    options.regularExpression = regexCheck->isChecked();
    typedSearches.clear();
    updateIndexes();
}

Occurrence SearchWindow::occurrenceAt(std::uint32_t index) const
{
    return {occurrences[index],
            occurrenceLengths.empty() ? std::uint32_t(searchedText.length()) : occurrenceLengths[index]};
}

void SearchWindow::showCounter()
{
    counterLabel->setText(QStringLiteral("%1/%2").arg(currentOccurrence).arg(occurrenceCount));
}

void SearchWindow::updateIndexes()
{
    if (searchedText.isEmpty() || searchedText.length() < minimumLength) {
        showOccurrences({});
        setButtonsDisabled(true);
        infoLabel->setText(tr("Search term too short"));
        return;
    }

    pattern = SearchPattern(plainTextOfSelection(searchedText), options);
    if (!pattern.isValid()) {
        showOccurrences({});
        setButtonsDisabled(true);
        infoLabel->setText(pattern.errorString());
        return;
    }
    while (!typedSearches.empty() && pattern != typedSearches.back().pattern &&
           !pattern.narrows(typedSearches.back().pattern))
        typedSearches.pop_back();
    if (typedSearches.empty())
        typedSearches.push_back({pattern, pattern.findAll(documentText)});
    else if (pattern != typedSearches.back().pattern)
        typedSearches.push_back({pattern, pattern.findAmong(documentText, typedSearches.back().found)});
    showOccurrences(typedSearches.back().found);
}

void SearchWindow::takeDocumentText(QString text)
{
    documentText = std::move(text);
    typedSearches.clear();
}

void SearchWindow::showOccurrences(const std::vector<Occurrence>& found)
{
    delete[] occurrences;
    occurrences = nullptr;
    occurrenceCount = 0;
    currentOccurrence = 0;
    occurrenceLengths.clear();

    occurrenceCount = std::uint32_t(found.size());
    setButtonsDisabled(occurrenceCount == 0);
    if (occurrenceCount == 0) {
        counterLabel->setText(QStringLiteral("0/0"));
        infoLabel->setText(tr("Search term not found"));
        return;
    }

    occurrences = new std::uint32_t[occurrenceCount];
    const auto termLength = std::uint32_t(searchedText.length());
    const bool sameLengths =
        std::all_of(found.begin(), found.end(), [termLength](Occurrence o) { return o.length == termLength; });
    for (std::uint32_t i = 0; i < occurrenceCount; ++i) {
        occurrences[i] = found[i].start;
        if (!sameLengths)
            occurrenceLengths.push_back(found[i].length);
    }

    const auto start = std::uint32_t(editor->textCursor().selectionStart());
    const std::uint32_t* end = occurrences + occurrenceCount;
    const std::uint32_t* atOrAfter = std::lower_bound(static_cast<const std::uint32_t*>(occurrences), end, start);
    currentOccurrence = atOrAfter == end ? occurrenceCount : std::uint32_t(atOrAfter - occurrences) + 1;

    if (occurrenceCount == 1) {
        previousButton->setDisabled(true);
        nextButton->setDisabled(true);
    }
    showCounter();
    infoLabel->clear();
    selectOccurence(currentOccurrence - 1);
}

void SearchWindow::minLengthChanged(int len)
{
    const int oldMinimum = minimumLength;
    minimumLength = len;
    const int termLength = int(searchedText.length());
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
    if (occurrenceCount == 0)
        return -1;
    if (currentOccurrence == 0) {
        infoLabel->setText(QStringLiteral("Search error"));
        error();
        return -1;
    }
    currentOccurrence += forward ? 1 : -1;
    if (forward && currentOccurrence > occurrenceCount) {
        currentOccurrence = 1;
        infoLabel->setText(tr("Back to the beginning of the document"));
    } else if (!forward && currentOccurrence == 0) {
        currentOccurrence = occurrenceCount;
        infoLabel->setText(tr("Back to the end of the document"));
    } else {
        infoLabel->clear();
    }
    selectOccurence(currentOccurrence - 1);
    showCounter();
    return int(currentOccurrence - 1);
}

void SearchWindow::selectOccurence(unsigned int index)
{
    if (index >= occurrenceCount)
        return;
    const Occurrence occurrence = occurrenceAt(index);
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(int(occurrence.start));
    cursor.setPosition(int(occurrence.start + occurrence.length), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

bool SearchWindow::replace()
{
    if (currentOccurrence == 0)
        return false;
    const Occurrence occurrence = occurrenceAt(currentOccurrence - 1);
    const QTextCursor selection = editor->textCursor();
    // An empty match of an expression ("^") is where the cursor stands, without a selection.
    const bool atEmptyMatch = occurrence.length == 0 && selection.position() == int(occurrence.start);
    if (!selection.hasSelection() && !atEmptyMatch)
        return false;
    const auto start = int(occurrence.start);
    const auto length = int(occurrence.length);
    if (!selectsPlainRun(selection, start, length, QStringView(documentText).mid(start, length))) {
        infoLabel->setText(tr("Not replaced: this occurrence crosses table cells or a frame's edge"));
        return false;
    }
    const QString replacementError = pattern.replacementError(replaceEdit->text());
    if (!replacementError.isEmpty()) {
        infoLabel->setText(replacementError);
        return false;
    }
    const bool wasAtEnd = occurrenceCount > 1 && currentOccurrence == occurrenceCount;

    editor->insertPlainText(pattern.replacementFor(documentText, occurrence, replaceEdit->text()));
    takeDocumentText(editor->toPlainText());
    updateIndexes();

    if (wasAtEnd && occurrenceCount > 0) {
        currentOccurrence = 1;
        selectOccurence(0);
        showCounter();
        infoLabel->setText(tr("Back to the beginning of the document"));
    }
    return true;
}

int SearchWindow::replaceAll()
{
    if (occurrenceCount == 0)
        return 0;
    const QString replacement = replaceEdit->text();
    const QString replacementError = pattern.replacementError(replacement);
    if (!replacementError.isEmpty()) {
        infoLabel->setText(replacementError);
        return 0;
    }

    // Overlapping occurrences ("aa" twice in "aaa") cannot all be replaced: the first one wins,
    // as the text reads from left to right. An expression's matches never overlap, and each
    // brings its own replacement.
    std::vector<SearchPattern::Edit> candidates;
    if (pattern.isExpression()) {
        candidates = pattern.replacements(documentText, replacement);
    } else {
        std::uint32_t firstFree = 0;
        for (std::uint32_t i = 0; i < occurrenceCount; ++i) {
            if (occurrences[i] < firstFree)
                continue;
            candidates.push_back({occurrenceAt(i), replacement});
            firstFree = occurrences[i] + occurrenceAt(i).length;
        }
    }

    // One that is not a plain run of text is left alone. Without tables or frames every one is.
    // (A cursor set outside an edit block lays out the block it enters: not one for each.)
    std::vector<SearchPattern::Edit> edits;
    int skipped = 0;
    if (editor->document()->rootFrame()->childFrames().isEmpty()) {
        edits = std::move(candidates);
    } else {
        edits.reserve(candidates.size());
        QTextCursor check(editor->document());
        for (SearchPattern::Edit& edit : candidates) {
            const auto start = int(edit.occurrence.start);
            const auto length = int(edit.occurrence.length);
            check.setPosition(start);
            check.setPosition(start + length, QTextCursor::KeepAnchor);
            if (selectsPlainRun(check, start, length, QStringView(documentText).mid(start, length)))
                edits.push_back(std::move(edit));
            else
                ++skipped;
        }
    }
    if (edits.empty()) {
        infoLabel->setText(skippedNote(skipped));
        return 0;
    }

    // From the end backwards, so the stored positions of the ones still to come stay valid,
    // whatever the replacement contains; one edit block makes it one undo step and one layout.
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
        cursor.setPosition(int(it->occurrence.start));
        cursor.setPosition(int(it->occurrence.start + it->occurrence.length), QTextCursor::KeepAnchor);
        cursor.insertText(it->text);
    }
    cursor.endEditBlock();

    // Back to where the current occurrence now begins, so it stays current when the replacement
    // still holds the term (where the last replacement before it begins, when it was left alone).
    const std::uint32_t current = occurrences[currentOccurrence > 0 ? currentOccurrence - 1 : 0];
    qsizetype shift = 0; // what the replacements before the one reached moved the text by
    qsizetype place = current;
    for (const SearchPattern::Edit& edit : edits) {
        if (edit.occurrence.start > current)
            break;
        place = qsizetype(edit.occurrence.start) + shift;
        shift += edit.text.size() - qsizetype(edit.occurrence.length);
    }
    QTextCursor moved = editor->textCursor();
    moved.setPosition(int(place));
    editor->setTextCursor(moved);

    // The replacements say where the text changed: the term is looked for again only around them.
    std::vector<Occurrence> before;
    before.reserve(occurrenceCount);
    for (std::uint32_t i = 0; i < occurrenceCount; ++i)
        before.push_back(occurrenceAt(i));
    std::vector<SearchPattern::Change> changes;
    if (applyToDocumentText(edits, &changes))
        showOccurrences(pattern.findAllAfter(documentText, before, changes));
    else
        showOccurrences(pattern.findAll(documentText));
    if (skipped > 0)
        infoLabel->setText(skippedNote(skipped));
    return int(edits.size());
}

bool SearchWindow::applyToDocumentText(const std::vector<SearchPattern::Edit>& edits,
                                       std::vector<SearchPattern::Change>* changes)
{
    changes->reserve(edits.size());
    QString text;
    text.reserve(documentText.size());
    qsizetype copied = 0; // documentText up to here is in text
    for (const SearchPattern::Edit& edit : edits) {
        // What the document makes of inserted text, read back as plain text: every kind of line
        // end is one line end.
        QString inserted = edit.text;
        inserted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        inserted.replace(u'\r', u'\n');
        inserted = plainTextOfSelection(inserted);
        text += QStringView(documentText).mid(copied, edit.occurrence.start - copied);
        text += inserted;
        copied = qsizetype(edit.occurrence.start) + edit.occurrence.length;
        changes->push_back({edit.occurrence.start, edit.occurrence.length, std::uint32_t(inserted.size())});
    }
    text += QStringView(documentText).mid(copied);
    if (text.size() == editor->document()->characterCount() - 1) {
        takeDocumentText(std::move(text));
        return true;
    }
    takeDocumentText(editor->toPlainText());
    return false;
}

QString SearchWindow::skippedNote(int skipped) const
{
    return tr("Not replaced (across table cells or a frame's edge): %n", "", skipped);
}
