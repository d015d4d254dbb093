#include "app/viewcontrols.h"

#include "viewport/playback.h"

#include <QtGlobal>

#include <cmath>

namespace viewcontrols {

namespace {
// A stored value is the float nearest to position / 100 (or / 4), which can lie just
// below it; cutting that product toward zero would start the slider one step lower
// than where it was left. The allowance is far below one step.
int CutTowardZero(float product)
{
    const double allowance = 1e-4;
    const double value = double(product);
    return int(value < 0 ? std::ceil(value - allowance) : std::floor(value + allowance));
}
} // namespace

int SpeedSliderPosition(float cameraSpeed)
{
    return CutTowardZero(qBound(-1e6f, cameraSpeed * 100.0f, 1e6f));
}

int BrightnessSliderPosition(float brightness)
{
    return CutTowardZero(qBound(-1e6f, (brightness - 1.0f) * 4.0f, 1e6f));
}

float CameraSpeedForSlider(int position)
{
    return float(position) / 100.0f;
}

float BrightnessForSlider(int position)
{
    return float(position) * 0.25f + 1.0f;
}

std::optional<float> TimeOfFrame(int frame, int frameCount, float speed)
{
    if (frame < 0 || frame >= frameCount)
        return std::nullopt;
    return float(frame) / PlaybackFps(speed);
}

} // namespace viewcontrols
