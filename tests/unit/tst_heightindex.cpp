/*
 * Checks HeightIndex against a plain vector of records that serves as its model. Each edit script
 * is applied step by step to both. After every step, compare rebuilds the prefix sums of extents
 * and the widest width from the vector. It then asks the index for its count, total extent,
 * maximum width, every offset, every record and the record found at sampled y positions.
 * makeRecord derives every field from a seed, so apply can build identical records for both sides.
 * The first difference is reported together with the number of the step that caused it.
 */
#include "layout/heightindex.h"

#include <QTest>

#include <algorithm>
#include <vector>

namespace {

using Record = HeightIndex::Record;

// A record that differs from its neighbours in every field the index sums or compares; some have
// no extent at all, as hidden blocks do.
Record makeRecord(int seed)
{
    // Seed 5 gives margin 2*64 = 128, height (5 % 29 + 1) * 64 + 5 = 389, width 39595 % 5000 =
    // 4595 and length 5. Seed 17 (or any multiple of 17) gives height 0, and its margin is then
    // zeroed too.
    Record record;
    record.margin = (seed % 3) * 64;
    record.height = seed % 17 == 0 ? 0 : (seed % 29 + 1) * 64 + seed % 64;
    if (record.height == 0)
        record.margin = 0;
    // For non-negative seeds the width stays in 0..4999, so any width forced above 4999 is sure to
    // be the widest.
    record.width = (seed * 7919) % 5000;
    record.length = seed;
    return record;
}

std::vector<Record> makeRecords(int count, int seed)
{
    std::vector<Record> records;
    for (int i = 0; i < count; ++i)
        records.push_back(makeRecord(seed + i));
    return records;
}

// One step of an edit script, applied to the index and to a plain vector alike.
struct Step {
    // Each kind maps to one HeightIndex call: assign, replace, set or rewrite. A Replace with
    // removed 0 inserts, and one with count 0 only removes.
    enum Kind { Assign, Replace, Set, Rewrite } kind;
    int first = 0;     // Replace, Set, Rewrite: the first record touched; -1 counts from the end
    int removed = 0;   // Replace: records removed; -1 removes up to the end less `first`
                       // Rewrite: the last record passed
    int count = 0;     // Assign, Replace: records inserted; Rewrite: every how many records one changes
    int seed = 0;      // what the inserted or set records look like
    qint32 width = -1; // Set: a width to force (-1: the seed's)
};

// The default seeds differ by kind (1, 5000, 9000, 7000), so inserted records do not repeat the
// ones they land beside.
Step assign(int count, int seed = 1)
{
    return {Step::Assign, 0, 0, count, seed};
}
Step replace(int first, int removed, int count, int seed = 5000)
{
    return {Step::Replace, first, removed, count, seed};
}
Step append(int count, int seed = 9000)
{
    return {Step::Replace, -1, 0, count, seed};
}
// The record's other fields come from the seed equal to the index, and only its width is forced.
Step setWidth(int index, qint32 width)
{
    return {Step::Set, index, 0, 0, index, width};
}
// Width stays -1 here, so the record keeps the width its seed gives.
Step setHeight(int index, int seed)
{
    return {Step::Set, index, 0, 0, seed};
}
Step rewrite(int first, int last, int every, int seed = 7000)
{
    return {Step::Rewrite, first, last, every, seed};
}

void apply(const Step& step, HeightIndex* index, std::vector<Record>* model)
{
    const int total = int(model->size());
    switch (step.kind) {
    case Step::Assign: {
        *model = makeRecords(step.count, step.seed);
        index->assign(makeRecords(step.count, step.seed));
        break;
    }
    case Step::Replace: {
        const int first = step.first < 0 ? total : step.first;
        // With removed = -11 and total 5000, first 10 removes 5000 - 10 - 11 + 1 = 4980 records,
        // keeping the first and the last ten.
        const int removed = step.removed < 0 ? total - first + step.removed + 1 : step.removed;
        const std::vector<Record> inserted = makeRecords(step.count, step.seed);
        model->erase(model->begin() + first, model->begin() + first + removed);
        model->insert(model->begin() + first, inserted.begin(), inserted.end());
        index->replace(first, removed, inserted);
        break;
    }
    case Step::Set: {
        // A negative position counts back from the end: -1 with 3000 records sets record 2999.
        const int at = step.first < 0 ? total + step.first : step.first;
        Record record = makeRecord(step.seed);
        if (step.width >= 0)
            record.width = step.width;
        (*model)[at] = record;
        index->set(at, record);
        break;
    }
    case Step::Rewrite: {
        // The model is changed first, over first..last inclusive; an empty range such as
        // 3000..2999 changes nothing.
        for (int i = step.first; i <= step.removed; ++i) {
            if ((i - step.first) % step.count == 0)
                (*model)[i] = makeRecord(step.seed + i);
        }
        // The counter assumes the callback is called once per record, in order from first to last.
        // That is how its changes can match the model's.
        int i = step.first;
        index->rewrite(step.first, step.removed, [&](Record& record) {
            const bool changes = (i - step.first) % step.count == 0;
            if (changes)
                record = makeRecord(step.seed + i);
            ++i;
            // The callback reports whether it changed the record, so the index can tell which
            // records need their sums redone.
            return changes;
        });
        break;
    }
    }
}

// Every answer of the index against sums over the plain vector; the first difference, or nothing.
QString compare(const HeightIndex& index, const std::vector<Record>& model)
{
    const int total = int(model.size());
    if (index.count() != total)
        return QStringLiteral("count %1, expected %2").arg(index.count()).arg(total);
    // prefix[i] is the offset of record i, and prefix[total] is the total extent. The sums are
    // 64-bit so that large totals do not overflow.
    std::vector<qint64> prefix(total + 1, 0);
    qint32 widest = 0;
    for (int i = 0; i < total; ++i) {
        prefix[i + 1] = prefix[i] + model[i].extent();
        widest = std::max(widest, model[i].width);
    }
    if (index.totalExtent() != prefix[total])
        return QStringLiteral("total extent %1, expected %2").arg(index.totalExtent()).arg(prefix[total]);
    if (index.maximumWidth() != widest)
        return QStringLiteral("maximum width %1, expected %2").arg(index.maximumWidth()).arg(widest);
    // The offset one past the last record is checked too, and it must equal the total extent.
    for (int i = 0; i <= total; ++i) {
        if (index.offsetOf(i) != prefix[i])
            return QStringLiteral("offset of %1 is %2, expected %3").arg(i).arg(index.offsetOf(i)).arg(prefix[i]);
    }
    for (int i = 0; i < total; ++i) {
        const Record& record = index.at(i);
        if (record.height != model[i].height || record.margin != model[i].margin || record.width != model[i].width ||
            record.length != model[i].length)
            return QStringLiteral("record %1 differs").arg(i);
    }
    // The record holding y is the first whose end lies below y; beyond the ends, the first or the last.
    auto expectedAt = [&](qint64 y) {
        if (total == 0)
            return -1;
        if (y < 0)
            return 0;
        // With extents 10, 0, 5 the prefix is 0, 10, 10, 15. For y = 10, upper_bound finds 15 at
        // position 3, giving record 2, so the record with no extent is skipped. For y = 15 or
        // more, nothing is found and the last record, 2, is expected.
        const auto end = std::upper_bound(prefix.begin() + 1, prefix.end(), y);
        return end == prefix.end() ? total - 1 : int(end - prefix.begin()) - 1;
    };
    std::vector<qint64> probes = {-100, -1, 0, 1, prefix[total] - 1, prefix[total], prefix[total] + 1000};
    // About 500 records are sampled whatever the count: for 5000 records, every tenth one. Each is
    // probed at its start, just inside it and at its last unit.
    for (int i = 0; i < total; i += std::max(1, total / 500)) {
        probes.push_back(prefix[i]);
        probes.push_back(prefix[i] + 1);
        probes.push_back(prefix[i + 1] - 1);
    }
    for (qint64 y : probes) {
        if (index.indexAt(y) != expectedAt(y))
            return QStringLiteral("record at y %1 is %2, expected %3").arg(y).arg(index.indexAt(y)).arg(expectedAt(y));
    }
    return QString();
}

} // namespace

// Registers the script type so QFETCH can carry a whole vector of steps in one column.
Q_DECLARE_METATYPE(std::vector<Step>)

// The index against a naive prefix-sum model, after every step of edit scripts that cross the chunk
// boundaries (records are kept in chunks of 1,024).
class TestHeightIndex : public QObject {
    Q_OBJECT

private slots:
    // The counts sit around multiples of 1024: 1000 + 30 crosses the first chunk boundary, 1020 +
    // 600 + 500 = 2120 passes two chunks, and 3072 fills exactly three. Forced widths of 70000 to
    // 90000 exceed every seeded width, so setting them back makes the index find a new maximum.
    void followsTheModel_data()
    {
        QTest::addColumn<std::vector<Step>>("script");
        QTest::newRow("appends across chunk boundaries") << std::vector<Step>{
            assign(1000), append(30), append(30), append(1), append(2000), append(5000), append(1), replace(-1, 0, 3)};
        QTest::newRow("one chunk grows past two chunks' worth")
            << std::vector<Step>{assign(1020), replace(500, 0, 600), replace(10, 0, 500), replace(0, 0, 1)};
        QTest::newRow("replacements spanning chunks") << std::vector<Step>{
            assign(5000),        replace(700, 2600, 10), replace(1000, 0, 3000), replace(1020, 10, 5),
            replace(1023, 2, 0), replace(10, -11, 0),    replace(0, 20, 4000),   replace(1, 3998, 1)};
        QTest::newRow("removals that leave chunks empty")
            << std::vector<Step>{assign(3072), replace(1024, 1024, 0), replace(0, 1024, 0), replace(1023, 1, 0)};
        QTest::newRow("shrinking the widest record") << std::vector<Step>{
            assign(3000),       setWidth(1500, 90000), setWidth(1500, 10), setWidth(2999, 80000), setWidth(2999, 0),
            setWidth(0, 70000), replace(0, 1, 0),      setHeight(17, 33),  setHeight(-1, 34)};
        QTest::newRow("removing everything")
            << std::vector<Step>{assign(3000), replace(0, 3000, 0), append(5), replace(0, 5, 0), replace(0, 0, 1)};
        QTest::newRow("from empty") << std::vector<Step>{assign(0),        append(0), append(1),
                                                         replace(0, 1, 0), assign(0), replace(0, 0, 2500)};
        QTest::newRow("rewrites in place, the widest record shrinking")
            << std::vector<Step>{assign(5000),           setWidth(2000, 90000),  rewrite(10, 4000, 7),
                                 rewrite(1990, 2010, 1), rewrite(0, 4999, 1000), rewrite(1023, 1024, 1),
                                 rewrite(4999, 4999, 1), rewrite(3000, 2999, 1), rewrite(0, 4999, 1)};
        QTest::newRow("one record") << std::vector<Step>{assign(1), setHeight(0, 17), replace(0, 1, 1), append(1)};
    }

    void followsTheModel()
    {
        QFETCH(std::vector<Step>, script);
        HeightIndex index;
        std::vector<Record> model;
        // The empty index is checked before any step, so each script also covers the state with no
        // records.
        QCOMPARE(compare(index, model), QString());
        for (size_t i = 0; i < script.size(); ++i) {
            apply(script[i], &index, &model);
            const QString failure = compare(index, model);
            QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(i).arg(failure)));
        }
    }
};

// No application object is created, since the index needs no GUI or event loop.
QTEST_APPLESS_MAIN(TestHeightIndex)
#include "tst_heightindex.moc"
