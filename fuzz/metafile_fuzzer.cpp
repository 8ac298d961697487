// Any bytes, as a .wmf or .emf file, must either render or fail with AppError: no crash,
// no undefined behaviour, no leak, no runaway time or memory.

#include "errors/app_error.h"
#include "metafile/metafile_player.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace {
// Small pictures keep each run fast; the limits under test do not depend on the size.
constexpr int kFuzzSide = 512;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    static int argc = 1;
    static char name[] = "metafile_fuzzer";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv); // fonts need it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        metafile::renderMetafileWithin(bytes, kFuzzSide);
    } catch (const AppError&) {
    }
    return 0;
}
