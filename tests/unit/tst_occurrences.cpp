#include "search/occurrences.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

namespace {

// What QString's own search gives, one indexOf per occurrence.
std::vector<std::uint32_t> byIndexOf(const QString& text, const QString& term, Qt::CaseSensitivity sensitivity)
{
    std::vector<std::uint32_t> found;
    for (qsizetype at = text.indexOf(term, 0, sensitivity); at >= 0; at = text.indexOf(term, at + 1, sensitivity))
        found.push_back(std::uint32_t(at));
    return found;
}

} // namespace

class TestOccurrences : public QObject {
    Q_OBJECT

private slots:
    void sameAsQStringSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::newRow("overlapping") << "aaaa"
                                     << "aa";
        QTest::newRow("border of the term") << "abababcab"
                                            << "ababc";
        QTest::newRow("term longer than the text") << "ab"
                                                   << "abc";
        QTest::newRow("accents, any case") << "\u00E9T\u00C9 \u00E9t\u00E9"
                                           << "\u00C9t\u00E9";
        // Deseret capital and small long I, outside the basic plane: they fold as characters.
        QTest::newRow("surrogate pairs") << "x\U00010400\U00010428y\U00010428"
                                         << "\U00010428";
        QTest::newRow("lone surrogates") << QString(QChar(0xd801)) + "a" + QChar(0xdc00) << QString(QChar(0xdc00));
    }
    void sameAsQStringSearch()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        for (auto sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
            QCOMPARE(findOccurrences(text, term, sensitivity), byIndexOf(text, term, sensitivity));
    }

    // Short random texts over a small alphabet meet every kind of partial match; the second
    // alphabet holds characters whose folding is not plain: the Kelvin sign (folds to "k"), the
    // sigmas, a dotted capital I (no simple folding), sharp s and a Deseret pair (outside the basic
    // plane). Texts are made of whole characters.
    void randomTextsAgreeWithQString_data()
    {
        QTest::addColumn<QStringList>("alphabet");
        QTest::newRow("letters and accents") << QStringList{"a", "A", "b", "\u00E9", "\u00C9"};
        QTest::newRow("unusual folding") << QStringList{"k",      "K", "\u212A", "\u03A3",     "\u03C3",    "\u03C2",
                                                        "\u0130", "i", "\u00DF", "\U00010400", "\U00010428"};
    }
    void randomTextsAgreeWithQString()
    {
        QFETCH(QStringList, alphabet);
        QRandomGenerator random(42);
        auto randomText = [&](int length) {
            QString text;
            for (int i = 0; i < length; ++i)
                text += alphabet.at(random.bounded(alphabet.size()));
            return text;
        };
        for (int round = 0; round < 3000; ++round) {
            const QString text = randomText(random.bounded(30));
            const QString term = randomText(random.bounded(1, 6));
            for (auto sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
                QVERIFY2(findOccurrences(text, term, sensitivity) == byIndexOf(text, term, sensitivity),
                         qPrintable(text + QLatin1String(" / ") + term));
        }
    }

    // A long term taken from a repetitive text matches almost everywhere: comparing it again from
    // its beginning at each position would look at billions of characters here.
    void longTermInRepetitiveText()
    {
        QString text;
        for (int i = 0; i < 100000; ++i)
            text += QStringLiteral("line\n");
        const QString term = text.left(32767);
        for (auto sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
            const std::uint64_t before = occurrenceSearchWork();
            const auto found = findOccurrences(text, term, sensitivity);
            const std::uint64_t work = occurrenceSearchWork() - before;
            QCOMPARE(found.size(), size_t((text.size() - term.size()) / 5 + 1));
            QCOMPARE(found.back(), std::uint32_t(text.size() - term.size() - (text.size() - term.size()) % 5));
            QVERIFY2(work >= std::uint64_t(text.size()) && work <= std::uint64_t(2 * (text.size() + term.size())),
                     qPrintable(QString::number(work)));
        }
    }
};

QTEST_APPLESS_MAIN(TestOccurrences)
#include "tst_occurrences.moc"
