// Any bytes, as the tour data file, must read page by page with each page either complete
// or ended by AppError: no crash, no undefined behaviour, no leak, no runaway time.

#include "fuzz_inputs.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fuzz::TourTally tally;
    fuzz::readTourInput(bytes, tally);
    return 0;
}
