#pragma once

#include "spelling/wordfinder.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTextBlock>

#include <memory>

class QTextDocument;

namespace NVKGlobal {

class SpellChecker;
class SpellingService;

// The misspelt words of one document, found on the spelling thread for the paragraphs a view asks
// about (those it shows), kept per paragraph until its text changes. Nothing here touches the
// document: the marks are drawn by the view, so they never reach its HTML, undo history or saved
// state.
class SpellingMarks : public QObject {
    Q_OBJECT

public:
    SpellingMarks(QTextDocument* text, SpellingService* spelling, QObject* parent = nullptr);

    // The dictionary to check with; empty turns checking off.
    void setLanguage(const QString& code);

    // The misspelt words of block as last checked, or nothing when its text changed since; in that
    // case (and the first time) a check is started and changed() follows when it is done.
    QList<WordSpan> misspelt(const QTextBlock& block);

    // Words not to mark in this document for as long as it is open.
    void ignore(const QString& word);

    // Paragraphs longer than this are not checked: they are data, not prose.
    static constexpr int longestCheckedParagraph = 20000;

signals:
    // New marks for the blocks numbered first to last (inclusive).
    void changed(int first, int last);

private:
    struct Marks {
        int revision = -1;
        size_t textHash = 0;
        QList<WordSpan> words;
    };
    void startPendingChecks();
    void useChecker();

    QPointer<QTextDocument> document;
    QPointer<SpellingService> service;
    std::shared_ptr<SpellChecker> checker;
    QString code;
    QHash<int, Marks> checked;   // by block number; stale entries are told apart by revision and text
    QHash<int, QString> pending; // block number -> its text, to check
    bool checking = false;       // a batch is on the spelling thread
    int generation = 0;          // results of an older language or document state are dropped
    QSet<QString> ignored;
};

} // namespace NVKGlobal
