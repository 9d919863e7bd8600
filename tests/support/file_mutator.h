#pragma once

// Seeded mutations of the files the program reads (export files, backups, backup volumes): the
// ways a damaged disk, a cut copy or a crafted file change them. A mutation test reads each
// mutated file and requires it to be refused with a message or read whole and possible; it must
// never crash or hang (run it in the sanitizer build too). CI runs FuzzCases() cases;
// SV_FUZZ_CASES=<n> runs more, SV_FUZZ_SEED=<n> repeats a run (the seed is in every failure).

#include <QByteArray>
#include <QHash>
#include <QVector>

#include <cstdint>
#include <functional>
#include <random>

// Where a record of a file stands: its first byte, its length, and where its fields start
// inside it (after a tag byte, for instance).
struct TRecordSpan {
    int At = 0;
    int Size = 0;
    int Fields = 0;
};
// The records of a file, as far as they can be followed in its bytes.
using TRecordFinder = std::function<QVector<TRecordSpan>(const QByteArray& bytes)>;

// The records of an export file: after its header, a tag byte and a block of the tag's size.
TRecordFinder TaggedRecords(const QHash<uint8_t, int>& blockSizes, int headerSize);

class TFileMutator {
public:
    // `headerSize` bytes at the start are mutated like any other (a header is read too), but
    // the cuts fall behind them.
    TFileMutator(quint64 seed, int headerSize, TRecordFinder records);

    // One to three changes: a bit or a byte; a number of a record set to a telling value (NaN,
    // infinities, negatives, 0, the largest integers, huge sizes); a cut anywhere or where a
    // record starts; a record again or left out; a byte of a record's first bytes (its texts).
    QByteArray Mutate(QByteArray bytes);
    // A number below `n` (0 for none), from the same seeded sequence.
    int Below(int n);

private:
    void Once(QByteArray& b);
    int Place(const QByteArray& b);

    std::mt19937_64 FRandom;
    int FHeaderSize;
    TRecordFinder FRecords;
};

// The number of cases (SV_FUZZ_CASES, else `byDefault`) and the seed (SV_FUZZ_SEED, else a
// random one).
int FuzzCases(int byDefault = 1500);
quint64 FuzzSeed();
