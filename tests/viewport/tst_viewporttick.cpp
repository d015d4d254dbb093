// The viewports' tick inside the real main window, on an injected clock: playback time
// and the frame label on tab 0, the status-bar readout of the viewport on the current
// tab, and nothing advancing on the tab that is not shown.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "testsupport.h"
#include "viewport/playback.h"
#include "viewport/vtopenglwidget.h"

#include <QtTest>

class TestViewportTick : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void invalidAnimationIsWrittenOnce();
    void playingAdvancesTimeAndLabel();
    void singleFrameBlockDoesNotAdvance();
    void otherTabStopsPlaybackAndTakesTheReadout();

private:
    // Gives the skinned mesh one bone and the animation one block that fits it.
    AnimBlock* FittingBlock(int frames, float speed);
    QString Label() const { return window_->ui->lblAnimTrackFrames->text(); }
    QString Status() const { return window_->ui->statusBar->currentMessage(); }

    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<MainWindow> window_;
    VTOpenGLWidget* skinned_ = nullptr;
    VTOpenGLWidget* still_ = nullptr;
};

void TestViewportTick::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    window_ = std::make_unique<MainWindow>();
    skinned_ = window_->ui->openGLWidget;
    still_ = window_->ui->staticOpenGLWidget;
    skinned_->isSkinned = true;
    window_->ui->tabWidget->setCurrentIndex(0);
    gPlayMode = 1;
    gAnimIndex = 0;
    gAnimTime = 0.0f;
}

void TestViewportTick::cleanup()
{
    window_.reset();
    settings_.reset();
}

AnimBlock* TestViewportTick::FittingBlock(int frames, float speed)
{
    gSkinnedMesh->nodes.append(new SkinnedMeshNode);
    auto* block = new AnimBlock;
    block->nodes.append(new AnimNode);
    block->frames = QVector<float>(frames, 0.0f);
    block->speed = speed;
    gAnimFile->blocks.append(block);
    return block;
}

void TestViewportTick::invalidAnimationIsWrittenOnce()
{
    skinned_->Tick(0.01f);
    QCOMPARE(Label(), QStringLiteral("Invalid Animation"));
    QCOMPARE(skinned_->lastShownFrame, -2);
    window_->ui->lblAnimTrackFrames->setText("x");
    skinned_->Tick(0.02f);
    QCOMPARE(Label(), QStringLiteral("x"));
    // A block index past the blocks is just as invalid.
    FittingBlock(5, 15);
    gAnimIndex = 1;
    skinned_->Tick(0.03f);
    QCOMPARE(Label(), QStringLiteral("x"));
    gAnimIndex = 0;
    skinned_->Tick(0.04f);
    QCOMPARE(Label(), QStringLiteral("Frame:    0 / 4"));
}

void TestViewportTick::playingAdvancesTimeAndLabel()
{
    FittingBlock(31, 15);
    skinned_->lastTime = 0.0f;
    skinned_->Tick(0.5f);
    skinned_->Tick(1.0f);
    QCOMPARE(gAnimTime, 1.0f);
    QCOMPARE(Label(), QStringLiteral("Frame:   15 / 30"));
    gPlayMode = 2;
    skinned_->Tick(1.5f);
    QCOMPARE(gAnimTime, 1.0f);
    gPlayMode = 0;
    skinned_->Tick(2.0f);
    QCOMPARE(Label(), QStringLiteral("Initial Pose"));
    QCOMPARE(gAnimTime, 1.0f);
    // Past the last frame the label stops at it.
    gPlayMode = 2;
    gAnimTime = 3.0f;
    skinned_->Tick(2.5f);
    QCOMPARE(Label(), QStringLiteral("Frame:   30 / 30"));
}

void TestViewportTick::singleFrameBlockDoesNotAdvance()
{
    FittingBlock(1, 15);
    skinned_->Tick(0.25f);
    skinned_->Tick(0.5f);
    QCOMPARE(gAnimTime, 0.0f);
    QCOMPARE(Label(), QStringLiteral("Frame:    0 / 0"));
}

void TestViewportTick::otherTabStopsPlaybackAndTakesTheReadout()
{
    FittingBlock(31, 15);
    skinned_->Tick(0.05f);
    QCOMPARE(Status(), QString());
    skinned_->Tick(0.2f);
    QCOMPARE(Status(), QStringLiteral("X: 0.000000 Y: 600.000000 Z: -300.000000"));
    still_->position = QVector3D(1, 2, 3);
    still_->Tick(0.3f);  // the static viewport is not on the current tab
    QCOMPARE(Status(), QStringLiteral("X: 0.000000 Y: 600.000000 Z: -300.000000"));

    window_->ui->tabWidget->setCurrentIndex(1);
    const float time = gAnimTime;
    skinned_->Tick(0.4f);
    QCOMPARE(gAnimTime, time);
    // Its readout waited: it is written at its first tick on the shown tab.
    still_->Tick(0.31f);
    QCOMPARE(Status(), QStringLiteral("X: 1.000000 Y: 3.000000 Z: 2.000000"));
}

QTEST_MAIN(TestViewportTick)
#include "tst_viewporttick.moc"
