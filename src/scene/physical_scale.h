#pragma once

// How pixels of the eye layout and of the screen map to the world.
struct PhysicalScale {
    double interocularMm = 63.0;     // the distance between the two lens centres
    double viewingDistanceCm = 60.0; // from the eyes to the screen
    double pixelPitchMm = 0.25;      // the size of one screen pixel

    static constexpr double kMinInterocularMm = 40.0;
    static constexpr double kMaxInterocularMm = 90.0;
    static constexpr double kMinViewingDistanceCm = 20.0;
    static constexpr double kMaxViewingDistanceCm = 1000.0;
    static constexpr double kMinPixelPitchMm = 0.05;
    // A projector's pixels: a picture 3 m wide from 1280 pixels has pixels of 2.3 mm.
    static constexpr double kMaxPixelPitchMm = 5.0;
};
