/*
 * Turns a playback time into a pair of frames to blend. SelectFrame picks the frames, the fraction
 * between them and the time to store back, and RootYaw blends the model's turn over such a pair.
 * The functions work on their arguments alone; the globals are defined here, and a caller copies
 * them into a FrameQuery and stores the time back itself.
 */
#include "viewport/playback.h"

#include <QtMath>

#include <cmath>

int gPlayMode = 0;
int gAnimIndex = 0;
float gAnimTime = 0.0f;

float PlaybackFps(float speed)
{
    return std::isfinite(speed) && speed >= 1.0f ? speed : 1.0f;
}

int PlaybackFrame(float time, float speed)
{
    // Kept inside int range whatever the time and speed.
    const double frame = double(time) * double(PlaybackFps(speed));
    if (!std::isfinite(frame))
        return 0;
    // Rounding a double outside int range is undefined, hence the bound. At speed 15, 2.5 seconds
    // is 37.5 and shows frame 38.
    return qRound(qBound(-1e9, frame, 1e9));
}

FrameChoice SelectFrame(const FrameQuery& query)
{
    FrameChoice choice;
    choice.time = query.time;
    if (query.frames <= 0)
        return choice;
    if (query.frames == 1) {
        choice.kind = FrameChoice::Initial;
        return choice;
    }
    choice.kind = FrameChoice::Sampled;
    const float fps = PlaybackFps(query.speed);
    const int last = query.frames - 1;
    // The last frame marks the end, so 31 frames at speed 15 last 30 / 15 = 2 seconds.
    const float duration = float(last) / fps;
    float t = query.time;
    if (!std::isfinite(t) || t < 0.0f)
        t = choice.time = 0.0f;

    bool wrap = true;
    // A time past the end with the loop button on skips this and wraps to the start, as does a
    // loop frame out of range.
    if (t >= duration && (!query.loop || query.playMode == 2)) {
        if (query.playMode == 2) {
            // Stopped at or past the end: hold the last frame.
            choice.frame = choice.next = last;
            wrap = false;
        } else if (query.loopFrame >= 0 && query.loopFrame < query.frames) {
            // The time past the end is dropped and the fraction stays 0, so the loop frame itself
            // is shown.
            choice.time = float(query.loopFrame) / fps;
            choice.frame = query.loopFrame;
            choice.next = query.loopFrame == last ? last : query.loopFrame + 1;
            wrap = false;
        }
    }
    if (wrap) {
        // With those 31 frames, 2.5 seconds wraps to 0.5, which is 7.5 frames: frame 7, next 8,
        // fraction 0.5.
        choice.time = float(std::fmod(double(t), double(duration)));
        choice.frame = int(choice.time * fps);
        choice.next = choice.frame + 1;
        const float start = float(choice.frame) / fps;
        const float span = float(choice.frame + 1) / fps - start;
        choice.fraction = (choice.time - start) / span;
        if (!std::isfinite(choice.fraction))
            choice.fraction = 0.0f;
    }
    // Float rounding can put a time just below the end on the last frame.
    choice.frame = qBound(0, choice.frame, last);
    choice.next = qBound(0, choice.next, last);
    return choice;
}

QQuaternion RootYaw(const QVector<float>& yawOffsets, int frame, int next, float fraction)
{
    const auto angle = [&yawOffsets](int i) {
        // Turns radians into degrees with the sign reversed; a frame without an offset gives no
        // turn.
        return i >= 0 && i < yawOffsets.size() ? -yawOffsets[i] * 57.29578f : 0.0f;
    };
    return QQuaternion::nlerp(QQuaternion::fromEulerAngles(0, 0, angle(frame)),
                              QQuaternion::fromEulerAngles(0, 0, angle(next)), fraction);
}
