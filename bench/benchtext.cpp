/*
 * Supplies the inputs and the summary statistic that the benchmarks share. benchWords gives a
 * fixed vocabulary, prose builds text from it with a seeded generator so every run gets the same
 * text, and median reduces timing samples to one figure.
 */
#include "benchtext.h"

#include <QRandomGenerator>

#include <algorithm>

QStringList benchWords()
{
    return QStringLiteral("the of and a to in is you that it he was for on are as with his they I at be this have "
                          "from or one had by word but not what all were we when your can said there use an each "
                          "which she do how their if will up other about out many then them these so some her "
                          "would make like him into time has look two more write go see number no way could people "
                          "my than first water been call who oil its now find long down day did get come made may "
                          "part over new sound take only little work know place year live me back give most very")
        .split(QLatin1Char(' '));
}

QString prose(qint64 bytes)
{
    const QStringList vocabulary = benchWords();
    // The fixed seed makes every run draw the same words.
    QRandomGenerator random(42);
    QString text;
    text.reserve(bytes + 100);
    QString line;
    // The size is only checked between lines, so the text overshoots bytes by up to one line; the
    // extra 100 reserved characters cover most of that.
    while (text.size() < bytes) {
        line.clear();
        while (line.size() < 60)
            line += vocabulary.at(random.bounded(vocabulary.size())) + QLatin1Char(' ');
        // Drops the space left after the last word.
        line.chop(1);
        line[0] = line[0].toUpper();
        line += QLatin1String(".\n");
        text += line;
    }
    return text;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    // With 5 sorted values mid is 2, the third value; with 4 values mid is 2 and the result is the
    // mean of the values at indices 1 and 2.
    return values.size() % 2 ? values.at(mid) : (values.at(mid - 1) + values.at(mid)) / 2;
}
