#pragma once

#include <QObject>
#include <QPointer>

#include <map>

class QTextDocument;

// How much text each step of a document's undo history changed, so that the undo or redo of a
// large one, which Qt makes in one piece, can be told to the user before it starts.
class UndoStepSizes : public QObject {
    Q_OBJECT

public:
    explicit UndoStepSizes(QObject* parent);

    // Follows document from now on, forgetting the one before.
    void follow(QTextDocument* document);
    // The characters removed and inserted by the step an undo or a redo would take: 0 when not known.
    qint64 nextUndo() const;
    qint64 nextRedo() const;
    // The steps Qt added since since (a number of undo steps available) are one: an edit made in
    // several blocks joined into one (QTextCursor::joinPreviousEditBlock).
    void join(int since);

private:
    void changed(int removed, int added);
    void stepAdded();

    QPointer<QTextDocument> followed;
    // By the number of undo steps available right after the step. Qt counts its commands, several
    // for an edit block: the step before ends at the next lower key.
    std::map<int, qint64> sizes;
    int stepsAtLastStep = -1; // available undo steps when Qt last added one
};
