// Any bytes, as a .bmp, .ico or .jpg file (the first byte picks which), must either decode
// to a picture within the size limits or fail with AppError: no crash, no undefined
// behaviour, no leak, no runaway time or memory.

#include "fuzz_inputs.h"
#include "fuzz_qt.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The JPEG and icon readers are plugins that Qt finds at run time; without them every
// input of those formats is a quick AppError and the fuzzer would learn nothing.
void requireReader(fuzz::PictureFormat format, const char* writerFormat) {
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(40, 160, 90));
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, writerFormat);
    bool loads = writer.write(picture);
    try {
        loads = loads &&
                fuzz::decodePictureInput(fuzz::pictureInput(format, file)).size() == picture.size();
    } catch (const AppError&) {
        loads = false;
    }
    if (!loads) {
        std::fprintf(stderr, "picture_fuzzer: Qt's %s reader is missing\n", writerFormat);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    requireReader(fuzz::PictureFormat::Bmp, "bmp");
    requireReader(fuzz::PictureFormat::Ico, "ico");
    requireReader(fuzz::PictureFormat::Jpg, "jpeg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        fuzz::decodePictureInput(bytes);
    } catch (const AppError&) {
    }
    return 0;
}
