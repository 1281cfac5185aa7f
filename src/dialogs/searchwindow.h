#pragma once

#include "search/searchmodel.h"

#include <QDialog>
#include <QShortcut>
#include <QString>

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
// wrap-around and replaces one or all of them: the view of a SearchModel, which works on a
// plain-text copy of the document taken when the window opens.
class SearchWindow : public QDialog {
    Q_OBJECT

public:
    // editor must not be null; it is not owned. The options (match case, whole words, regular
    // expression) come from settings, when given, and go back to it, written at once, whenever the
    // user changes them; each window starts with the last ones chosen.
    SearchWindow(Editor* editor, QWidget* parent, ExtraSettings* settings = nullptr);

    // The shortest term for which a search runs, 1 to 9, shared by all windows and kept in the
    // settings.
    static int minimumLength;
    // A document longer than this many characters has its occurrences counted on a worker
    // thread: the first one shows at once, the count when it is known.
    static inline qsizetype countInBackgroundAbove = 4000000;
    // How long replace all works before the window answers again, in milliseconds.
    static inline int replaceStepDuration = 20;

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
    // Closing the window (Escape) while replace all runs cancels it instead.
    void reject() override;

protected:
    // The width is fixed once shown: a long term or message never moves the buttons under the mouse.
    void showEvent(QShowEvent* event) override;

private:
    // Makes the replacements startReplaceAll() prepared, in steps between which the window
    // answers, with only Cancel to press; false when cancelled, with the document as it was.
    bool makeReplacements(int total);
    void setReplacing(bool replacing);
    // Moves to the next or previous occurrence, wrapping around; the new index or -1.
    int step(bool forward);
    void showCounter();
    // Takes the check boxes' states into options, stores them and searches again.
    void optionsChanged();
    // Shows the model's occurrences and selects the current one.
    void showOccurrences();
    // Shows the first occurrence found while the others are counted.
    void showCounting();
    void select(Occurrence occurrence);
    QString skippedNote(int skipped) const;
    // What stays said under the term while it holds: where the expression was too complex.
    QString standingNote() const;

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
    QPushButton* cancelReplaceButton; // in replaceAllButton's place while replace all runs
    QLabel* infoLabel;
    QLabel* minLengthLabel;
    QSpinBox* minLengthBox;
    QPushButton* closeButton;
    QCheckBox* wholeWordsCheck;
    QCheckBox* regexCheck;
    QShortcut shortcutUp;
    QShortcut shortcutDown;
    QString searchedText;
    ExtraSettings* extraSettings; // where the options are kept; may be null
    SearchOptions options;
    SearchModel model;
    bool replacingAll = false;
    bool cancelRequested = false;
    bool closeRequested = false; // by Escape or the window's close button, while replacing
};
