#pragma once

#include "document/documentformat.h"
#include "document/htmlimportcheck.h"
#include "document/htmlnesting.h"

#include <QFont>
#include <QString>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextCharFormat>
#include <QTextOption>
#include <QUrl>

#include <atomic>
#include <memory>
#include <optional>

class QTextDocument;

// What an editor gives every document it shows, so that a document built apart from the editor
// looks and behaves as one the editor filled itself.
struct DocumentSettings {
    QFont font;
    QTextOption option;
    QString styleSheet;
    qreal documentMargin = 4;
    qreal indentWidth = 40;
    QTextCharFormat charFormat; // what the editor's cursor would type with; plain text takes it
    // How plain text's bytes are read: the encoding the user chose, or (none) found from the bytes.
    std::optional<TextFormat::Encoding> encoding;
    // Where the relative names of its pictures and style sheets lead: the folder of the file it is
    // read from (not part of what of() copies). Empty: such names lead nowhere.
    QUrl baseUrl;

    // The settings of a shown document, typing with typingFormat (the view's cursor's).
    static DocumentSettings of(const QTextDocument& document, const QTextCharFormat& typingFormat);
};

// Cancelling and following a build from another thread.
struct BuildProgress {
    std::atomic_bool cancelled{false};
    std::atomic_int permille{0}; // of the text inserted; rich text tells nothing until done
};

// A document made from a file's bytes, not yet shown anywhere: no layout (a layout made on another
// thread would keep that thread's fonts), undo history empty and enabled, not modified. format
// tells how the bytes were decoded.
struct BuiltDocument {
    std::unique_ptr<QTextDocument> document;
    TextFormat format;
    qsizetype longestLine = 0; // in characters, when a plain-text line is long (LongLineFormat)
    HtmlNesting nesting;       // rich text: how deep its elements nest, and what was flattened
    // Rich text whose import would lose text: the document is its HTML source as plain text.
    DroppedText dropped;
};

// Decodes bytes (decodeDocument) and builds the document that QTextEdit::setPlainText, or setHtml
// when rich, would make of them, with settings. Rich text is imported with its nesting limited
// (limitNesting) and text that follows a table on its own line, as saving and reopening would
// give it; when the import would drop text of the HTML, the document is the HTML as plain text.
// The bytes are let go once decoded, so that they do not add to the memory the document takes.
// Runs on any thread: the document belongs to the calling thread and has no layout. Returns no
// document once progress says cancelled.
BuiltDocument buildDocument(QByteArray bytes, bool rich, const DocumentSettings& settings,
                            BuildProgress* progress = nullptr);

// Builds the document of plain text whose bytes come in pieces, cut anywhere, as buildDocument
// does, while they are of the kind most files are: UTF-8 without a byte-order mark, every line
// ending in "\n". Such a file is never in memory whole, neither as bytes nor as text: reading is
// quicker, and the memory the document takes is nearly all it needs. Runs on any thread.
class PlainTextBuilder {
public:
    explicit PlainTextBuilder(const DocumentSettings& settings);
    ~PlainTextBuilder();

    // Adds the next bytes. False once the bytes so far are not of that kind: they must then be
    // decoded whole (buildDocument), and the builder is of no more use.
    bool add(QByteArrayView bytes);
    // The document, once every byte was added; no document when they were not of that kind.
    BuiltDocument finish();

private:
    // Decodes and inserts whole lines.
    bool insert(QByteArrayView lines);

    std::unique_ptr<QTextDocument> document;
    QTextCursor cursor;
    QTextCharFormat charFormat;
    QStringDecoder decoder;
    QString text;             // the lines being inserted, kept for its memory
    QByteArray partial;       // the start of a line whose end has not come yet
    bool startUnknown = true; // too few bytes came to tell whether a byte-order mark starts them
    bool longLines = false;   // a line inserted so far is long (LongLineFormat)
    bool failed = false;
};
