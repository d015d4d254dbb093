#pragma once
// Everything a viewport's frame is drawn from, the pose of a shown animation aside. A
// tick whose frame would have the same state as the last frame drawn would draw the same
// picture, so its repaint request is dropped; where nothing moves (nothing loaded, or a
// mesh without an animation) the window then draws no frames at all. With an animation
// shown the pose is worked out only while drawing, so every request goes on.

#include <QColor>
#include <QMatrix4x4>
#include <QVector>
#include <QVector3D>

#include <array>
#include <tuple>

struct FrameState
{
    QMatrix4x4 viewProjection;  // the widget's size and the camera
    QColor clearColour;
    float brightness = 1.0f;
    int surfaceSelectMode = 0;
    bool backCull = false;
    bool showGround = false;
    bool showAxisGizmo = false;
    // The revisions of the five meshes' GL objects, and work still waiting for them.
    std::array<int, 5> meshRevisions{};
    bool pendingWork = false;
    int selectedSurface = -1;
    QVector3D boundsMin;
    QVector3D boundsMax;
    QVector<QMatrix4x4> bones;
    bool showHotPoint = false;
    bool hotPointUsesBoneMatrix = false;
    int hotPointBone = -1;
    QVector3D hotPointOffset;
    bool showSphere = false;
    QVector3D sphereOffset;
    float sphereScale = 1.0f;
    bool animationShown = false;

    auto Tied() const
    {
        return std::tie(viewProjection, clearColour, brightness, surfaceSelectMode, backCull, showGround,
                        showAxisGizmo, meshRevisions, pendingWork, selectedSurface, boundsMin, boundsMax, bones,
                        showHotPoint, hotPointUsesBoneMatrix, hotPointBone, hotPointOffset, showSphere,
                        sphereOffset, sphereScale, animationShown);
    }
};

// A frame drawn in `next` would show exactly what the frame drawn in `drawn` showed.
inline bool DrawsTheSamePicture(const FrameState& drawn, const FrameState& next)
{
    return !next.animationShown && drawn.Tied() == next.Tied();
}
