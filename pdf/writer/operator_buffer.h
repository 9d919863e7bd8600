#pragma once

// TOperatorBuffer: the bytes of a page's operators. A report appends them many millions of
// times in pieces of a few bytes, so an append is a plain copy into room kept ahead of the end
// (no call, no length check per byte), and numbers are written straight into that room.
// The storage is a std::string that can be taken out whole and handed back for a later page.

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

class TOperatorBuffer {
public:
    qsizetype size() const { return FUsed; }
    const char* data() const { return FData.data(); }
    char* data() { return FData.data(); }

    // Room for `n` more bytes at the end; write there, then Commit the end of what was written.
    char* Room(qsizetype n)
    {
        if (qsizetype(FData.size()) - FUsed < n)
            Grow(n);
        return FData.data() + FUsed;
    }
    void Commit(const char* end) { FUsed = end - FData.data(); }

    void append(const char* text, qsizetype n)
    {
        std::memcpy(Room(n), text, size_t(n));
        FUsed += n;
    }
    void append(std::string_view text) { append(text.data(), qsizetype(text.size())); }
    TOperatorBuffer& operator+=(char c)
    {
        *Room(1) = c;
        ++FUsed;
        return *this;
    }
    // Grows (the new bytes to be written by the caller) or shrinks the bytes in use.
    void resize(qsizetype n)
    {
        if (n > FUsed)
            Room(n - FUsed);
        FUsed = n;
    }

    // The bytes written, as a string that owns them; the buffer is empty afterwards.
    std::string Take()
    {
        FData.resize(size_t(FUsed));
        FUsed = 0;
        return std::move(FData);
    }
    // Writes from the start into `storage` (its bytes are dropped, its room kept).
    void Reuse(std::string storage)
    {
        FData = std::move(storage);
        FUsed = 0;
    }

private:
    Q_NEVER_INLINE void Grow(qsizetype n)
    {
        const size_t needed = size_t(FUsed + n);
        FData.resize(std::max({needed + 4096, 2 * FData.size(), FData.capacity()}));
    }

    std::string FData; // its size is the room; the bytes beyond FUsed are not yet written
    qsizetype FUsed = 0;
};
