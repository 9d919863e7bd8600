#pragma once

// Compresses the contents of one page on a thread of its own while the writer goes on with the
// next page. A page is compressed whole as a zlib stream at libdeflate's fastest level: the
// format zlib writes, in about half of zlib's fastest time and smaller. The thread starts with
// the first page and ends with the compressor; where no thread can be started, a page is
// compressed when it is handed over.

#include <QByteArray>
#include <QByteArrayView>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

class TPageCompressor {
public:
    TPageCompressor() = default;
    // Waits for the page in hand, if any, and ends the thread.
    ~TPageCompressor();
    TPageCompressor(const TPageCompressor&) = delete;
    TPageCompressor& operator=(const TPageCompressor&) = delete;

    // Hands over a page's operators; the page handed over before must have been finished.
    void Start(std::string operators);
    // From Start until Finish or Abandon.
    bool Busy() const { return FBusy; }
    // Waits for the page handed over and gives its operators back, whose storage can serve the
    // next page. The compressed bytes hold until the next Start. Raises std::bad_alloc when
    // memory ran out.
    QByteArrayView Finish(std::string& operators);
    // Waits for the page handed over and drops it.
    void Abandon();

private:
    void Run();
    // Compresses FInput into FOutput; the failure, if any, is kept in FError.
    void Compress();

    std::thread FThread;
    std::mutex FMutex;
    std::condition_variable FChanged;
    // Owned by the thread from Start until it is done, else by the caller.
    std::string FInput;
    QByteArray FOutput;
    qsizetype FLength = 0;
    std::exception_ptr FError;
    bool FWaiting = false; // a page is handed over and not yet compressed
    bool FStopping = false;
    bool FBusy = false;
};
