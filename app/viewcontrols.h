#pragma once
// How the viewport toolbars' sliders and the animation track's slider map to the
// values the viewports use.

#include <optional>

namespace viewcontrols {

// Slider position for a move speed (speed x 100) and for a brightness factor
// ((brightness - 1) x 4), both cut toward zero; the slider clamps to its range.
int SpeedSliderPosition(float cameraSpeed);
int BrightnessSliderPosition(float brightness);
float CameraSpeedForSlider(int position);
float BrightnessForSlider(int position);

// Playback time at which frame `frame` of a block begins (at the block's playback
// rate), or nothing when the frame is not one of the block's `frameCount` frames.
std::optional<float> TimeOfFrame(int frame, int frameCount, float speed);

} // namespace viewcontrols
