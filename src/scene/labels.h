#pragma once

#include <QString>

class Scene;

// A caption: a leader line from the last right-button press to its release, and the text
// on an opaque white box 4 pixels above the release point. Drawn on the workspace only,
// so the next restore of its area removes it.
void DrawCaption(Scene& scene, const QString& text);

// A further line of text below the last caption, 14 pixels lower, without a leader line.
void DrawCaptionSecondLine(Scene& scene, const QString& text);
