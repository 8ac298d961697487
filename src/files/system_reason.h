#pragma once

#include <QString>

#include <cstring>

// The system's reason for a failure, always in English and ending in a full stop: the
// messages around it are English, and strerror would answer in the user's language.
inline QString systemReason(int error) {
    const char* reason = error != 0 ? strerrordesc_np(error) : nullptr;
    return reason != nullptr ? QString::fromLocal8Bit(reason) + QLatin1Char('.')
                             : QStringLiteral("Unknown error.");
}
