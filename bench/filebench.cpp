// Measures reading and writing a large plain-text file: bytes to text (decodeDocument) and text to
// bytes (encodeDocument), for files of one line-end kind and for mixed ones, with an edit at the
// end before saving. Prints a table of medians in milliseconds.
// Usage: nvk_filebench [--megabytes N] [--repeat N]

#include "document/documentformat.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double medianMs(int repeat, const std::function<void()>& run)
{
    QList<double> samples;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        samples.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    return samples.at(samples.size() / 2);
}

// Lines of prose of varying length, about size bytes, each ended by the next of ends.
QByteArray makeFile(qsizetype size, const QList<QByteArray>& ends, const QByteArray& accent)
{
    static const QByteArray words[] = {"the", "editor", "keeps",         "every", "byte",
                                       "of",  "a",      "file" + accent, "it",    "opens"};
    QByteArray bytes;
    bytes.reserve(size + 200);
    qsizetype line = 0;
    while (bytes.size() < size) {
        for (int w = 0; w < 3 + int(line % 11); ++w)
            bytes += words[(line * 7 + w) % 10] + ' ';
        bytes += ends.at(line % ends.size());
        ++line;
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments();
    const int megabytes = args.contains(QStringLiteral("--megabytes"))
                              ? args.value(args.indexOf(QStringLiteral("--megabytes")) + 1).toInt()
                              : 50;
    const int repeat = args.contains(QStringLiteral("--repeat"))
                           ? args.value(args.indexOf(QStringLiteral("--repeat")) + 1).toInt()
                           : 5;
    const qsizetype size = qsizetype(megabytes) * 1024 * 1024;

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-8, LF", makeFile(size, {"\n"}, "\xC3\xA9")},
        {"UTF-8, CRLF", makeFile(size, {"\r\n"}, "\xC3\xA9")},
        {"Latin-1, LF", makeFile(size, {"\n"}, "\xE9")},
        {"UTF-8, mixed LF and CRLF", makeFile(size, {"\n", "\n", "\r\n"}, "\xC3\xA9")},
    };
    std::printf("%d MB files, median of %d runs, milliseconds\n", megabytes, repeat);
    std::printf("%-28s %10s %10s %16s\n", "file", "decode", "encode", "encode after edit");
    for (const Case& c : cases) {
        TextFormat format;
        QString text;
        const double decode = medianMs(repeat, [&] { text = decodeDocument(c.bytes, &format); });
        QByteArray written;
        const double encode = medianMs(repeat, [&] {
            TextFormat used = format;
            written = encodeDocument(text, &used);
        });
        if (written != c.bytes)
            std::printf("  (%s does not write back its own bytes)\n", c.name);
        const QString edited = text + QStringLiteral("typed at the end");
        const double encodeEdited = medianMs(repeat, [&] {
            TextFormat used = format;
            written = encodeDocument(edited, &used);
        });
        std::printf("%-28s %10.1f %10.1f %16.1f\n", c.name, decode, encode, encodeEdited);
    }
    return 0;
}
