/*
 * Hands one page at a time to a worker thread and takes the result back. Start fills FInput and
 * raises FWaiting, Run compresses and lowers it, and Finish waits for that before it touches the
 * buffers. FWaiting and FStopping change under FMutex, which also makes the buffers visible to the
 * other thread.
 */
#include "pdf/writer/page_compressor.h"

#include <libdeflate.h>

#include <memory>
#include <new>
#include <system_error>

namespace {

using Compressor = std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)>;

// The compressor of the calling thread, made at its first page.
libdeflate_compressor* ThreadCompressor()
{
    // Kept for the thread's later pages; one compressor must not be used by two threads at once.
    thread_local Compressor compressor(libdeflate_alloc_compressor(1), &libdeflate_free_compressor);
    if (!compressor)
        throw std::bad_alloc();
    return compressor.get();
}

} // namespace

TPageCompressor::~TPageCompressor()
{
    if (!FThread.joinable())
        return;
    {
        const std::lock_guard lock(FMutex);
        FStopping = true;
    }
    FChanged.notify_all();
    FThread.join();
}

void TPageCompressor::Start(std::string operators)
{
    FInput = std::move(operators);
    FBusy = true;
    if (!FThread.joinable()) {
        try {
            FThread = std::thread(&TPageCompressor::Run, this);
        } catch (const std::system_error&) {
            // FWaiting stays false here, so Finish returns without waiting.
            Compress();
            return;
        }
    }
    {
        const std::lock_guard lock(FMutex);
        FWaiting = true;
    }
    FChanged.notify_all();
}

QByteArrayView TPageCompressor::Finish(std::string& operators)
{
    {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return !FWaiting; });
    }
    FBusy = false;
    // Given back before a failure is raised, so the caller keeps the storage either way.
    operators = std::move(FInput);
    if (FError)
        std::rethrow_exception(std::exchange(FError, nullptr));
    return QByteArrayView(FOutput.constData(), FLength);
}

void TPageCompressor::Abandon()
{
    std::string operators;
    try {
        Finish(operators);
    } catch (const std::bad_alloc&) {
    }
}

void TPageCompressor::Run()
{
    std::unique_lock lock(FMutex);
    for (;;) {
        FChanged.wait(lock, [this] { return FWaiting || FStopping; });
        // Looks at FWaiting and not at FStopping, so a page already handed over is still
        // compressed before the thread ends.
        if (!FWaiting)
            return;
        lock.unlock();
        Compress();
        lock.lock();
        FWaiting = false;
        FChanged.notify_all();
    }
}

void TPageCompressor::Compress()
{
    try {
        libdeflate_compressor* compressor = ThreadCompressor();
        const auto bound = qsizetype(libdeflate_zlib_compress_bound(compressor, FInput.size()));
        // The buffer only grows and is reused, so FLength, not its size, tells how many bytes are
        // valid.
        if (FOutput.size() < bound)
            FOutput.resize(bound);
        FLength = qsizetype(libdeflate_zlib_compress(compressor, FInput.data(), FInput.size(), FOutput.data(), size_t(FOutput.size())));
        // Into a buffer of the bound's size only memory can run out.
        if (FLength == 0)
            throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        FError = std::current_exception();
    }
}
