// Any bytes, as a .wmf or .emf file, must either render at the program's own size limit
// or fail with AppError: no crash, no undefined behaviour, no leak, no runaway time or
// memory.

#include "fuzz_inputs.h"
#include "fuzz_qt.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        fuzz::renderMetafileInput(bytes);
    } catch (const AppError&) {
    }
    return 0;
}
