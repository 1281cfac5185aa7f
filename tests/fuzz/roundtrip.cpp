// Saving then reopening a rich document gives the same document: any bytes, opened as the editor
// opens an HTML file, saved, opened again and saved again, give the same bytes the second time,
// and the same text. The editor's own HTML is never taken for damaged or too deeply nested.

#include "document/documentbuilder.h"
#include "document/documentformat.h"
#include "fuzzsupport.h"

#include <QTextDocument>

namespace {

// Larger inputs take long to import and teach little more.
constexpr size_t maxInput = 64 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > maxInput)
        return 0;
    Fuzz::ensureApplication();
    const DocumentSettings settings;
    const BuiltDocument opened =
        buildDocument(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), true, settings);
    NVK_FUZZ_CHECK(opened.document);
    if (opened.dropped.found())
        return 0; // shown as its HTML source, which is saved as it is
    const QByteArray firstSave = htmlForSaving(*opened.document);

    const BuiltDocument reopened = buildDocument(firstSave, true, settings);
    NVK_FUZZ_CHECK(!reopened.dropped.found());
    NVK_FUZZ_CHECK(reopened.nesting.flattened == 0);
    NVK_FUZZ_CHECK(reopened.document->toPlainText() == opened.document->toPlainText());
    NVK_FUZZ_CHECK(htmlForSaving(*reopened.document) == firstSave);
    return 0;
}
