#pragma once

#include <QMimeData>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFormat>

#include <optional>

class UsedFormats;

// A selection as the clipboard, the X11 PRIMARY selection and drags offer it: plain text, HTML
// and OpenDocument, each produced only when a reader asks for that format, so that selecting all
// of a large document costs nothing until something is pasted. While live it reads the selected
// range as it is when asked (the PRIMARY selection, published at every selection change); once
// frozen it keeps the content it had, whatever happens to the document later (a copy, a cut, a
// drag).
class SelectionMimeData : public QMimeData {
    Q_OBJECT

public:
    // formats, the census of the selected document's formats when there is one, spares a large
    // copy the walk over its text.
    explicit SelectionMimeData(const QTextCursor& selection, UsedFormats* formats = nullptr);

    void freeze();
    bool isFrozen() const { return frozen; }
    // Frozen with its text and one format instead of a fragment, as the selection allowed.
    bool keepsTextOnly() const { return textFormat.has_value(); }

    // What a paste at cursor inserts when it is the copy's text in its one format: new paragraphs
    // take the format of the paragraph they are typed in, pasted ones their own, which a copy of
    // text alone does not have, so only where they agree.
    struct PastedText {
        QString text;
        QTextCharFormat format;
    };
    std::optional<PastedText> textPastedAt(const QTextCursor& cursor) const;
    // Inserts the selection with its formats at cursor, as a paste within the program does.
    void insertAt(QTextCursor* cursor) const;

    // A selection this long (in characters) is worth knowing the formats the document uses for.
    static constexpr int largeSelection = 100000;

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QTextDocumentFragment content() const;
    QString plainText() const;

    QTextCursor selection; // moves with the document's edits; null once the document is gone
    QPointer<UsedFormats> usedFormats;
    bool frozen = false;
    // Frozen, a selection whose text all has one character format and one plain paragraph format
    // (as in a plain-text document) keeps only its text and that format, and its fragment is made
    // from them when a reader asks for HTML or OpenDocument: copying the document's structure into
    // a fragment takes seconds in a large file.
    std::optional<QTextCharFormat> textFormat;
    QString frozenText; // as QTextCursor::selectedText gives it
    mutable QTextDocumentFragment fragment;
};
