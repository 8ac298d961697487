#pragma once

#include <QtGlobal>

#include <ctime>

// How long a user may be kept waiting by one file, a page or a load: two seconds in an
// optimised build. Unoptimised and sanitized builds run the same code many times slower.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
inline constexpr qint64 kUserWaitMs = 2000;
#else
inline constexpr qint64 kUserWaitMs = 20000;
#endif

// Measures the work against that limit in processor time, used by this test program alone,
// as QElapsedTimer would measure it on a quiet machine. By the wall clock the same work
// took three times as long while other tests and a build shared the cores.
class WorkTimer {
public:
    void start() { start_ = std::clock(); }
    // Milliseconds since start().
    [[nodiscard]] qint64 elapsed() const {
        return static_cast<qint64>(std::clock() - start_) * 1000 / CLOCKS_PER_SEC;
    }

private:
    std::clock_t start_ = std::clock();
};
