/*
 * Takes a snapshot of the main window's view options by value, so a later change in the window
 * shows only in what the next call returns.
 */
#include "viewport/viewsettings.h"

#include "app/mainwindow.h"

ViewSettings ViewSettings::Current()
{
    ViewSettings settings;
    if (const MainWindow* window = gMainWindow) {
        settings.bgColor = window->bgColor;
        settings.cameraSpeed = window->cameraSpeed;
        settings.brightness = window->brightness;
        settings.surfaceSelectMode = window->surfaceSelectMode;
        settings.backCull = window->backCull;
        settings.showGround = window->showGround;
        settings.showAxisGizmo = window->showAxisGizmo;
    }
    return settings;
}
