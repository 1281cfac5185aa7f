// Exported HTML cleaned before it is written: any text is cleaned without a crash or a stall, and
// the clean-up of what the editor exports keeps the document's text.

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
    QTextDocument cleaned;
    cleaned.setHtml(cleanupHTML(document.toHtml()));
    NVK_FUZZ_CHECK(cleaned.toPlainText() == document.toPlainText());
    return 0;
}
