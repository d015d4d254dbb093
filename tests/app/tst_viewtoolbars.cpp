// The viewport toolbars' controls and the animation track's slider mapping.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "app/viewcontrols.h"
#include "documents/animfile.h"
#include "scripteddialogs.h"
#include "testsupport.h"
#include "viewport/playback.h"
#include "viewport/vtopenglwidget.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QToolBar>
#include <QtTest>

// Covers the viewport toolbars in three layers: the plain conversions in viewcontrols, the
// controls that the window builds on its two strips, and the animation track's effect on the
// global playback state. Tests of the conversions need no window. The others call BuildStrips, and
// any stored values must be written before that call. Speed, brightness, surface mode and
// background colour each have one control per strip, and a change to either copy must reach the
// other copy, the window's field and the settings. The playback variables are globals that outlive
// the window, so the track tests set them before use.
class TestViewToolbars : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void brightnessPositions_data();
    void brightnessPositions();
    void sliderToTime_data();
    void sliderToTime();
    void everySpeedPositionComesBackAfterARestart();
    void firstStartDefaults();
    void storedValuesOutsideTheRange();
    void speedMovesBothCopies();
    void surfaceModeMovesBothCopies();
    void brightnessMovesBothCopies();
    void buildingRunsNoSlot();
    void backgroundColour();
    void trackButtons();
    void trackSlider_data();
    void trackSlider();
    void resetCameraOfTheCurrentTab();

private:
    void BuildStrips();

    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<MainWindow> window_;
    // Not owned: both strips belong to the window, so cleanup clears these pointers before it
    // destroys the window.
    QToolBar* skinnedStrip_ = nullptr;
    QToolBar* staticStrip_ = nullptr;
};

void TestViewToolbars::init()
{
    // The window is left to BuildStrips, so a test can store settings before the constructor reads
    // them.
    settings_ = std::make_unique<vt::test::TemporarySettings>();
}

void TestViewToolbars::cleanup()
{
    skinnedStrip_ = nullptr;
    staticStrip_ = nullptr;
    // The window goes before the settings, so the temporary ones are still in place while it is
    // destroyed.
    window_.reset();
    settings_.reset();
}

// The window builds both strips; the controls are the last items of their toolbars.
void TestViewToolbars::BuildStrips()
{
    window_ = std::make_unique<MainWindow>();
    // A toolbar becomes the parent of a widget added to it, so the colour button leads to its
    // strip.
    staticStrip_ = qobject_cast<QToolBar*>(window_->staticBGColorButton->parentWidget());
    skinnedStrip_ = qobject_cast<QToolBar*>(window_->skinnedBGColorButton->parentWidget());
    QVERIFY(staticStrip_ && skinnedStrip_ && staticStrip_ != skinnedStrip_);
}

void TestViewToolbars::brightnessPositions_data()
{
    // Each step adds a quarter: position 3 gives 1 + 3 / 4 = 1.75. Quarters are exact in a float,
    // so the way back to the position loses nothing.
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("brightness");
    QTest::newRow("0") << 0 << 1.0f;
    QTest::newRow("1") << 1 << 1.25f;
    QTest::newRow("2") << 2 << 1.5f;
    QTest::newRow("3") << 3 << 1.75f;
    QTest::newRow("4") << 4 << 2.0f;
}

void TestViewToolbars::brightnessPositions()
{
    QFETCH(int, position);
    QFETCH(float, brightness);
    QCOMPARE(viewcontrols::BrightnessForSlider(position), brightness);
    QCOMPARE(viewcontrols::BrightnessSliderPosition(brightness), position);
}

void TestViewToolbars::sliderToTime_data()
{
    // The time is the frame divided by the speed, with the speed taken as at least 1: 15 / 30
    // gives 0.5, while frame 3 at speed 0.5 gives 3 / 1 = 3. Valid frames run from 0 to the count
    // minus one, so frame 9 of 10 has a time and frame 10 has none.
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("frameCount");
    QTest::addColumn<float>("speed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<float>("time");
    QTest::newRow("speed 30, frame 15") << 15 << 31 << 30.0f << true << 0.5f;
    QTest::newRow("speed below 1 plays at 1") << 3 << 10 << 0.5f << true << 3.0f;
    QTest::newRow("first frame") << 0 << 2 << 15.0f << true << 0.0f;
    QTest::newRow("last frame") << 9 << 10 << 15.0f << true << 0.6f;
    QTest::newRow("frame equal to the count") << 10 << 10 << 15.0f << false << 0.0f;
    QTest::newRow("no frames") << 0 << 0 << 15.0f << false << 0.0f;
    QTest::newRow("negative frame") << -1 << 10 << 15.0f << false << 0.0f;
}

void TestViewToolbars::sliderToTime()
{
    QFETCH(int, frame);
    QFETCH(int, frameCount);
    QFETCH(float, speed);
    QFETCH(bool, valid);
    QFETCH(float, time);
    const std::optional<float> result = viewcontrols::TimeOfFrame(frame, frameCount, speed);
    // Compared first, so the value is read only when there is one. For invalid rows the time
    // column is not used.
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, time);
}

void TestViewToolbars::everySpeedPositionComesBackAfterARestart()
{
    // The speed is stored as position / 100 in a float, which may lie just below it;
    // the slider must start where it was left, not one step lower.
    QSettings settings;
    // Tries every position of the speed slider. Position 29 shows the danger: the float nearest to
    // 0.29 is slightly smaller, about 0.28999999, so cutting the exact product with 100 would give
    // 28.
    for (int position = 15; position <= 1000; ++position) {
        settings.setValue(QStringLiteral("MouseSpeed"), viewcontrols::CameraSpeedForSlider(position));
        settings.sync();
        // Read through a new QSettings object after the sync, as a restarted program would read
        // it.
        const float stored = QSettings().value(QStringLiteral("MouseSpeed")).toFloat();
        QCOMPARE(viewcontrols::SpeedSliderPosition(stored), position);
    }
    // Brightness needs no trip through the settings here, as its five values are exact floats.
    for (int position = 0; position <= 4; ++position)
        QCOMPARE(viewcontrols::BrightnessSliderPosition(viewcontrols::BrightnessForSlider(position)), position);
}

void TestViewToolbars::firstStartDefaults()
{
    BuildStrips();
    QCOMPARE(window_->surfaceSelectMode, 0);
    // The default speed is 15 / 100, the lowest position of the slider, so value and minimum below
    // are both 15.
    QCOMPARE(window_->cameraSpeed, 0.15f);
    QCOMPARE(window_->brightness, 1.0f);
    for (QSlider* slider : {window_->skinnedSpeedSlider, window_->staticSpeedSlider}) {
        QCOMPARE(slider->value(), 15);
        QCOMPARE(slider->minimum(), 15);
        QCOMPARE(slider->maximum(), 1000);
        QCOMPARE(slider->maximumWidth(), 128);
        QCOMPARE(slider->orientation(), Qt::Horizontal);
    }
    // Positions 0 to 4 stand for brightness 1.0 to 2.0, so the default of 1.0 sits at the left
    // end.
    for (QSlider* slider : {window_->skinnedBrightnessSlider, window_->staticBrightnessSlider}) {
        QCOMPARE(slider->value(), 0);
        QCOMPARE(slider->maximum(), 4);
        QCOMPARE(slider->maximumWidth(), 32);
        QCOMPARE(slider->tickInterval(), 1);
    }
    for (QComboBox* combo : {window_->skinnedSurfSelectCombo, window_->staticSurfSelectCombo}) {
        QCOMPARE(combo->currentIndex(), 0);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // The order is part of the stored format: the combo's index is the mode that the window
        // keeps and writes to the settings, so moving an entry changes the meaning of stored
        // values.
        QCOMPARE(items, (QStringList{"None", "Lines", "Lines Hidden", "Points", "Points Hidden"}));
    }
    for (QPushButton* button : {window_->skinnedBGColorButton, window_->staticBGColorButton}) {
        // The default colour 0, 170, 255 in hex.
        QCOMPARE(button->styleSheet(), QStringLiteral("background-color: #00aaff"));
        QVERIFY(button->text().isEmpty());
    }
    // Colour button, separator, combo, separator, label, slider, separator, label,
    // slider, separator: the last ten items of each strip.
    for (QToolBar* strip : {staticStrip_, skinnedStrip_}) {
        // Counted from the end, because the two strips begin with different actions and only their
        // tails are alike.
        const QList<QAction*> controls = strip->actions().mid(strip->actions().size() - 10);
        QCOMPARE(strip->widgetForAction(controls.at(0)), strip == staticStrip_ ? window_->staticBGColorButton
                                                                               : window_->skinnedBGColorButton);
        // Offsets within the ten: button 0, combo 2, first label and slider 4 and 5, second label
        // and slider 7 and 8, with separators at the rest.
        for (int separator : {1, 3, 6, 9})
            QVERIFY(controls.at(separator)->isSeparator());
        QCOMPARE(qobject_cast<QLabel*>(strip->widgetForAction(controls.at(4)))->text(), QStringLiteral("Move Speed "));
        QCOMPARE(qobject_cast<QLabel*>(strip->widgetForAction(controls.at(7)))->text(), QStringLiteral("Brightness "));
    }
}

void TestViewToolbars::storedValuesOutsideTheRange()
{
    QSettings settings;
    // A speed of 20 would be position 2000, beyond the slider's maximum of 1000, so the slider
    // stops there.
    settings.setValue(QStringLiteral("MouseSpeed"), 20.0f);
    // Lies between two steps: (1.6 - 1) * 4 = 2.4, which is cut to position 2.
    settings.setValue(QStringLiteral("Brightness"), 1.6f);
    settings.setValue(QStringLiteral("SurfSelectType"), 3);
    settings.sync();
    BuildStrips();
    // The sliders clamp or cut; the fields keep what was stored until the user moves them.
    QCOMPARE(window_->skinnedSpeedSlider->value(), 1000);
    // Setting the slider to 1000 while building must not write 10 back into the field.
    QCOMPARE(window_->cameraSpeed, 20.0f);
    QCOMPARE(window_->staticBrightnessSlider->value(), 2);
    QCOMPARE(window_->brightness, 1.6f);
    QCOMPARE(window_->staticSurfSelectCombo->currentIndex(), 3);
    QCOMPARE(window_->surfaceSelectMode, 3);
}

void TestViewToolbars::speedMovesBothCopies()
{
    BuildStrips();
    // The static copy is moved, and the skinned one must follow. Position 250 is speed 2.5, which
    // must be in the settings straight after the move.
    window_->staticSpeedSlider->setValue(250);
    QCOMPARE(window_->skinnedSpeedSlider->value(), 250);
    QCOMPARE(window_->cameraSpeed, 2.5f);
    QCOMPARE(QSettings().value(QStringLiteral("MouseSpeed")).toFloat(), 2.5f);
}

void TestViewToolbars::surfaceModeMovesBothCopies()
{
    BuildStrips();
    // Goes from the skinned strip to the static one, the opposite way to the speed test.
    window_->skinnedSurfSelectCombo->setCurrentIndex(4);
    QCOMPARE(window_->staticSurfSelectCombo->currentIndex(), 4);
    QCOMPARE(window_->surfaceSelectMode, 4);
    QCOMPARE(QSettings().value(QStringLiteral("SurfSelectType")).toInt(), 4);
}

void TestViewToolbars::brightnessMovesBothCopies()
{
    BuildStrips();
    // Position 3 is brightness 1.75; the other slider, the field and the settings must all have it
    // after this one move.
    window_->skinnedBrightnessSlider->setValue(3);
    QCOMPARE(window_->staticBrightnessSlider->value(), 3);
    QCOMPARE(window_->brightness, 1.75f);
    QCOMPARE(QSettings().value(QStringLiteral("Brightness")).toFloat(), 1.75f);
}

void TestViewToolbars::buildingRunsNoSlot()
{
    QSettings settings;
    // A mode other than the default, so the combos must be moved away from index 0 while the
    // strips are built.
    settings.setValue(QStringLiteral("SurfSelectType"), 2);
    settings.sync();
    BuildStrips();
    // A slot run during building would have written its key. That both keys are absent shows that
    // giving the controls their start values stored nothing.
    QVERIFY(!QSettings().contains(QStringLiteral("MouseSpeed")));
    QVERIFY(!QSettings().contains(QStringLiteral("Brightness")));
}

void TestViewToolbars::backgroundColour()
{
    BuildStrips();
    vt::test::ScriptedDialogs picker;
    // Cancelled: nothing changes and nothing is written.
    QTest::mousePress(window_->staticBGColorButton, Qt::LeftButton);
    QTest::mouseRelease(window_->staticBGColorButton, Qt::LeftButton);
    QCOMPARE(picker.titles(), QStringList{QStringLiteral("Background Color")});
    // The picker must open on the current colour, not on a fixed one.
    QCOMPARE(picker.requests().first().text, QStringLiteral("#00aaff"));
    QCOMPARE(window_->bgColor, QColor(0, 170, 255));
    QVERIFY(!QSettings().contains(QStringLiteral("BGColor")));

    // The answer has to be queued before the press, because the dialog opens while the press is
    // handled.
    picker.QueueColour(QColor(1, 2, 3));
    QTest::mousePress(window_->staticBGColorButton, Qt::LeftButton);
    QTest::mouseRelease(window_->staticBGColorButton, Qt::LeftButton);
    // Shows that the dialog really opened and used up the queued colour.
    QCOMPARE(picker.leftOver(), 0);
    QCOMPARE(window_->bgColor, QColor(1, 2, 3));
    QCOMPARE(QSettings().value(QStringLiteral("BGColor")).value<QColor>(), QColor(1, 2, 3));
    // Only the static button was pressed, but both copies must show the new colour.
    for (QPushButton* button : {window_->skinnedBGColorButton, window_->staticBGColorButton})
        QCOMPARE(button->styleSheet(), QStringLiteral("background-color: #010203"));
}

void TestViewToolbars::trackButtons()
{
    BuildStrips();
    Ui::MainWindow* ui = window_->ui;
    // The range comes first because a slider clamps its value to the range. The 12 is there so
    // that the jump to 0 by the pose button can be seen.
    ui->sliderAnimTrack->setRange(0, 30);
    ui->sliderAnimTrack->setValue(12);
    // Starts from mode 1, the one that play sets, with a time other than 0. Stop must then change
    // the mode to 2 and leave the time as it is.
    gPlayMode = 1;
    gAnimTime = 1.25f;
    // The buttons act when the mouse button goes down.
    QTest::mousePress(ui->btnAnimTrackStop, Qt::LeftButton);
    QCOMPARE(gPlayMode, 2);
    QCOMPARE(gAnimTime, 1.25f);
    QTest::mouseRelease(ui->btnAnimTrackStop, Qt::LeftButton);
    // No resume: playing starts again at the beginning.
    QTest::mousePress(ui->btnAnimTrackPlay, Qt::LeftButton);
    QCOMPARE(gPlayMode, 1);
    QCOMPARE(gAnimTime, 0.0f);
    QTest::mouseRelease(ui->btnAnimTrackPlay, Qt::LeftButton);
    // Play has just set the time to 0, so it needs another value before the pose button can be
    // seen to reset it.
    gAnimTime = 0.75f;
    QTest::mousePress(ui->btnAnimTrackPose, Qt::LeftButton);
    QCOMPARE(gPlayMode, 0);
    QCOMPARE(gAnimTime, 0.0f);
    QCOMPARE(ui->sliderAnimTrack->value(), 0);
    QTest::mouseRelease(ui->btnAnimTrackPose, Qt::LeftButton);
    // The loop button is read by the pose, not by a slot.
    gPlayMode = 2;
    ui->btnAnimTrackLoop->click();
    QVERIFY(ui->btnAnimTrackLoop->isChecked());
    QCOMPARE(gPlayMode, 2);
}

void TestViewToolbars::trackSlider_data()
{
    // A time of -1 in the table means that the slider must leave the playback time untouched; it
    // is the value the test sets before moving the slider.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("time");
    QTest::newRow("frame 15 at speed 30") << 0 << 15 << 0.5f;
    QTest::newRow("frame 3 at speed 0.5") << 1 << 3 << 3.0f;
    QTest::newRow("frame equal to the frame count") << 0 << 31 << -1.0f;
    QTest::newRow("no such block") << 2 << 4 << -1.0f;
    QTest::newRow("negative block") << -1 << 4 << -1.0f;
}

void TestViewToolbars::trackSlider()
{
    QFETCH(int, index);
    QFETCH(int, position);
    QFETCH(float, time);
    BuildStrips();
    // Block 0 has 31 frames at speed 30, so position 15 gives 0.5 and position 31 is one past its
    // last frame. Block 1 has speed 0.5, which counts as 1, so position 3 gives 3. There is no
    // block 2.
    auto* fast = new AnimBlock();
    fast->speed = 30.0f;
    fast->frames = QVector<float>(31, 0.0f);
    auto* slow = new AnimBlock();
    slow->speed = 0.5f;
    slow->frames = QVector<float>(10, 0.0f);
    gAnimFile->blocks = {fast, slow};
    // Index, time and mode are set before the slider moves, because its slot works from them as
    // soon as the value changes.
    gAnimIndex = index;
    gAnimTime = -1.0f;
    gPlayMode = 2;
    // Wide enough for position 31; with a range that ended at the last frame, the slider would
    // clamp it and the case would not be tested.
    window_->ui->sliderAnimTrack->setRange(0, 40);
    window_->ui->sliderAnimTrack->setValue(position);
    QCOMPARE(gAnimTime, time);
    // Moving the slider changes the time only and does not start playback.
    QCOMPARE(gPlayMode, 2);
    // The index is global, so it is put back for the tests that follow.
    gAnimIndex = 0;
}

void TestViewToolbars::resetCameraOfTheCurrentTab()
{
    BuildStrips();
    Ui::MainWindow* ui = window_->ui;
    // Read before the views are moved. It serves as the expected position for both views, so they
    // must share the same start.
    const QVector3D start = ui->openGLWidget->position;
    for (VTOpenGLWidget* view : {ui->openGLWidget, ui->staticOpenGLWidget}) {
        // Position and target get the same value, so the view has no distance left to travel.
        view->position = view->targetPosition = QVector3D(1, 2, 3);
        view->yaw = view->targetYaw = 10.0f;
    }
    // On this tab a reset must move neither of the two views.
    ui->tabWidget->setCurrentIndex(2);
    ui->actionResetCam->trigger();
    QCOMPARE(ui->openGLWidget->position, QVector3D(1, 2, 3));
    QCOMPARE(ui->staticOpenGLWidget->position, QVector3D(1, 2, 3));
    // Now only the static view goes back to its start, with a yaw of 180; the skinned view must
    // stay where it was put.
    ui->tabWidget->setCurrentIndex(1);
    ui->actionResetCam->trigger();
    QCOMPARE(ui->staticOpenGLWidget->position, start);
    QCOMPARE(ui->staticOpenGLWidget->yaw, 180.0f);
    QCOMPARE(ui->openGLWidget->position, QVector3D(1, 2, 3));
    // The first tab resets the skinned view, which until now has kept the position 1, 2, 3.
    ui->tabWidget->setCurrentIndex(0);
    ui->actionResetCam->trigger();
    QCOMPARE(ui->openGLWidget->position, start);
}

QTEST_MAIN(TestViewToolbars)
#include "tst_viewtoolbars.moc"
