#pragma once
// The main window's view options as the viewports read them. Without a main window
// (a viewport on its own, in tests and benchmarks) the window's start values apply.

#include <QColor>

struct ViewSettings
{
    QColor bgColor = QColor(0, 170, 255);
    float cameraSpeed = 0.15f;
    float brightness = 1.0f;
    int surfaceSelectMode = 0;
    bool backCull = false;
    bool showGround = false;
    bool showAxisGizmo = false;

    static ViewSettings Current();
};
