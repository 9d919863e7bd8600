#pragma once

// Export records built field by field at their offsets, independently of the program's record
// writer, and doubles read back from a file's bytes.

#include "platform/cp932.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstring>

class Bytes {
public:
    explicit Bytes(int size) : b(size, '\0') {}
    template <class T>
    Bytes& At(int offset, T value)
    {
        value = qToLittleEndian(value);
        std::memcpy(b.data() + offset, &value, sizeof value);
        return *this;
    }
    Bytes& Real(int offset, double value)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return At<quint64>(offset, bits);
    }
    Bytes& Text(int offset, const QString& text)
    {
        const QByteArray t = platform::cp932::Encode(text);
        std::memcpy(b.data() + offset, t.constData(), size_t(t.size()));
        return *this;
    }
    QByteArray b;
};

inline double ReadDouble(const QByteArray& bytes, int offset)
{
    quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
