#pragma once
// The process-wide playback state and the pure decisions of pose sampling: which two
// frames of a block to blend at the playback time, by how much, and where the time goes
// on at the end of the block.

#include <QQuaternion>
#include <QVector>

// 0 initial pose, 1 playing, 2 stopped.
extern int gPlayMode;
// The block of gAnimFile that is shown and played.
extern int gAnimIndex;
// Seconds since frame 0 of the shown block.
extern float gAnimTime;

// Frames per second of a block: its speed, or 1 when the speed is below 1 or not finite.
float PlaybackFps(float speed);

// The frame the animation track shows for a playback time, rounded to the nearest.
int PlaybackFrame(float time, float speed);

struct FrameQuery
{
    int frames = 0;     // the block's frame count F
    float speed = 15.0f;
    int loopFrame = 0;
    float time = 0.0f;  // gAnimTime
    int playMode = 0;   // gPlayMode
    bool loop = false;  // the track's force-loop button
};

struct FrameChoice
{
    enum Kind { Nothing, Initial, Sampled };
    // Nothing: a block without frames poses nothing; Initial: a single frame shows the
    // initial pose and leaves time, slider and root rotation alone.
    Kind kind = Nothing;
    int frame = 0;
    int next = 0;
    float fraction = 0.0f;
    float time = 0.0f;  // the playback time to store back
};

// Frame and next stay within 0 to F - 1; a time that is not finite or is negative starts
// again at 0.
FrameChoice SelectFrame(const FrameQuery& query);

// The rotation of the whole model about its up axis by the block's yaw offsets (radians,
// one per frame), blended between frame and next.
QQuaternion RootYaw(const QVector<float>& yawOffsets, int frame, int next, float fraction);

class AnimBlock;

// The block of gAnimFile that gAnimIndex names, when the animation fits gSkinnedMesh;
// null otherwise (or without documents).
AnimBlock* ShownAnimBlock();
