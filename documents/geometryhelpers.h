#pragma once
// Small single-precision geometry helpers and the folder-text normalisers shared by the
// documents, the viewport camera, the editing commands and the preferences.

#include <QString>
#include <QVector3D>

// a and b are equal within a millionth of the larger magnitude (and never closer to
// zero than 2^-146, so a comparison with 0 is in effect exact). Any NaN gives false.
bool FuzzyEqual(float a, float b);

// Puts the smaller value of each axis into `minimum`, the larger into `maximum`.
void SortMinMax(QVector3D& minimum, QVector3D& maximum);

// Critically damped smoothing of `current` toward `target`; returns the new value and
// updates `velocity`. Times are in seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// Removes every "/" at the end of `text`.
void StripTrailingSlashes(QString& text);
// Removes every "/" at the start and at the end of `text`.
void StripSlashes(QString& text);
