#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QMenu;
class QPoint;
class QRegion;
class QTextDocument;
class QTextEdit;

namespace NVKGlobal {
class SpellingMarks;
class SpellingService;
} // namespace NVKGlobal

// The spelling of a text view: a red wavy line under the misspelt words it shows, drawn over the
// text (never a format of the document, so nothing of it is saved or undone), and the right-click
// entries for such a word: its suggestions, "Add to dictionary" and "Ignore". Only the paragraphs
// in view are checked, on the spelling thread; the word being typed is marked once the cursor
// leaves it.
class SpellingUnderlines : public QObject {
    Q_OBJECT

public:
    SpellingUnderlines(QTextEdit* view, NVKGlobal::SpellingService* service);
    ~SpellingUnderlines() override;

    // The dictionary's code; empty turns checking off.
    void setLanguage(const QString& code);
    QString language() const { return code; }

    // Draws the marks of what region shows; called after the text is painted.
    void paint(const QRegion& region);
    // Puts the entries for the misspelt word at position (in the viewport) at the top of menu;
    // false when there is no such word there.
    bool addEntries(QMenu* menu, const QPoint& position);

    // The misspelt words of the paragraphs in view as last checked, for tests and the dialog.
    QStringList markedWordsInView();

private:
    NVKGlobal::SpellingMarks* currentMarks();
    void edited(int position, int removed, int added);

    QTextEdit* const editor;
    QPointer<NVKGlobal::SpellingService> service;
    QString code;
    std::unique_ptr<NVKGlobal::SpellingMarks> marks;
    QPointer<QTextDocument> marked; // the document marks belong to; views show another after a reload
    int typedAt = -1;               // where the last edit happened: the word there is being typed
};
