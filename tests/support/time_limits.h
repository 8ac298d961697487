#pragma once

#include <QtGlobal>

// How long a user may be kept waiting by one file, a page or a load: two seconds in an
// optimised build. Unoptimised and sanitized builds run the same code many times slower.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
inline constexpr qint64 kUserWaitMs = 2000;
#else
inline constexpr qint64 kUserWaitMs = 20000;
#endif
