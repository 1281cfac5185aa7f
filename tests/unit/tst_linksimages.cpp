/*
 * Tests a rich-text editor's links and embedded pictures through a main window that the fixture
 * starts before each test and stops after it. The anonymous-namespace helpers build picture bytes
 * in memory, turn document positions into viewport points, send mouse events and find the first
 * picture's format and drawn size. Each test sets up a document, selects text through the private
 * select helper, then triggers window actions or sends input. It then checks the text, the
 * formats, which actions are enabled, the message bar and the addresses that openedByDesktop
 * collected. A DialogAnswerer is set up before an action opens a dialog, and its callbacks use
 * fill to check the shown fields, type new values and accept.
 */
#include "editor/editor.h"
#include "editor/embeddedimage.h"
#include "editor/links.h"
#include "mainwindow/mainwindow.h"
#include "widgets/messagebar.h"

#include "dialoganswerer.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextImageFormat>
#include <QTextObjectInterface>
#include <QToolTip>
#include <QUrl>

#include <sys/stat.h>

using namespace WindowParts;
using NVKGlobal::ImageRefusal;

// Registers the enum with the meta-type system, so that QTest::addColumn<ImageRefusal> and QFETCH
// can carry it in a data table.
Q_DECLARE_METATYPE(ImageRefusal)

namespace {

QByteArray encoded(const QImage& image, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

// One flat colour in RGB32, so every encoded test picture has known dimensions and a small
// encoding.
QImage filled(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

// A PNG whose header announces width × height pixels, followed by the data of one pixel: what a
// decompression bomb looks like to a reader that trusts the header.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // Starts from a real one-pixel PNG, so the signature, chunk order and pixel data stay valid
    // and only the declared size changes.
    QByteArray png = encoded(filled(1, 1), "PNG");
    // PNG stores width at bytes 16-19 and height at 20-23, most significant byte first; for 30000
    // (0x7530) the four bytes come out as 00 00 75 30.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char(width >> (24 - 8 * i));
        png[20 + i] = char(height >> (24 - 8 * i));
    }
    // The header chunk's CRC over its type and data, so that the reader takes it as valid.
    quint32 crc = 0xffffffff;
    // Bytes 12-28 are the header chunk's four type bytes and its thirteen data bytes; the length
    // field at 8-11 is outside the checksum. The inner loop is the bitwise reflected CRC-32, where
    // 0u - (crc & 1) is all ones or zero and so chooses whether the polynomial is XORed in,
    // without a branch.
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(png[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    // Final inversion; the result overwrites the old checksum at bytes 29-32, again most
    // significant byte first.
    crc ^= 0xffffffff;
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char(crc >> (24 - 8 * i));
    return png;
}

// The link, picture or text at a place of the document, as a point of the editor's viewport.
QPoint pointOf(Editor* editor, int position)
{
    // The cursor rectangles just before and just after the character give its left and right
    // edges. Their horizontal midpoint at the line's vertical centre falls inside the character,
    // away from a boundary where hit-testing could pick the neighbour. Both positions must be on
    // one line for this to hold.
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    const QRect before = editor->cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect after = editor->cursorRect(cursor);
    return QPoint((before.left() + after.left()) / 2, before.center().y());
}

void sendMouse(QWidget* viewport, QEvent::Type type, QPoint point, Qt::KeyboardModifiers modifiers)
{
    // A move carries no button; a press, release or double-click carries the left button, both as
    // the event's button and as the buttons held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, viewport->mapToGlobal(point), button, button, modifiers);
    // Sent straight to the viewport, so a move can carry keyboard modifiers, which the Ctrl
    // pointer-shape checks need.
    QApplication::sendEvent(viewport, &event);
}

// The first picture of the document and the size it is drawn at.
struct DrawnImage {
    // The picture's character format: its name is the source address, and it holds any width and
    // alternative text the document gives.
    QTextImageFormat format;
    // The size reported by the layout's image handler, which is the size the picture is drawn at,
    // not the width stored in the format.
    QSizeF size;
};
DrawnImage firstImage(QTextDocument* document)
{
    // Walks every block and every fragment in document order; a picture is a fragment whose
    // character format is an image format. With no picture, the default DrawnImage has an empty
    // name, which the tests read as "no picture".
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextFormat format = it.fragment().charFormat();
                // Asks the document's current layout for its image handler, so the size is the one
                // that layout draws, whether it is the program's layout or Qt's.
                QTextObjectInterface* drawer = document->documentLayout()->handlerForObject(QTextFormat::ImageObject);
                return {format.toImageFormat(), drawer->intrinsicSize(document, it.fragment().position(), format)};
            }
    return {};
}

} // namespace

// Links and pictures of rich documents: the commands of the Insert menu, what the pointer does on
// them, pasted and dropped pictures, and what is refused.
class TestLinksImages : public QObject, private MainWindowFixture {
    Q_OBJECT

public slots:
    // The desktop's handler, for the addresses a click hands over.
    void openedByDesktop(const QUrl& url) { opened << url.toString(); }

private slots:
    // Points each listed scheme at openedByDesktop, so that a link click opening the desktop
    // records the address instead of starting another program.
    void initTestCase()
    {
        TestEnv::initTestCase();
        for (const char* scheme : {"http", "https", "mailto", "file", "javascript", "ftp"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "openedByDesktop");
    }
    // start() gives a fresh window for each test, and opened is cleared so that each test sees
    // only the addresses its own clicks handed over.
    void init()
    {
        start();
        opened.clear();
        QVERIFY(editor());
    }
    void cleanup() { stop(); }

    // An empty span (0 to 0, no address) means no link. The rows show that a cursor at either end
    // of a link still counts, that a selection running from plain text into a link resolves to
    // that link, and that a link in another paragraph with the same address is its own span and is
    // not joined to the first one.
    void linkSpans_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("address");
        // "see the site or mail\nnext": "the site" 4-12 (with a bold run), "mail" 16-20, "next" 21-25.
        QTest::newRow("inside, over a bold run") << 9 << 9 << 4 << 12 << "https://a.org/";
        QTest::newRow("just after the link") << 12 << 12 << 4 << 12 << "https://a.org/";
        QTest::newRow("just before it") << 4 << 4 << 4 << 12 << "https://a.org/";
        QTest::newRow("outside") << 2 << 2 << 0 << 0 << "";
        QTest::newRow("from plain text into a link") << 13 << 18 << 16 << 20 << "mailto:x@y.z";
        QTest::newRow("the same address on the next line") << 22 << 22 << 21 << 25 << "https://a.org/";
    }
    void linkSpans()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        editor()->setHtml(
            QStringLiteral("<p>see <a href=\"https://a.org/\">the <b>site</b></a> or "
                           "<a href=\"mailto:x@y.z\">mail</a></p><p><a href=\"https://a.org/\">next</a></p>"));
        // linkUnder reads the cursor that select also put on the editor, and the Remove Link
        // action must be enabled exactly when a span is found.
        const NVKGlobal::LinkSpan span = NVKGlobal::linkUnder(select(anchor, position));
        QTEST(span.start, "start");
        QTEST(span.end, "end");
        QTEST(span.address, "address");
        QCOMPARE(actionOf(*window, "actionRemoveLink")->isEnabled(), !span.isEmpty());
    }

    // Ctrl+K on a bold word makes it a link that stays bold; on the link again, the dialog shows it
    // and replaces it whole. Each is one undo step.
    void makeAndEditALink()
    {
        showWindow(); // for the shortcut
        editor()->setHtml(QStringLiteral("<p>a <b>bold</b> word</p>"));
        // Cleared so that the modified check afterwards proves the link itself changed the
        // document, and so that two undos can bring it back to unmodified.
        editor()->document()->setModified(false);
        // Positions 2 to 6 select "bold".
        select(2, 6);
        DialogAnswerer answerer;
        answerer.custom("the link dialog", [](QWidget* dialog) {
            // The address is typed with spaces around it; the check below expects it stored
            // trimmed.
            return fill(dialog, {{"linkText", "bold"}}, {{"linkAddress", " https://example.org/ "}});
        });
        QTest::keyClick(editor(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(charAt(3).anchorHref(), QStringLiteral("https://example.org/"));
        QCOMPARE(charAt(3).fontWeight(), int(QFont::Bold));
        QVERIFY(charAt(3).fontUnderline());
        QVERIFY(!charAt(7).isAnchor()); // typing after the link does not lengthen it
        QVERIFY(editor()->document()->isModified());

        // A bare cursor inside the link; the dialog must come up filled with the whole link's text
        // and address.
        select(4, 4);
        answerer.custom("the link dialog again", [](QWidget* dialog) {
            return fill(dialog, {{"linkText", "bold"}, {"linkAddress", "https://example.org/"}},
                        {{"linkText", "strong"}, {"linkAddress", "mailto:a@b.c"}});
        });
        actionOf(*window, "actionInsertLink")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // "strong" replaces "bold", so the span grows to 2-8 and keeps starting at 2.
        QCOMPARE(editor()->toPlainText(), QStringLiteral("a strong word"));
        const NVKGlobal::LinkSpan span = NVKGlobal::linkAt(editor()->document(), 4);
        QCOMPARE(span.start, 2);
        QCOMPARE(span.end, 8);
        QCOMPARE(span.address, QStringLiteral("mailto:a@b.c"));

        // The first undo takes back the whole edit, text and address together; the second takes
        // back the link's creation.
        editor()->undo();
        QCOMPARE(editor()->toPlainText(), QStringLiteral("a bold word"));
        QCOMPARE(charAt(3).anchorHref(), QStringLiteral("https://example.org/"));
        editor()->undo();
        QVERIFY(!charAt(3).isAnchor());
        QVERIFY(!editor()->document()->isModified());
    }

    // OK must stay disabled for empty fields, for a missing address and for an address of spaces
    // only; the dialog is then rejected, and the text must not change.
    void linkDialogNeedsBothFields()
    {
        editor()->setPlainText(QStringLiteral("word"));
        select(0, 0);
        DialogAnswerer answerer;
        answerer.custom("the link dialog", [](QWidget* dialog) {
            auto* ok = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok);
            if (ok->isEnabled())
                return QStringLiteral("OK enabled with empty fields");
            dialog->findChild<QLineEdit*>(QStringLiteral("linkText"))->setText(QStringLiteral("here"));
            if (ok->isEnabled())
                return QStringLiteral("OK enabled without an address");
            dialog->findChild<QLineEdit*>(QStringLiteral("linkAddress"))->setText(QStringLiteral("   "));
            if (ok->isEnabled())
                return QStringLiteral("OK enabled with a blank address");
            qobject_cast<QDialog*>(dialog)->reject();
            return QString();
        });
        actionOf(*window, "actionInsertLink")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(editor()->toPlainText(), QStringLiteral("word"));
    }

    // The positions checked are the first and last character of each link (4 and 11, 16 and 19). A
    // selection that touches both links removes both whole links, including their parts outside
    // the selection.
    void removeLinks_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<int>>("linksLeft"); // the positions still in a link
        // "see the site or mail": "the site" 4-12, "mail" 16-20; "red" is red text in the second.
        QTest::newRow("cursor inside the first") << 6 << 6 << QList<int>{16, 19};
        QTest::newRow("a selection touching both") << 10 << 17 << QList<int>{};
        QTest::newRow("a selection without links") << 0 << 3 << QList<int>{4, 11, 16, 19};
    }
    void removeLinks()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QList<int>, linksLeft);
        editor()->setHtml(QStringLiteral("<p>see <a href=\"https://a.org/\">the <b>site</b></a> or <a "
                                         "href=\"mailto:x@y.z\"><span style=\"color:#ff0000\">mail</span></a></p>"));
        editor()->document()->setModified(false);
        // Taken after the modified flag is cleared, so that a single undo must restore exactly
        // this HTML.
        const QString before = editor()->toHtml();
        select(anchor, position);
        actionOf(*window, "actionRemoveLink")->trigger();
        QList<int> left;
        for (int at : {4, 11, 16, 19})
            if (charAt(at).isAnchor())
                left << at;
        QCOMPARE(left, linksLeft);
        QCOMPARE(editor()->toPlainText(), QStringLiteral("see the site or mail"));
        QCOMPARE(charAt(9).fontWeight(), int(QFont::Bold)); // the runs keep their own formats
        QCOMPARE(charAt(17).foreground().color(), QColor(Qt::red));
        // When nothing was removed, there is no underline, modified flag or undo step to check.
        if (linksLeft.size() == 4)
            return;
        // Character 5 lies in the first link, which each remaining row removes, so the link's
        // underline must go along with its address.
        QVERIFY(!charAt(5).fontUnderline());
        QCOMPARE(editor()->document()->isModified(), true);
        editor()->undo();
        QCOMPARE(editor()->toHtml(), before);
    }

    // Only http and https addresses with a host, and mailto addresses with a recipient, open;
    // local files, scripts, relative names, ftp and any other scheme are refused.
    void opensOnClick_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://example.org/page?q=1" << true;
        QTest::newRow("http, capitals") << "HTTP://EXAMPLE.ORG" << true;
        QTest::newRow("mail") << "mailto:someone@example.org" << true;
        QTest::newRow("mail without an address") << "mailto:" << false;
        QTest::newRow("web without a host") << "https:///etc/passwd" << false;
        QTest::newRow("a local file") << "file:///etc/passwd" << false;
        QTest::newRow("a script") << "javascript:alert(1)" << false;
        QTest::newRow("a relative name") << "other.html" << false;
        QTest::newRow("ftp") << "ftp://example.org/" << false;
        QTest::newRow("a program's own scheme") << "vscode://file/x" << false;
    }
    void opensOnClick()
    {
        QFETCH(QString, address);
        QTEST(NVKGlobal::opensOnClick(QUrl(address)), "opens");
    }

    // Ctrl+click opens web and mail links only, a plain click never; the address shows as a tool
    // tip and the pointer becomes a hand with Ctrl held over a link.
    void pointerOnLinks_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("web") << "https://example.org/" << true;
        QTest::newRow("local file") << "file:///etc/hostname" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
    }
    void pointerOnLinks()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        showWindow();
        // The address is HTML-escaped so that quotes or ampersands in it cannot break the href
        // attribute.
        editor()->setHtml(QStringLiteral("<p>plain <a href=\"%1\">link</a></p>").arg(address.toHtmlEscaped()));
        QWidget* viewport = editor()->viewport();
        // In "plain link", position 7 is inside "link" and position 2 is in the plain word before
        // it.
        const QPoint onLink = pointOf(editor(), 7);
        const QPoint onText = pointOf(editor(), 2);

        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onLink);
        QVERIFY(opened.isEmpty());
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, onLink);
        // Only allowed schemes reach the desktop handler, and the address arrives unchanged as
        // QUrl::toString gives it.
        QCOMPARE(opened, opens ? QStringList{address} : QStringList{});
        const MessageBar* bar = editor()->messageBar();
        // The message bar shows only for a refused link, and its text names the refused address.
        QCOMPARE(!bar->isHidden(), !opens);
        if (!opens)
            QVERIFY2(bar->text().contains(address), qPrintable(bar->text()));
        QCOMPARE(editor()->toPlainText(), QStringLiteral("plain link"));

        QHelpEvent help(QEvent::ToolTip, onLink, viewport->mapToGlobal(onLink));
        QApplication::sendEvent(viewport, &help);
        // QTRY because the tool tip may appear after the event is handled, not during it.
        QTRY_COMPARE(QToolTip::text(), address);

        // The hand shape needs both Ctrl and a link under the pointer; the two other moves take
        // away one of these each.
        sendMouse(viewport, QEvent::MouseMove, onLink, Qt::ControlModifier);
        QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
        sendMouse(viewport, QEvent::MouseMove, onText, Qt::ControlModifier);
        QCOMPARE(viewport->cursor().shape(), Qt::IBeamCursor);
        sendMouse(viewport, QEvent::MouseMove, onLink, Qt::NoModifier);
        QCOMPARE(viewport->cursor().shape(), Qt::IBeamCursor);
    }

    void imageFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ImageRefusal>("refusal");
        // An empty mime type here marks a refused row, where the type is not checked.
        QTest::addColumn<QByteArray>("mimeType"); // empty: stored as the file's own bytes
        // The one placeholder sets both width and height, so each SVG row is square.
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\">"
                               "<rect width=\"10\" height=\"10\" fill=\"red\"/></svg>";
        QTest::newRow("png") << encoded(filled(30, 20), "PNG") << ImageRefusal::None << QByteArray("image/png");
        QTest::newRow("jpeg") << encoded(filled(30, 20), "JPEG") << ImageRefusal::None << QByteArray("image/jpeg");
        QTest::newRow("svg") << QByteArray(svg).replace("%1", "40") << ImageRefusal::None
                             << QByteArray("image/svg+xml");
        // XPM is accepted but stored converted to PNG.
        QTest::newRow("xpm, which browsers do not show")
            << encoded(filled(3, 3), "XPM") << ImageRefusal::None << QByteArray("image/png");
        // 30000 × 30000 is 900 million pixels, refused from the size in the header.
        QTest::newRow("a header of 30000×30000 pixels")
            << pngClaiming(30000, 30000) << ImageRefusal::TooManyPixels << QByteArray();
        QTest::newRow("an svg of 30000×30000 pixels")
            << QByteArray(svg).replace("%1", "30000") << ImageRefusal::TooManyPixels << QByteArray();
        // Keeps only the first 60 bytes, so the header is there but the picture cannot be decoded.
        QTest::newRow("a png cut short") << encoded(filled(30, 20), "PNG").left(60) << ImageRefusal::NotAPicture
                                         << QByteArray();
        QTest::newRow("text") << QByteArray("just words\n") << ImageRefusal::NotAPicture << QByteArray();
        QTest::newRow("empty") << QByteArray() << ImageRefusal::NotAPicture << QByteArray();
    }
    void imageFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(ImageRefusal, refusal);
        QFETCH(QByteArray, mimeType);
        // The extension gives no hint of the format, so the type must come from the file's
        // content.
        const QString path = dir->filePath(QStringLiteral("picture.img"));
        QVERIFY(TestEnv::writeFile(path, bytes));
        NVKGlobal::EmbeddedImage image;
        QCOMPARE(NVKGlobal::readImageFile(path, &image), refusal);
        if (refusal != ImageRefusal::None)
            return;
        QCOMPARE(image.mimeType, mimeType);
        // Kept-as-is formats must keep their exact bytes; this skips only the XPM row, whose
        // stored bytes are the PNG conversion.
        if (mimeType != "image/png" || bytes.startsWith("\x89PNG"))
            QCOMPARE(image.bytes, bytes);
        // What the document reads back from the address is the same picture.
        QImage back;
        // Everything after the first comma of the data: address is base64; decoding and loading it
        // must give a picture of the recorded size.
        QVERIFY(back.loadFromData(QByteArray::fromBase64(image.dataAddress().section(QLatin1Char(','), 1).toLatin1())));
        QCOMPARE(back.size(), image.size);
    }

    // Anything but a regular picture file is refused with a message, without reading from it.
    void imageFilesRefused()
    {
        const QString fifo = dir->filePath(QStringLiteral("pipe.png"));
        // Opening a FIFO for reading blocks until a writer appears, so it must be refused from its
        // file type before any read.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString large = dir->filePath(QStringLiteral("large.png"));
        QFile file(large);
        // resize sets a length one byte over the limit without writing any picture data, so only
        // the size check can refuse this file.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(NVKGlobal::imageFileLimit + 1));
        file.close();
        const struct {
            QString path;
            ImageRefusal refusal;
        } cases[] = {
            {dir->filePath(QStringLiteral("missing.png")), ImageRefusal::Missing},
            {fifo, ImageRefusal::NotRegular},
            {dir->path(), ImageRefusal::NotRegular},
            {large, ImageRefusal::FileTooLarge},
        };
        for (const auto& refused : cases) {
            NVKGlobal::EmbeddedImage image;
            QCOMPARE(NVKGlobal::readImageFile(refused.path, &image), refused.refusal);
        }

        // From the menu: the message names the file, the document is untouched.
        DialogAnswerer answerer;
        // The file dialog is answered with the FIFO, so the command goes through the same refusal,
        // and the message must name the path in native separators.
        answerer.fileDialog(QStringLiteral("Insert a picture"), fifo);
        actionOf(*window, "actionInsertImage")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(editor()->messageBar()->kind(), MessageBar::Kind::Warning);
        QVERIFY2(editor()->messageBar()->text().contains(QDir::toNativeSeparators(fifo)),
                 qPrintable(editor()->messageBar()->text()));
        QVERIFY(editor()->document()->isEmpty());
    }

    void pasteAPicture_data()
    {
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // An expected value starting with "data:" means a picture is pasted; anything else is the
        // plain text expected, with no picture.
        QTest::addColumn<QString>("expected"); // the data: address's start, or the text, or ""
        const QByteArray jpeg = encoded(filled(8, 8), "JPEG");
        QTest::newRow("a photograph stays a JPEG") << true << "image/jpeg" << jpeg << ""
                                                   << "data:image/jpeg;base64,";
        QTest::newRow("text with a picture is text") << true << "image/jpeg" << jpeg << "words"
                                                     << "words";
        QTest::newRow("a plain document takes none") << false << "image/jpeg" << jpeg << ""
                                                     << "";
        QTest::newRow("data that is no picture") << true << "image/png" << QByteArray("junk") << ""
                                                 << "";
    }
    void pasteAPicture()
    {
        QFETCH(bool, rich);
        QFETCH(QString, type);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The option decides whether the tab newTab opens is rich; editor() then returns that new
        // tab.
        actionOf(*window, "optRichTextByDefault")->setChecked(rich);
        window->newTab();
        // The clipboard takes ownership of the mime data, so the test does not delete it.
        auto* mime = new QMimeData;
        mime->setData(type, bytes);
        if (!text.isEmpty())
            mime->setText(text);
        QGuiApplication::clipboard()->setMimeData(mime);
        // A rich document offers paste for picture data alone; a plain one only when there is
        // text.
        QCOMPARE(editor()->canPaste(), rich || !text.isEmpty());
        editor()->paste();
        const DrawnImage image = firstImage(editor()->document());
        if (expected.startsWith(QLatin1String("data:"))) {
            QVERIFY2(image.format.name().startsWith(expected), qPrintable(image.format.name().left(40)));
            // The pasted picture keeps its 8 × 8 natural size, and a single undo removes it.
            QCOMPARE(image.size, QSizeF(8, 8));
            editor()->undo();
            QVERIFY(editor()->document()->isEmpty());
        } else {
            QVERIFY2(image.format.name().isEmpty(), qPrintable(editor()->toHtml()));
            QCOMPARE(editor()->toPlainText(), expected);
        }
        // Bytes that do not decode in a rich document leave a warning on the message bar.
        if (rich && bytes == "junk")
            QCOMPARE(editor()->messageBar()->kind(), MessageBar::Kind::Warning);
        // Puts the option back to checked once the row is done.
        actionOf(*window, "optRichTextByDefault")->setChecked(true);
    }

    // Dropped on a rich document, a picture file goes in where it falls; another file opens.
    void dropAPictureFile()
    {
        showWindow();
        const QString picture = dir->filePath(QStringLiteral("dot.jpg"));
        const QString notes = dir->filePath(QStringLiteral("notes.txt"));
        QVERIFY(TestEnv::writeFile(picture, encoded(filled(5, 5), "JPEG")));
        QVERIFY(TestEnv::writeFile(notes, "notes\n"));
        editor()->setPlainText(QStringLiteral("ab"));
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(picture), QUrl::fromLocalFile(notes)});
        // The drop lands at the point of position 1, between "a" and "b".
        QDropEvent drop(QPointF(pointOf(editor(), 1)), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        Editor* target = editor();
        target->dropEvent(&drop);
        // The drop event does not own its mime data, so it is deleted here after being handled
        // directly.
        delete mime;
        // The picture takes a single object-replacement character between "a" and "b".
        QCOMPARE(target->toPlainText(), QStringLiteral("a") + QChar::ObjectReplacementCharacter + QStringLiteral("b"));
        QVERIFY(firstImage(target->document()).format.name().startsWith(QLatin1String("data:image/jpeg;base64,")));
        // The text file opens as a second tab, which may happen after the drop returns, hence
        // QTRY; editor() then returns that tab.
        QTRY_COMPARE(tabsOf(*window).count(), 2);
        QCOMPARE(editor()->file->fileName(), notes);
    }

    // A picture wider than the page is drawn at the page's width, in the program's layout and in
    // Qt's (a document with a table); the document keeps the width the user gave.
    void widePicturesFitThePage_data()
    {
        QTest::addColumn<QString>("after"); // what follows the picture
        QTest::newRow("program's layout") << "<p>text</p>";
        QTest::newRow("Qt's layout") << "<table><tr><td>cell</td></tr></table>";
    }
    void widePicturesFitThePage()
    {
        QFETCH(QString, after);
        showWindow();
        // A 300 × 100 PNG, so every drawn height should be a third of the drawn width.
        const NVKGlobal::EmbeddedImage wide{encoded(filled(300, 100), "PNG"), "image/png", {300, 100}};
        // 40 is narrower than the viewport and 3000 wider.
        for (const int width : {40, 3000}) {
            editor()->setHtml(
                QStringLiteral("<p><img src=\"%1\" width=\"%2\"></p>%3").arg(wide.dataAddress()).arg(width).arg(after));
            // The layout class follows the content: a table switches to Qt's layout, and the check
            // waits for that switch.
            QTRY_COMPARE(editor()->document()->documentLayout()->inherits("FastDocumentLayout"),
                         !after.contains(QLatin1String("table")));
            const DrawnImage image = firstImage(editor()->document());
            QCOMPARE(image.format.width(), qreal(width));
            const qreal page = editor()->viewport()->width();
            if (width < page) {
                // For 40 wide, the height is 40 / 3 = 13.33, rounded to 13.
                QCOMPARE(image.size, QSizeF(width, qRound(width / 3.0)));
            } else {
                const qreal drawn = image.size.width();
                // A too-wide picture is scaled to fit, no wider than the page and more than 80% of
                // it, with its 3:1 ratio kept to within a pixel, while the HTML still records
                // 3000.
                QVERIFY2(drawn <= page && drawn > page * 0.8, qPrintable(QString::number(drawn)));
                QVERIFY(qAbs(image.size.height() - drawn / 3) <= 1);
                QVERIFY(editor()->toHtml().contains(QStringLiteral("width=\"3000\"")));
            }
        }
    }

    // A double-click on a picture opens its properties, filled from it; the change is one step.
    void pictureProperties()
    {
        showWindow();
        const NVKGlobal::EmbeddedImage dot{encoded(filled(60, 30), "PNG"), "image/png", {60, 30}};
        // In "x", picture, "y", the picture is at position 1.
        editor()->setHtml(QStringLiteral("<p>x<img src=\"%1\" alt=\"old\">y</p>").arg(dot.dataAddress()));
        editor()->document()->setModified(false);
        // Position 0 is before the picture, so Picture Properties must be disabled there.
        select(0, 0);
        QVERIFY(!actionOf(*window, "actionImageProperties")->isEnabled());
        DialogAnswerer answerer;
        answerer.custom("the picture dialog", [](QWidget* dialog) {
            // The height label must show the natural height; the width field shows 60 even though
            // the HTML gives no width.
            if (dialog->findChild<QLabel*>(QStringLiteral("imageHeight"))->text() != QStringLiteral("30 px"))
                return QStringLiteral("height not shown");
            return fill(dialog, {{"imageWidth", "60"}, {"imageAlternativeText", "old"}},
                        {{"imageWidth", "20"}, {"imageAlternativeText", "new"}});
        });
        sendMouse(editor()->viewport(), QEvent::MouseButtonDblClick, pointOf(editor(), 1), Qt::NoModifier);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        DrawnImage image = firstImage(editor()->document());
        QCOMPARE(image.format.width(), 20.0);
        QCOMPARE(image.format.property(QTextFormat::ImageAltText).toString(), QStringLiteral("new"));
        // A width of 20 on a 60 × 30 picture draws it at 20 × 10, keeping its aspect ratio.
        QCOMPARE(image.size, QSizeF(20, 10));
        QVERIFY(actionOf(*window, "actionImageProperties")->isEnabled());
        QVERIFY(editor()->document()->isModified());
        editor()->undo();
        image = firstImage(editor()->document());
        // One undo removes the width property altogether rather than setting it back to 60, and
        // restores the alternative text and the unmodified state.
        QVERIFY(!image.format.hasProperty(QTextFormat::ImageWidth));
        QCOMPARE(image.format.property(QTextFormat::ImageAltText).toString(), QStringLiteral("old"));
        QVERIFY(!editor()->document()->isModified());
    }

    // The Insert menu's commands act on rich documents only.
    void commandsNeedARichDocument()
    {
        // The tab the fixture starts with is rich, so these two are enabled; the other two depend
        // on the cursor and are not checked here.
        const char* const always[] = {"actionInsertLink", "actionInsertImage"};
        for (const char* name : always)
            QVERIFY2(actionOf(*window, name)->isEnabled(), name);
        const QString plain = dir->filePath(QStringLiteral("notes.txt"));
        QVERIFY(TestEnv::writeFile(plain, "see https://example.org/\n"));
        // Opening the .txt file makes a plain tab current.
        window->open(QStringList{plain});
        QCOMPARE(editor()->file->fileName(), plain);
        for (const char* name : {"actionInsertLink", "actionRemoveLink", "actionInsertImage", "actionImageProperties"})
            QVERIFY2(!actionOf(*window, name)->isEnabled(), name);
        QTest::keyClick(editor(), Qt::Key_K, Qt::ControlModifier); // no dialog comes
        // Two closes remove the opened file and the starting tab; with no tab at all, the commands
        // are disabled again.
        window->closeTab();
        window->closeTab();
        QCOMPARE(tabsOf(*window).count(), 0);
        for (const char* name : always)
            QVERIFY2(!actionOf(*window, name)->isEnabled(), name);
    }

private:
    // Every helper goes through this, so after newTab or open they act on the new current tab.
    Editor* editor() const { return window->currentTabEditor(); }

    void showWindow()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Sets the anchor first and then moves with KeepAnchor, so an anchor after the position gives
    // a backward selection. The cursor is set on the editor, so that actions update, and it is
    // also returned for linkUnder.
    QTextCursor select(int anchor, int position) const
    {
        QTextCursor cursor(editor()->document());
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor()->setTextCursor(cursor);
        return cursor;
    }

    // A cursor's character format is that of the character before it, so moving one past the
    // position reads the format of the character at that position.
    QTextCharFormat charAt(int position) const
    {
        QTextCursor cursor(editor()->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    // Checks that a dialog's fields (by objectName) show what is expected, then fills them and accepts.
    static QString fill(QWidget* dialog, const QList<QPair<const char*, const char*>>& expected,
                        const QList<QPair<const char*, const char*>>& typed)
    {
        // Reads a line edit's text or a spin box's number; a field that is not found gives text
        // naming it, so that the mismatch message says which field is missing.
        const auto value = [dialog](const char* name) {
            if (auto* line = dialog->findChild<QLineEdit*>(QLatin1String(name)))
                return line->text();
            if (auto* box = dialog->findChild<QSpinBox*>(QLatin1String(name)))
                return QString::number(box->value());
            return QStringLiteral("(no field %1)").arg(QLatin1String(name));
        };
        // Returns a description of the first mismatch; an empty string means success, as the
        // callbacks that call this expect.
        for (const auto& [name, text] : expected)
            if (value(name) != QLatin1String(text))
                return QStringLiteral("%1 shows \"%2\"").arg(QLatin1String(name), value(name));
        // Spin box values are given as text and converted with toInt, which gives 0 for text that
        // is not a number.
        for (const auto& [name, text] : typed) {
            if (auto* line = dialog->findChild<QLineEdit*>(QLatin1String(name)))
                line->setText(QLatin1String(text));
            else if (auto* box = dialog->findChild<QSpinBox*>(QLatin1String(name)))
                box->setValue(QByteArray(text).toInt());
        }
        qobject_cast<QDialog*>(dialog)->accept();
        return QString();
    }

    // The addresses handed to openedByDesktop, as strings, in the order the clicks happened.
    QStringList opened;
};

// Creates the application and runs the slots; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestLinksImages)
#include "tst_linksimages.moc"
