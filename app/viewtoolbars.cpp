// The view controls on the two viewport toolbars and the animation track. The two sets
// of controls show one set of view settings: changing either copy moves the other,
// sets the field both viewports read and stores the value at once.

#include "app/dialogs.h"
#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "app/viewcontrols.h"
#include "documents/animfile.h"
#include "viewport/playback.h"
#include "viewport/vtopenglwidget.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QToolBar>

namespace {

QString ColourButtonStyle(const QColor& colour)
{
    return QStringLiteral("background-color: %1").arg(colour.name());
}

template <typename Widget, typename Set>
void SetBoth(Widget* first, Widget* second, Set set)
{
    for (Widget* widget : {first, second}) {
        if (widget)
            set(widget);
    }
}

// Every control gets its value before its signal is connected, so building a strip
// runs no slot and writes no setting.
void BuildViewControls(MainWindow* window, QToolBar* toolbar, QWidget* parent, QPushButton*& colourButton,
                       QComboBox*& surfaceCombo, QSlider*& speedSlider, QSlider*& brightnessSlider)
{
    QSettings settings;

    colourButton = new QPushButton(parent);
    colourButton->setStyleSheet(ColourButtonStyle(window->bgColor));
    QObject::connect(colourButton, SIGNAL(pressed()), window, SLOT(OnOpenBGColorPicker()));
    toolbar->addWidget(colourButton);
    toolbar->addSeparator();

    window->surfaceSelectMode = settings.value(QStringLiteral("SurfSelectType"), 0).toInt();
    surfaceCombo = new QComboBox(parent);
    surfaceCombo->addItems({QStringLiteral("None"), QStringLiteral("Lines"), QStringLiteral("Lines Hidden"),
                            QStringLiteral("Points"), QStringLiteral("Points Hidden")});
    surfaceCombo->setCurrentIndex(window->surfaceSelectMode);
    QObject::connect(surfaceCombo, SIGNAL(currentIndexChanged(int)), window, SLOT(OnSurfSelectChanged(int)));
    toolbar->addWidget(surfaceCombo);
    toolbar->addSeparator();

    window->cameraSpeed = settings.value(QStringLiteral("MouseSpeed"), 0.15f).toFloat();
    toolbar->addWidget(new QLabel(QStringLiteral("Move Speed "), parent));
    speedSlider = new QSlider(Qt::Horizontal, parent);
    speedSlider->setRange(15, 1000);
    speedSlider->setValue(viewcontrols::SpeedSliderPosition(window->cameraSpeed));
    speedSlider->setMaximumWidth(128);
    QObject::connect(speedSlider, SIGNAL(valueChanged(int)), window, SLOT(OnMouseSpeedChanged(int)));
    toolbar->addWidget(speedSlider);
    toolbar->addSeparator();

    window->brightness = settings.value(QStringLiteral("Brightness"), 1.0f).toFloat();
    toolbar->addWidget(new QLabel(QStringLiteral("Brightness "), parent));
    brightnessSlider = new QSlider(Qt::Horizontal, parent);
    brightnessSlider->setRange(0, 4);
    brightnessSlider->setValue(viewcontrols::BrightnessSliderPosition(window->brightness));
    brightnessSlider->setMaximumWidth(32);
    brightnessSlider->setTickInterval(1);
    QObject::connect(brightnessSlider, SIGNAL(valueChanged(int)), window, SLOT(OnBrightnessChanged(int)));
    toolbar->addWidget(brightnessSlider);
    toolbar->addSeparator();
}

} // namespace

void MainWindow::SetupSkinnedViewToolbar(QToolBar* toolbar, QWidget* parent)
{
    BuildViewControls(this, toolbar, parent, skinnedBGColorButton, skinnedSurfSelectCombo,
                      skinnedSpeedSlider, skinnedBrightnessSlider);
}

void MainWindow::SetupStaticViewToolbar(QToolBar* toolbar, QWidget* parent)
{
    BuildViewControls(this, toolbar, parent, staticBGColorButton, staticSurfSelectCombo,
                      staticSpeedSlider, staticBrightnessSlider);
}

void MainWindow::RepaintViewports()
{
    ui->openGLWidget->update();
    ui->staticOpenGLWidget->update();
}

// Each slot sets the other copy with its signals live: that copy runs the slot once
// more with the same value, finds both copies equal and stores the same value again.
void MainWindow::OnSurfSelectChanged(int index)
{
    surfaceSelectMode = index;
    SetBoth(skinnedSurfSelectCombo, staticSurfSelectCombo,
            [index](QComboBox* combo) { combo->setCurrentIndex(index); });
    QSettings().setValue(QStringLiteral("SurfSelectType"), index);
    RepaintViewports();
}

void MainWindow::OnMouseSpeedChanged(int value)
{
    SetBoth(skinnedSpeedSlider, staticSpeedSlider, [value](QSlider* slider) { slider->setValue(value); });
    cameraSpeed = viewcontrols::CameraSpeedForSlider(value);
    QSettings().setValue(QStringLiteral("MouseSpeed"), cameraSpeed);
}

void MainWindow::OnBrightnessChanged(int value)
{
    SetBoth(skinnedBrightnessSlider, staticBrightnessSlider, [value](QSlider* slider) { slider->setValue(value); });
    brightness = viewcontrols::BrightnessForSlider(value);
    QSettings().setValue(QStringLiteral("Brightness"), brightness);
    RepaintViewports();
}

void MainWindow::OnOpenBGColorPicker()
{
    const QColor colour = dialogs::Colour(this, bgColor, QStringLiteral("Background Color"));
    if (!colour.isValid())
        return;
    bgColor = colour;
    QSettings().setValue(QStringLiteral("BGColor"), bgColor);
    SetBoth(skinnedBGColorButton, staticBGColorButton,
            [this](QPushButton* button) { button->setStyleSheet(ColourButtonStyle(bgColor)); });
    for (VTOpenGLWidget* view : {ui->openGLWidget, ui->staticOpenGLWidget}) {
        view->SetBackgroundColor(bgColor);
        view->update();
    }
}

void MainWindow::OnAnimTrackPlayPressed()
{
    // Playing always starts at the beginning of the block: there is no resume.
    gPlayMode = 1;
    gAnimTime = 0.0f;
}

void MainWindow::OnAnimTrackStopPressed()
{
    gPlayMode = 2;
}

void MainWindow::OnAnimTrackPosePressed()
{
    gPlayMode = 0;
    gAnimTime = 0.0f;
    // With its signal live: a slider that was elsewhere sets the time to 0 once more.
    ui->sliderAnimTrack->setValue(0);
}

void MainWindow::OnAnimTrackSliderChanged(int value)
{
    // Playback moves the slider with its signals blocked, so only the user gets here.
    if (gAnimIndex < 0 || gAnimIndex >= gAnimFile->blocks.size())
        return;
    const AnimBlock* block = gAnimFile->blocks[gAnimIndex];
    if (const std::optional<float> time = viewcontrols::TimeOfFrame(value, block->frames.size(), block->speed))
        gAnimTime = *time;
}
