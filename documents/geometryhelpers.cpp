/*
 * Stateless helpers that compare floats, order corners, smooth motion and trim slashes in place.
 */
#include "documents/geometryhelpers.h"

#include <cmath>
#include <utility>

bool FuzzyEqual(float a, float b)
{
    const float magnitude = std::fabs(a) < std::fabs(b) ? std::fabs(b) : std::fabs(a);
    const float tolerance = magnitude * 1e-6f;
    // The float whose bits read as the integer 8: eight times the smallest subnormal.
    const float floor = 1.12103877e-44f;
    // Two zeros give a tolerance of 0, which the strict test below would reject; the floor makes
    // them equal.
    const float limit = floor > tolerance ? floor : tolerance;
    return limit > std::fabs(b - a);
}

void SortMinMax(QVector3D& minimum, QVector3D& maximum)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (minimum[axis] > maximum[axis])
            std::swap(minimum[axis], maximum[axis]);
    }
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // Keeps the division below finite when the smooth time is zero or negative.
    const float time = smoothTime > 0.0001f ? smoothTime : 0.0001f;
    const float omega = 2.0f / time;
    const float x = omega * deltaTime;
    // A rational approximation of exp(-x), at most 1 for non-negative x.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float step = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * step) * decay;
    float output = (change + step) * decay + (current - change);
    // Snap onto the target once the output has reached or passed it.
    if ((target - current > 0.0f) == (output > target)) {
        // Going from 0 to 10, an output of 10.2 makes both sides true and is cut to 10.
        output = target;
        velocity = 0.0f;
    }
    return output;
}

void StripTrailingSlashes(QString& text)
{
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
}

void StripSlashes(QString& text)
{
    // A text of slashes alone ends up empty, which stops both loops.
    while (text.startsWith(QLatin1Char('/')))
        text.remove(0, 1);
    StripTrailingSlashes(text);
}
