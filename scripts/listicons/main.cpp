// Draws one icon per list style: a three-item list whose markers are laid out by QTextDocument
// itself, so the icons show exactly the markers the editor inserts. Usage: listicons <outdir> [size]
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextListFormat>

#include <cstdio>

namespace {

struct ListIcon {
    const char* name;
    QTextListFormat::Style style;
};

const ListIcon icons[] = {
    {"discs", QTextListFormat::ListDisc},
    {"circles", QTextListFormat::ListCircle},
    {"squares", QTextListFormat::ListSquare},
    {"decimal", QTextListFormat::ListDecimal},
    {"lowerAlpha", QTextListFormat::ListLowerAlpha},
    {"upperAlpha", QTextListFormat::ListUpperAlpha},
    {"lowerRoman", QTextListFormat::ListLowerRoman},
    {"upperRoman", QTextListFormat::ListUpperRoman},
};

// Breeze's text colour, so the list icons match the rendered theme icons beside them.
const QColor ink(0x23, 0x26, 0x29);

// The icon is painted at four times its size and scaled down, which keeps the markers smooth;
// the document itself is laid out at the icon's size, so the markers' pens stay one pixel wide.
constexpr int oversampling = 1;

bool isBullet(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

void fillList(QTextDocument& doc, QTextListFormat::Style style, qreal lineHeight, const QFont& markerFont)
{
    QTextCursor cursor(&doc);
    QTextBlockFormat lines;
    lines.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(lines);
    // The marker takes the font of the block's character format.
    QTextCharFormat marker;
    marker.setFont(markerFont);
    cursor.setBlockCharFormat(marker);
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(1);
    // createList turns the document's first block into the first item; insertList would add one.
    cursor.createList(format);
    // A no-break space gives each item a line to lay out; the items' text is drawn as bars below.
    cursor.insertText(QStringLiteral("\u00a0"));
    for (int i = 0; i < 2; ++i) {
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("\u00a0"));
    }
}

QImage drawList(QTextListFormat::Style style, int size)
{
    QTextDocument doc;
    doc.setDocumentMargin(0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(6, size * 34 / 100));
    font.setWeight(QFont::Bold);
    doc.setDefaultFont(font);
    // Bullets are sized from the font's line spacing: a larger marker font makes them readable.
    QFont markerFont = font;
    if (isBullet(style))
        markerFont.setPixelSize(font.pixelSize() * 8 / 5);
    // Room for the widest marker ("iii.") in front of the numbered lists.
    doc.setIndentWidth(size * (isBullet(style) ? 0.44 : 0.56));
    doc.setTextWidth(size);
    const qreal lineHeight = size * 0.31;
    fillList(doc, style, lineHeight, markerFont);

    QImage image(size * oversampling, size * oversampling, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(oversampling, oversampling);
    painter.translate(0, (size - 3 * lineHeight) / 2);

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, ink);
    doc.documentLayout()->draw(&painter, context);

    const qreal barHeight = qMax<qreal>(2, size * 0.09);
    const qreal left = doc.indentWidth() + size * 0.06;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineAt(0);
        // The bar sits at the middle of the small letters, where the markers are centred too.
        const qreal centre = rect.top() + line.y() + line.ascent() - QFontMetricsF(font).xHeight() / 2;
        QPainterPath bar;
        bar.addRoundedRect(QRectF(left, centre - barHeight / 2, size - left - 1, barHeight), barHeight / 2,
                           barHeight / 2);
        painter.fillPath(bar, ink);
    }
    painter.end();
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: listicons <outdir> [size]\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const int size = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 32;
    if (size < 8) {
        std::fprintf(stderr, "listicons: bad size\n");
        return 2;
    }
    for (const ListIcon& icon : icons) {
        const QString path = outDir + QLatin1Char('/') + QLatin1String(icon.name) + ".png";
        if (!drawList(icon.style, size).save(path)) {
            std::fprintf(stderr, "listicons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
