#pragma once

#include "search/searchpattern.h"

#include <QDialog>
#include <QShortcut>
#include <QString>

#include <cstdint>
#include <vector>

class Editor;
class ExtraSettings;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// Modal window that finds a term in one document, steps through its occurrences with
// wrap-around and replaces one or all of them. It works on a plain-text copy of the document
// taken when it opens and refreshed after each of its own replacements.
class SearchWindow : public QDialog {
    Q_OBJECT

public:
    // editor must not be null; it is not owned.
    SearchWindow(Editor* editor, QWidget* parent);
    ~SearchWindow() override;

    // The shortest term for which a search runs, 1 to 9, shared by all windows and kept in the
    // settings.
    static int minimumLength;
    // Match case, whole words and regular expression: shared by all windows, each starts with
    // the last ones chosen; kept in the extra settings.
    static SearchOptions options;
    // Takes options from the extra settings (defaults for what is absent or unreadable) and
    // gives them back.
    static void readOptions(const ExtraSettings& settings);
    static void writeOptions(ExtraSettings* settings);

    void setButtonsDisabled(bool disabled);
    // Reports a window that holds occurrences but no current one.
    void error();

public slots:
    // Rebuilds the occurrence table and selects the first occurrence at or after the editor's
    // selection (the last one when there is none after it).
    void updateIndexes();
    void minLengthChanged(int len);
    void setSearchText(const QString& srcText);
    // Next occurrence, wrapping to the first; returns its 0-based index or -1.
    int search();
    // Previous occurrence, wrapping to the last; returns its 0-based index or -1.
    int searchBackwards();
    void selectOccurence(unsigned int index);
    // Replaces the current occurrence, when the editor's selection is exactly it, and moves on to
    // the next one; false without such a selection or for an occurrence across a table cell's or
    // frame's edge, which is left as it is.
    bool replace();
    // Replaces every occurrence that does not overlap an earlier one, as one undo step, but those
    // across a table cell's or frame's edge; returns the number of replacements.
    int replaceAll();

private:
    // Moves to the next or previous occurrence, wrapping around; the new index or -1.
    int step(bool forward);
    void showCounter();
    // Takes the check boxes' states into options and searches again.
    void optionsChanged();
    Occurrence occurrenceAt(std::uint32_t index) const;
    // Takes found as the occurrence table and selects the first occurrence at or after the
    // editor's selection (the last one when there is none after it).
    void showOccurrences(const std::vector<Occurrence>& found);
    // Makes documentText what the document reads after edits (ascending) were made to it; false,
    // with documentText read again from the document, when the edited text does not read as the
    // replacements said it would.
    bool applyToDocumentText(const std::vector<SearchPattern::Edit>& edits,
                             std::vector<SearchPattern::Change>* changes);
    QString skippedNote(int skipped) const;
    // Makes text the searched copy of the document; the searches made in the old one go.
    void takeDocumentText(QString text);

    Editor* editor;
    QGridLayout* layout;
    QLineEdit* searchEdit;
    QLabel* counterLabel;
    QToolButton* previousButton;
    QToolButton* nextButton;
    QCheckBox* caseCheck;
    QLineEdit* replaceEdit;
    QPushButton* replaceButton;
    QPushButton* replaceAllButton;
    QLabel* infoLabel;
    QLabel* minLengthLabel;
    QSpinBox* minLengthBox;
    QPushButton* closeButton;
    QCheckBox* wholeWordsCheck;
    QCheckBox* regexCheck;
    QShortcut shortcutUp;
    QShortcut shortcutDown;
    QString documentText;
    QString searchedText;
    // The searches made in documentText under the current options, each term beginning with the
    // one before it, as a person types a term: a term typed further is looked for only where the
    // one before it was found, and a term typed back is found again, instead of reading the
    // whole text at each key.
    struct Search {
        SearchPattern pattern;
        std::vector<Occurrence> found;
    };
    std::vector<Search> typedSearches;
    SearchPattern pattern;                // searchedText under the options, as the table was built for it
    std::uint32_t* occurrences = nullptr; // start positions in documentText, ascending
    std::uint32_t occurrenceCount = 0;
    std::uint32_t currentOccurrence = 0; // 1-based; 0 when there is none
    // The length of each occurrence, for an expression; empty when all have the term's length.
    std::vector<std::uint32_t> occurrenceLengths;
};
