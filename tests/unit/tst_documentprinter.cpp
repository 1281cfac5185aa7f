/*
 * Checks DocumentPrinter's PDF export by reading each written PDF back with the poppler-utils
 * tools pdfinfo and pdftotext, which run() starts as child processes. pageCount and pdfTitle parse
 * pdfinfo's report line by line, and pdfText extracts either the whole text or that of one page.
 * Each test builds a QTextDocument, exports it into the shared temporary directory and compares
 * pages, title and text. initTestCase skips the whole class when either tool is missing. The
 * failure cases expect exportPdf to return false with a message and to leave an existing file or
 * device as it was.
 */
#include "editor/documentprinter.h"
#include "filesizelimit.h"
#include "testenv.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using TestEnv::readFile;
using TestEnv::writeFile;

// The PDF export read back by poppler's tools: the pages it has and the text on them, for plain
// and rich documents; failures that keep the old file.
class TestDocumentPrinter : public QObject {
    Q_OBJECT

private:
    // Shared by every test function; a name used again, as by the two rows of plainTextPages, is
    // overwritten by the next export.
    QTemporaryDir dir;

    // Returns the tool's standard output as UTF-8, or an empty string when the tool cannot start,
    // runs past 60 seconds or exits non-zero, so callers see a failure as an absent match or an
    // empty text.
    static QString run(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        process.start(tool, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // The multiline option lets ^ and $ match at each line of pdfinfo's report; without a "Pages:"
    // line the result is -1, which fails both the one-page and the several-page checks of
    // plainTextPages.
    static int pageCount(const QString& pdf)
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
                .match(run(QStringLiteral("pdfinfo"), {pdf}));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
    // Page 0 means the whole document; a positive page limits extraction to it through -f and -l.
    // -layout keeps the printed arrangement, and "-" sends the text to standard output, where
    // run() collects it.
    static QString pdfText(const QString& pdf, int page = 0)
    {
        QStringList arguments{QStringLiteral("-layout")};
        if (page > 0)
            arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
        return run(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    }
    // A failed match or a failed pdfinfo gives an empty string, since captured() of a match that
    // did not happen is empty.
    static QString pdfTitle(const QString& pdf)
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption)
                .match(run(QStringLiteral("pdfinfo"), {pdf}));
        return match.captured(1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Without either tool no test can read its PDF back, so the whole class is skipped instead
        // of failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdfinfo, pdftotext) is not installed");
    }

    void plainTextPages_data()
    {
        // One line must fit on a single page; 300 lines must spill over onto more than one.
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("severalPages");
        QTest::newRow("one line") << 1 << false;
        QTest::newRow("three hundred lines") << 300 << true;
    }
    // Every line reaches the PDF once, in order, over as many pages as it takes.
    void plainTextPages()
    {
        QFETCH(int, lines);
        QFETCH(bool, severalPages);
        QStringList text;
        // The accented letter checks that text outside ASCII survives both the export and the
        // extraction.
        for (int i = 1; i <= lines; ++i)
            text << QStringLiteral("Line number %1 of the document, café").arg(i);
        QTextDocument document;
        document.setPlainText(text.join('\n'));
        const QString pdf = dir.filePath(QStringLiteral("plain.pdf"));

        DocumentPrinter printer;
        QString error;
        // On failure the printer's message is printed with the report.
        QVERIFY2(printer.exportPdf(&document, QStringLiteral("notes.txt"), pdf, &error), qPrintable(error));
        QVERIFY(readFile(pdf).startsWith("%PDF-"));
        const int pages = pageCount(pdf);
        QVERIFY(severalPages ? pages > 1 : pages == 1);
        // The document name passed to exportPdf must come back as the PDF's title.
        QCOMPARE(pdfTitle(pdf), QStringLiteral("notes.txt"));

        const QString extracted = pdfText(pdf);
        qsizetype from = 0;
        for (int i = 1; i <= lines; ++i) {
            const QString line = QStringLiteral("Line number %1 of the document, café").arg(i);
            from = extracted.indexOf(line, from);
            QVERIFY2(from >= 0, qPrintable(line));
        }
        // The last page ends with the last line; the first shows the first.
        QVERIFY(pdfText(pdf, 1).contains(QStringLiteral("Line number 1 of")));
        // pages is pdfinfo's count, so this extracts the last page only.
        QVERIFY(pdfText(pdf, pages).contains(QStringLiteral("Line number %1 of").arg(lines)));
    }

    // Rich text comes out as it looks: list markers, numbered items, the text around a bar.
    void richTextAsItLooks()
    {
        QTextDocument document;
        document.setHtml(QStringLiteral("<p><b>Bold title</b> and <i>italic</i> words</p>"
                                        "<ol><li>opening step</li><li>second step</li></ol>"
                                        "<ul><li>a point</li></ul>"
                                        "<hr /><p style=\"font-size:30pt\">After the bar</p>"));
        const QString pdf = dir.filePath(QStringLiteral("rich.pdf"));
        DocumentPrinter printer;
        QVERIFY(printer.exportPdf(&document, QStringLiteral("rich.nvk"), pdf));
        QCOMPARE(pageCount(pdf), 1);
        const QString text = pdfText(pdf);
        // The expected strings hold the "1." and "2." of the ordered list, so the numbers must
        // reach the PDF as text, not only the item words.
        for (const char* expected :
             {"Bold title and italic words", "1. opening step", "2. second step", "a point", "After the bar"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(text));
        // The 30 pt paragraph after the horizontal rule must come after the bullet item in the
        // extracted text.
        QVERIFY(text.indexOf(QLatin1String("a point")) < text.indexOf(QLatin1String("After the bar")));
    }

    // The page set-up of the printer (chosen in the dialogs) shapes the PDF too.
    void followsThePageSetUp()
    {
        QTextDocument document;
        QStringList text;
        for (int i = 0; i < 120; ++i)
            text << QStringLiteral("line");
        document.setPlainText(text.join('\n'));
        DocumentPrinter printer;
        const QString portrait = dir.filePath(QStringLiteral("portrait.pdf"));
        const QString landscape = dir.filePath(QStringLiteral("landscape.pdf"));
        QVERIFY(printer.exportPdf(&document, QString(), portrait));
        // printer() gives the QPrinter the export uses, so the orientation set here applies to the
        // next export of the same document; 120 short lines need more pages on the shorter
        // landscape page.
        printer.printer()->setPageOrientation(QPageLayout::Landscape);
        QVERIFY(printer.exportPdf(&document, QString(), landscape));
        QVERIFY(pageCount(landscape) > pageCount(portrait));
    }

    void failedExportKeepsTheOldFile()
    {
        QTextDocument document;
        // A document large enough that its PDF cannot be written while the limit below is alive.
        document.setPlainText(QString(20000, QLatin1Char('x')));
        const QString pdf = dir.filePath(QStringLiteral("kept.pdf"));
        QVERIFY(writeFile(pdf, "old content"));
        DocumentPrinter printer;
        QString error;
        {
            // Only the failing export runs while the limit object exists; the old file is read
            // back after the block.
            FileSizeLimit limit(100);
            QVERIFY(!printer.exportPdf(&document, QString(), pdf, &error));
        }
        QVERIFY(!error.isEmpty());
        // The failed export must leave the existing file's content exactly as written above.
        QCOMPARE(readFile(pdf), QByteArray("old content"));
        // A path whose parent directory does not exist must fail too.
        QVERIFY(!printer.exportPdf(&document, QString(), dir.filePath(QStringLiteral("missing/out.pdf")), &error));
    }

    // A device in the place of the PDF: the export and a print to that file leave it a device.
    void deviceInThePlaceOfThePdf()
    {
        // Making a character device with mknod needs root, so the test is skipped for other users.
        if (::geteuid() != 0)
            QSKIP("needs root to make a device");
        const QString device = dir.filePath(QStringLiteral("null"));
        // The symlink created next gives the device a path ending in .pdf.
        QCOMPARE(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        const QString link = dir.filePath(QStringLiteral("device.pdf"));
        QVERIFY(QFile::link(device, link));
        QTextDocument document;
        document.setPlainText(QStringLiteral("text"));
        DocumentPrinter printer;
        QString error;
        // The export must refuse the link with this exact message.
        QVERIFY(!printer.exportPdf(&document, QString(), link, &error));
        QCOMPARE(error, QStringLiteral("This is a device, not a file: nothing was written to it."));
        // A print aimed at the same link through printOn must fail as well.
        printer.printer()->setOutputFormat(QPrinter::PdfFormat);
        printer.printer()->setOutputFileName(link);
        QVERIFY(!DocumentPrinter::printOn(&document, printer.printer()));
        // stat on the device's own path confirms it is still a character device with the same
        // device numbers, so neither call put a regular file in its place.
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(device).constData(), &info), 0);
        QVERIFY(S_ISCHR(info.st_mode));
        QCOMPARE(info.st_rdev, makedev(1, 3));
    }
};

QTEST_MAIN(TestDocumentPrinter)
#include "tst_documentprinter.moc"
