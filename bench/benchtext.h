#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What several benchmarks share, so that their documents and their figures mean the same thing.

// A vocabulary of common words.
QStringList benchWords();
// Prose in lines of about 65 characters from benchWords(), the same text on every run.
QString prose(qint64 bytes);
// The middle of the samples (the mean of the two middle ones for an even count); 0 for none.
double median(QList<double> values);
