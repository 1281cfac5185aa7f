#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <utility>
#include <vector>

class QTextDocument;

// Which formats the text of a document uses, known without walking the whole document when it is
// asked: once wanted, the text is walked a few milliseconds at a time with the event loop running
// between, and what changes afterwards a moment after the edits pause, so that a copy of a large
// selection or a crash-recovery copy can tell at once that a plain text has one format. The lists
// may keep a format whose text was deleted since, never miss one in use.
class UsedFormats : public QObject {
    Q_OBJECT

public:
    explicit UsedFormats(QObject* parent);

    // Follows document from now on: its whole text is to be walked first. Qt reports the changes of
    // a document that has a layout only, as a shown one has.
    void follow(QTextDocument* document);
    // Starts the walk, now and after each pause in the edits; a document nobody asks about is not
    // walked (an opening need not pay for it).
    void want();

    // Indices into QTextDocument::allFormats().
    struct Census {
        std::vector<int> paragraphFormats;
        std::vector<int> characterFormats; // of the text's runs
        std::vector<int> paragraphEndFormats;
    };
    // Null while part of the text is still to be walked, or where the text uses too many formats
    // for the lists to be worth keeping.
    const Census* census() const;

    // Characters still to be walked, and the walk of them now.
    qint64 unwalkedLength() const;
    void walkAll();

    // Milliseconds after the last edit before the walk starts, and the longest step of the walk.
    int pauseDelay = 500;
    int stepDuration = 4;

private:
    void changed(int from, int removed, int added);
    void walkSome();
    bool walkStep(int until); // false when it stopped at the deadline check

    QPointer<QTextDocument> followed;
    Census used;
    bool tooMany = false;
    bool wanted = false;
    // Ranges of characters [first, second) not walked since they changed, in order, apart.
    std::vector<std::pair<int, int>> unwalked;
    QTimer pause;
    QTimer step;
};
