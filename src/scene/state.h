#pragma once

#include <cstdint>

// The interaction state of the workspace. The numbers are part of the program's logic
// (drag states are odd ready states plus one; 4 is never used) and are kept as they are.
enum class State : std::uint8_t {
    NoMode = 0,
    HoropterReady = 1,
    HoropterDragging = 2,
    FusionReady = 3,
    AutostereoReady = 5,
    AutostereoDragging = 6,
    StereoReady = 7,
    StereoDragging = 8,
};
