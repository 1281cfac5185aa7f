#pragma once

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

// A selection as the clipboard, the X11 PRIMARY selection and drags offer it: plain text, HTML
// and OpenDocument, each produced only when a reader asks for that format, so that selecting all
// of a large document costs nothing until something is pasted. While live it reads the selected
// range as it is when asked (the PRIMARY selection, published at every selection change); once
// frozen it keeps the content it had, whatever happens to the document later (a copy, a cut, a
// drag).
class SelectionMimeData : public QMimeData {
    Q_OBJECT

public:
    explicit SelectionMimeData(const QTextCursor& selection);

    void freeze();
    bool isFrozen() const { return frozen; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QTextDocumentFragment content() const;
    QString plainText() const;

    QTextCursor selection; // moves with the document's edits; null once the document is gone
    QTextDocumentFragment fragment;
    bool frozen = false;
};
