/*
 * Damages a byte buffer in small random ways drawn from one seeded sequence. Mutate runs Once up
 * to three times on the same buffer; Once lets the record finder walk the bytes as they now stand,
 * picks a record and applies one of ten kinds of change to it, to the header or to a random place.
 * The random choices go through Below, so the order of its calls is part of what a seed
 * reproduces: adding or moving one changes the cases of known seeds.
 */
#include "file_mutator.h"

#include <QtGlobal>

#include <cstring>
#include <limits>

TRecordFinder TaggedRecords(const QHash<uint8_t, int>& blockSizes, int headerSize)
{
    // The walk stops at the first tag without a known size. Sizes come from the table, not from
    // the bytes left, so the last span of a cut file can reach past its end. With a header of 16
    // and a block of 10 the first record covers 16 to 26 and the next tag stands at 27.
    return [blockSizes, headerSize](const QByteArray& b) {
        QVector<TRecordSpan> spans;
        for (int at = headerSize; at < b.size() && blockSizes.contains(uint8_t(b[at]));) {
            const int size = 1 + blockSizes.value(uint8_t(b[at]));
            spans << TRecordSpan{at, size, 1};
            at += size;
        }
        return spans;
    };
}

TFileMutator::TFileMutator(quint64 seed, int headerSize, TRecordFinder records)
    : FRandom(seed), FHeaderSize(headerSize), FRecords(std::move(records))
{
}

QByteArray TFileMutator::Mutate(QByteArray bytes)
{
    // The size is tested before each change, so Once gets at least 9 bytes; a shorter input comes
    // back unchanged.
    for (int n = Below(3) + 1; n > 0 && bytes.size() > 8; --n)
        Once(bytes);
    return bytes;
}

int TFileMutator::Below(int n)
{
    // For n of 0 or less nothing is drawn from the sequence.
    return n > 0 ? int(FRandom() % quint64(n)) : 0;
}

int TFileMutator::Place(const QByteArray& b)
{
    // Mostly behind the header; now and then inside it.
    const int from = Below(8) == 0 ? 0 : qMin(FHeaderSize, int(b.size()) - 1);
    return from + Below(int(b.size()) - from);
}

namespace {

template <class T>
void Put(QByteArray& b, qint64 at, T value)
{
    // A value that would not fit whole is dropped, since spans and slots may lie past the end.
    if (at >= 0 && at + qint64(sizeof value) <= b.size())
        std::memcpy(b.data() + at, &value, sizeof value);
}

} // namespace

void TFileMutator::Once(QByteArray& b)
{
    static const double kDoubles[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(), -1, -0.0, 0, 1, 2, 1.5, 99.99, 100,
                                      1e6, 2e6, 1e300};
    static const qint32 kInts[] = {0, 1, -1, 2, 3, 99, 100, 32767, 99999, std::numeric_limits<qint32>::max(),
                                   std::numeric_limits<qint32>::min()};
    static const qint64 kSizes[] = {0, -1, 1, 4096, std::numeric_limits<qint64>::max(), qint64(1) << 40};
    static const char kBytes[] = {'\0', '\x01', '\x7F', '\x80', '\x81', '\xA0', '\xFF', ' ', '0', '9', 'D'};
    // Found anew for each change, because the one before may have moved or cut the records.
    const QVector<TRecordSpan> records = FRecords ? FRecords(b) : QVector<TRecordSpan>{};
    const TRecordSpan record = records.isEmpty() ? TRecordSpan{Place(b), 1, 0} : records[Below(int(records.size()))];
    const int fields = qMax(1, record.Size - record.Fields);
    const qint64 at = qint64(record.At) + record.Fields;
    switch (Below(10)) {
    case 0:
        b[Place(b)] = char(b[Place(b)] ^ char(1 << Below(8)));
        break;
    case 1:
        b[Place(b)] = kBytes[Below(int(std::size(kBytes)))];
        break;
    case 2: // a double of a record: its doubles and integers stand at multiples of 4
        // The last slot can run over the record's end: 20 bytes of fields give the offsets 0, 8
        // and 16, and a double at 16 spills 4 bytes into what follows.
        Put(b, at + 8 * Below(fields / 8 + 1), kDoubles[Below(int(std::size(kDoubles)))]);
        break;
    case 3:
        Put(b, at + 4 * Below(fields / 4 + 1), kInts[Below(int(std::size(kInts)))]);
        break;
    case 4: // a count or size of 64 bits
        Put(b, at + 4 * Below(fields / 4 + 1), kSizes[Below(int(std::size(kSizes)))]);
        break;
    case 5: // cut anywhere behind the header, or where a record starts
        b.truncate(Below(2) ? qMax(FHeaderSize, Place(b)) : record.At);
        break;
    case 6: // a record again, at the end or beside itself
        b.insert(Below(2) ? int(b.size()) : record.At, b.mid(record.At, record.Size));
        break;
    case 7: // a record left out
        b.remove(record.At, record.Size);
        break;
    case 8: // a byte of a record's first bytes: its codes and names
        if (const qint64 i = at + Below(qMin(fields, 64)); i < b.size())
            b[int(i)] = kBytes[Below(int(std::size(kBytes)))];
        break;
    case 9: // a byte of the header
        if (FHeaderSize > 0)
            b[Below(qMin(FHeaderSize, int(b.size())))] = kBytes[Below(int(std::size(kBytes)))];
        break;
    }
}

int FuzzCases(int byDefault)
{
    return qEnvironmentVariableIsSet("SV_FUZZ_CASES") ? qEnvironmentVariableIntValue("SV_FUZZ_CASES") : byDefault;
}

quint64 FuzzSeed()
{
    return qEnvironmentVariableIsSet("SV_FUZZ_SEED") ? quint64(qEnvironmentVariable("SV_FUZZ_SEED").toULongLong())
                                                     : std::random_device()();
}
