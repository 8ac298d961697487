#pragma once

// Painting the heap, so that a decoder that leaves pixels unwritten shows different
// garbage on each load. Needs glibc's thread cache off (GLIBC_TUNABLES=
// glibc.malloc.tcache_count=0), which CTest sets for the tests that use it.

#include <QImage>

#include <malloc.h>

// Two paints that no decoder writes by chance in the same places.
inline constexpr int kFirstPaint = 0x5A;
inline constexpr int kSecondPaint = 0xA5;

// Every block the heap hands out while this lives is filled with `fill`.
class HeapPaint {
public:
    explicit HeapPaint(int fill) { mallopt(M_PERTURB, fill ^ 0xFF); }
    ~HeapPaint() { mallopt(M_PERTURB, 0); }
    HeapPaint(const HeapPaint&) = delete;
    HeapPaint& operator=(const HeapPaint&) = delete;
};

inline bool allBytesAre(const QImage& picture, int fill) {
    const auto* bits = picture.constBits();
    for (qsizetype i = 0; i < picture.sizeInBytes(); ++i) {
        if (bits[i] != fill) {
            return false;
        }
    }
    return true;
}

// Whether a picture's new pixels really carry the paint: not under a sanitizer's
// allocator, and not when a freed block comes back through the thread cache.
inline bool heapPaintWorks() {
    // Large blocks come from the heap too, not from fresh zeroed pages.
    mallopt(M_MMAP_MAX, 0);
    QImage(3, 4, QImage::Format_ARGB32).fill(0U); // its pixel block is freed again
    const HeapPaint paint(kFirstPaint);
    return allBytesAre(QImage(3, 4, QImage::Format_ARGB32), kFirstPaint) &&
           allBytesAre(QImage(1500, 1000, QImage::Format_ARGB32), kFirstPaint);
}
