#include "platform/cp932.h"

#include <QList>

#include <iconv.h>

#include <cerrno>

namespace platform::cp932 {

namespace {

// One iconv descriptor of one direction, reused by every conversion of its thread: opening a
// descriptor costs more than converting a short text, and a descriptor must not be shared
// between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; characters that cannot be converted are skipped (one input unit of
    // `skip` bytes at a time) and reported through `ok`.
    QByteArray Run(const QByteArray& in, int skip, bool* ok)
    {
        if (ok)
            *ok = valid();
        if (!valid())
            return {};
        iconv(cd_, nullptr, nullptr, nullptr, nullptr); // the initial state, whatever came before
        QByteArray out;
        out.resize(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.constData());
        size_t srcLeft = size_t(in.size());
        char* dst = out.data();
        size_t dstLeft = size_t(out.size());
        while (srcLeft > 0) {
            const size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            if (r != size_t(-1))
                break;
            if (errno == E2BIG) {
                const qsizetype used = dst - out.data();
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dstLeft = size_t(out.size() - used);
                continue;
            }
            if (ok)
                *ok = false;
            const size_t n = std::min(srcLeft, size_t(skip));
            src += n;
            srcLeft -= n;
        }
        out.resize(dst - out.data());
        return out;
    }

private:
    iconv_t cd_;
};

constexpr const char* kUtf32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-32LE" : "UTF-32BE";

} // namespace

QByteArray Encode(const QString& text, bool* ok)
{
    const QList<uint> ucs4 = text.toUcs4();
    const QByteArray utf32 = QByteArray::fromRawData(reinterpret_cast<const char*>(ucs4.constData()),
                                                     ucs4.size() * qsizetype(sizeof(uint)));
    thread_local Converter encoder("CP932", kUtf32);
    return encoder.Run(utf32, 4, ok);
}

QByteArray EncodeChar(const QString& character)
{
    bool ok = false;
    const QByteArray bytes = Encode(character, &ok);
    // No best fit: a character counts only when it comes back unchanged.
    if (!ok || bytes.isEmpty() || Decode(bytes) != character)
        return {};
    return bytes;
}

QString Decode(const QByteArray& bytes, bool* ok)
{
    thread_local Converter decoder("UTF-8", "CP932");
    return QString::fromUtf8(decoder.Run(bytes, 1, ok));
}

bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

QByteArray Truncate(const QByteArray& bytes, int limit)
{
    if (bytes.size() <= limit)
        return bytes;
    int i = 0;
    while (i < limit) {
        const int width = IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i + width > limit)
            break;
        i += width;
    }
    return bytes.left(i);
}

} // namespace platform::cp932
