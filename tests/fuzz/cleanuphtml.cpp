// Exported HTML cleaned before it is written: any text is cleaned without a crash or a stall, and
// the clean-up of what the editor exports keeps the text that the export itself reads back as.
// Whether export and import together keep a document is the roundtrip target's concern.

#include "document/documentformat.h"
#include "fuzzsupport.h"

#include <QString>
#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    cleanupHTML(input);

    QTextDocument document;
    document.setHtml(input);
    const QString exported = document.toHtml();
    QTextDocument uncleaned;
    uncleaned.setHtml(exported);
    QTextDocument cleaned;
    cleaned.setHtml(cleanupHTML(exported));
    NVK_FUZZ_CHECK(cleaned.toPlainText() == uncleaned.toPlainText());
    return 0;
}
