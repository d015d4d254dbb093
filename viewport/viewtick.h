#pragma once
// What a viewport's tick decides about playback and the texts it writes, without a
// widget: the new playback time, whether and what to write into the frame label, and
// the status-bar readout of the camera.

#include <QString>
#include <QVector3D>

// lastShownFrame after "Invalid Animation" was written.
constexpr int kInvalidAnimationShown = -2;

struct PlaybackTickInput
{
    bool animationFits = false;  // the animation fits the mesh and names the block
    int frames = 0;              // the block's frame count
    float speed = 15.0f;
    int playMode = 0;
    float time = 0.0f;           // gAnimTime
    float dt = 0.0f;             // seconds since the previous tick
    int lastShownFrame = -1;
    int lastShownMode = -1;
};

struct PlaybackTickOutput
{
    float time = 0.0f;
    int lastShownFrame = -1;
    int lastShownMode = -1;
    bool writeLabel = false;
    QString label;
};

PlaybackTickOutput AdvancePlayback(const PlaybackTickInput& input);

// "Initial Pose" in mode 0, else "Frame: %1 / %2", the frame no later than the last,
// right-aligned in four places; a block without frames shows frame 0 of 0.
QString FrameLabel(int playMode, int frame, int frames);

// "X: %1 Y: %2 Z: %3" with the camera translation's x, z and y, six decimals each.
QString StatusReadout(const QVector3D& position);

// The readout is written more than 0.1 s after the last one.
constexpr float kStatusInterval = 0.1f;
