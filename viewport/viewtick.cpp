/*
 * Turns one tick's inputs into the next playback time and label text without touching a widget.
 * The caller keeps the returned time, frame and mode and passes them back at the next tick;
 * comparing against them is what limits label writes to real changes.
 */
#include "viewport/viewtick.h"

#include "viewport/playback.h"

#include <QtGlobal>

PlaybackTickOutput AdvancePlayback(const PlaybackTickInput& input)
{
    PlaybackTickOutput output;
    output.time = input.time;
    output.lastShownFrame = input.lastShownFrame;
    output.lastShownMode = input.lastShownMode;
    if (!input.animationFits) {
        if (input.lastShownFrame != kInvalidAnimationShown) {
            output.lastShownFrame = kInvalidAnimationShown;
            output.writeLabel = true;
            output.label = QStringLiteral("Invalid Animation");
        }
        return output;
    }
    // A block of one frame keeps its time, as there is nothing to advance to.
    if (input.playMode == 1 && input.frames > 1)
        output.time += input.dt;
    const int frame = PlaybackFrame(output.time, input.speed);
    if (frame != input.lastShownFrame || input.playMode != input.lastShownMode) {
        output.lastShownFrame = frame;
        output.lastShownMode = input.playMode;
        output.writeLabel = true;
        output.label = FrameLabel(input.playMode, frame, input.frames);
    }
    return output;
}

QString FrameLabel(int playMode, int frame, int frames)
{
    if (playMode == 0)
        return QStringLiteral("Initial Pose");
    const int last = qMax(0, frames - 1);
    // With 30 frames last is 29, so frame 45 reads "Frame:   29 / 29".
    return QStringLiteral("Frame: %1 / %2").arg(qBound(0, frame, last), 4, 10, QLatin1Char(' ')).arg(last);
}

QString StatusReadout(const QVector3D& position)
{
    return QStringLiteral("X: %1 Y: %2 Z: %3")
        .arg(double(position.x()), 0, 'f', 6)
        .arg(double(position.z()), 0, 'f', 6)
        .arg(double(position.y()), 0, 'f', 6);
}
