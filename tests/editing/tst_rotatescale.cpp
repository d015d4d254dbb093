// Rotating and scaling the whole mesh of the current tab, with undo: the document comes
// back bit for bit, so that an opened file rotated, scaled and undone saves the bytes it
// was read from; and the rotate and scale dialogs, whose boxes and buttons pass their
// angles in a fixed order.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "documents/documentbytes.h"
#include "editing/meshtransformcommands.h"
#include "editing/rotatescaledialogs.h"
#include "editing/ui_rotatescaledialogs.h"
#include "fixturewindow.h"
#include "scripteddialogs.h"
#include "testsupport.h"

#include <QSettings>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

using namespace vt::test;

namespace {

constexpr int kSkinnedTab = 0;
constexpr int kStaticTab = 1;

struct Geometry
{
    QVector<QVector3D> positions;
    QVector<QVector3D> normals;
    QVector<QVector3D> boxes;  // mesh box, then every bone box, minimum then maximum
    QVector<QVector3D> hotPoints;
};

template <class Vertex>
void TakeVertices(Geometry& geometry, const QVector<Vertex*>& vertices)
{
    for (const Vertex* vertex : vertices) {
        geometry.positions << vertex->position;
        geometry.normals << vertex->normal;
    }
}

Geometry GeometryOf(int tab)
{
    Geometry geometry;
    if (tab == kStaticTab) {
        TakeVertices(geometry, gStaticMesh->vertices);
        geometry.boxes << gStaticMesh->bbMin << gStaticMesh->bbMax;
        return geometry;
    }
    TakeVertices(geometry, gSkinnedMesh->vertices);
    geometry.boxes << gSkinnedMesh->bbMin << gSkinnedMesh->bbMax;
    for (const SkinnedMeshNode* node : gSkinnedMesh->nodes)
        geometry.boxes << node->bbMin << node->bbMax;
    for (const HotPoint* point : gSkinnedMesh->hotPoints)
        geometry.hotPoints << point->origin;
    return geometry;
}

QByteArray DocumentOf(int tab)
{
    return tab == kStaticTab ? WriteToBytes(*gStaticMesh) : WriteToBytes(*gSkinnedMesh);
}

// The largest distance between two lists of vectors.
float Distance(const QVector<QVector3D>& a, const QVector<QVector3D>& b)
{
    if (a.size() != b.size())
        return INFINITY;
    float distance = 0.0f;
    for (int i = 0; i < a.size(); ++i)
        distance = std::max(distance, (a[i] - b[i]).length());
    return distance;
}

// Bit for bit, so that -0 and 0 differ and nothing passes within a tolerance.
bool SameBits(const QVector<QVector3D>& a, const QVector<QVector3D>& b)
{
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QVector3D)) == 0;
}

// A whole-mesh change as the window makes it: a turn by pitch, yaw and roll, or a scale
// by a factor that is not 0.
struct Transform
{
    QVector3D angles;
    float factor = 0.0f;

    void ApplyIn(MainWindow& window) const
    {
        if (factor != 0.0f)
            window.Scale(factor);
        else
            window.Rotate(angles.x(), angles.y(), angles.z());
    }
};

// A turn as the commands make it, pitch, yaw and roll one after the other: the skinned
// mesh's positions turn by the rotation, the static mesh's by its inverse.
QVector3D Turned(QVector3D v, const QVector3D& angles, int tab)
{
    const QQuaternion turns[] = {QQuaternion::fromEulerAngles(angles.x(), 0, 0),
                                 QQuaternion::fromEulerAngles(0, angles.y(), 0),
                                 QQuaternion::fromEulerAngles(0, 0, angles.z())};
    for (const QQuaternion& turn : turns)
        v = tab == kStaticTab ? turn.conjugated().rotatedVector(v) : turn.rotatedVector(v);
    return v;
}

// The document as the given turns (pitch, yaw, roll each), one after the other, leave it.
QByteArray TurnedDocument(int tab, const QList<QVector3D>& turns)
{
    SkinnedMesh skinned;
    StaticMesh mesh;
    FillFixtureSkinnedMesh(skinned);
    FillFixtureStaticMesh(mesh);
    for (const QVector3D& angles : turns) {
        for (const QVector3D& single : {QVector3D(angles.x(), 0, 0), QVector3D(0, angles.y(), 0),
                                        QVector3D(0, 0, angles.z())}) {
            if (single.isNull())
                continue;
            if (tab == kStaticTab)
                mesh.Rotate(single.x(), single.y(), single.z());
            else
                skinned.Rotate(single.x(), single.y(), single.z());
        }
    }
    return tab == kStaticTab ? WriteToBytes(mesh) : WriteToBytes(skinned);
}

QUndoStack* StackOf(MainWindow& window, int tab)
{
    return tab == kStaticTab ? window.staticUndoStack : window.skinnedUndoStack;
}

} // namespace

class TestRotateScale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void rotateAndUndo_data();
    void rotateAndUndo();
    void scaleAndUndo_data();
    void scaleAndUndo();
    void undoneEditsSaveTheOpenedBytes_data();
    void undoneEditsSaveTheOpenedBytes();
    void onlyTheMeshTabs();
    void rotatedPageShowsAtOnce();
    void rotateDialog_data();
    void rotateDialog();
    void rotateDialogForm();
    void scaleDialog_data();
    void scaleDialog();

private:
    Ui::MainWindow* ui_ = nullptr;
    std::unique_ptr<TemporarySettings> settings_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
};

void TestRotateScale::initTestCase()
{
    settings_ = std::make_unique<TemporarySettings>();
    settings_->SeedFolders();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    window_ = std::make_unique<MainWindow>();
    ui_ = window_->ui;
    // Vertex items are listed, so that a vertex page can be shown.
    QSettings().setValue(QStringLiteral("HideMeshData"), false);
}

void TestRotateScale::init()
{
    for (QUndoStack* stack : {window_->skinnedUndoStack, window_->staticUndoStack})
        stack->clear();
    dialogs_->clear();
    LoadFixtureDocuments(*window_);
    ui_->tabWidget->setCurrentIndex(kSkinnedTab);
}

void TestRotateScale::cleanupTestCase()
{
    window_.reset();
    dialogs_.reset();
    settings_.reset();
}

void TestRotateScale::rotateAndUndo_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QVector3D>("angles"); // pitch, yaw, roll
    for (int tab : {kSkinnedTab, kStaticTab}) {
        const char* mesh = tab == kStaticTab ? "static" : "skinned";
        QTest::addRow("%s, pitch 90", mesh) << tab << QVector3D(90, 0, 0);
        QTest::addRow("%s, pitch 30", mesh) << tab << QVector3D(30, 0, 0);
        QTest::addRow("%s, pitch 30 then yaw 45", mesh) << tab << QVector3D(30, 45, 0);
        QTest::addRow("%s, all three", mesh) << tab << QVector3D(-10, 200, 33.3f);
    }
}

void TestRotateScale::rotateAndUndo()
{
    QFETCH(int, tab);
    QFETCH(QVector3D, angles);
    ui_->tabWidget->setCurrentIndex(tab);
    const Geometry before = GeometryOf(tab);
    QUndoStack* stack = StackOf(*window_, tab);

    window_->Rotate(angles.x(), angles.y(), angles.z());
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), QStringLiteral("Rotate Vertices"));
    const auto turned = [&] {
        const Geometry after = GeometryOf(tab);
        QVector<QVector3D> expected;
        for (const QVector3D& p : before.positions)
            expected << Turned(p, angles, tab);
        QVERIFY2(Distance(after.positions, expected) < 1e-4f, "turned positions");
        expected.clear();
        for (const QVector3D& n : before.normals)
            expected << Turned(n, angles, tab);
        QVERIFY2(Distance(after.normals, expected) < 1e-5f, "turned normals");
        QCOMPARE(after.hotPoints, before.hotPoints);
    };
    turned();
    // Exactly the three single turns, in their order.
    const QByteArray turnedDocument = TurnedDocument(tab, {angles});
    QCOMPARE(DocumentOf(tab), turnedDocument);

    // Every position, normal and box as it was, bit for bit; hot points never moved.
    stack->undo();
    const Geometry back = GeometryOf(tab);
    QVERIFY(SameBits(back.positions, before.positions));
    QVERIFY(SameBits(back.normals, before.normals));
    QVERIFY(SameBits(back.boxes, before.boxes));
    QCOMPARE(back.hotPoints, before.hotPoints);

    // The redo starts from the very document the first one did.
    stack->redo();
    turned();
    QCOMPARE(DocumentOf(tab), turnedDocument);
}

void TestRotateScale::scaleAndUndo_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<float>("factor");
    for (int tab : {kSkinnedTab, kStaticTab}) {
        const char* mesh = tab == kStaticTab ? "static" : "skinned";
        QTest::addRow("%s, by -1", mesh) << tab << -1.0f;
        QTest::addRow("%s, by 2", mesh) << tab << 2.0f;
        QTest::addRow("%s, by 3", mesh) << tab << 3.0f;
        QTest::addRow("%s, by -0.3", mesh) << tab << -0.3f;
        // 20 * 1.7 * (1 / 1.7) is not 20 in float.
        QTest::addRow("%s, by 1.7", mesh) << tab << 1.7f;
    }
}

void TestRotateScale::scaleAndUndo()
{
    QFETCH(int, tab);
    QFETCH(float, factor);
    ui_->tabWidget->setCurrentIndex(tab);
    const Geometry before = GeometryOf(tab);
    QUndoStack* stack = StackOf(*window_, tab);

    window_->Scale(factor);
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), QStringLiteral("Scale Vertices"));
    const auto scaled = [&] {
        const Geometry after = GeometryOf(tab);
        for (int v = 0; v < before.positions.size(); ++v)
            QCOMPARE(after.positions[v], before.positions[v] * factor);
        QVERIFY(SameBits(after.normals, before.normals));
        QCOMPARE(after.hotPoints, before.hotPoints);
        // Boxes keep their minimum below their maximum, also when mirrored.
        for (int b = 0; b < after.boxes.size(); b += 2) {
            const QVector3D low = before.boxes[b] * factor, high = before.boxes[b + 1] * factor;
            for (int axis = 0; axis < 3; ++axis) {
                QCOMPARE(after.boxes[b][axis], std::min(low[axis], high[axis]));
                QCOMPARE(after.boxes[b + 1][axis], std::max(low[axis], high[axis]));
            }
        }
    };
    scaled();

    stack->undo();
    const Geometry back = GeometryOf(tab);
    QVERIFY(SameBits(back.positions, before.positions));
    QVERIFY(SameBits(back.normals, before.normals));
    QVERIFY(SameBits(back.boxes, before.boxes));

    stack->redo();
    scaled();
}

void TestRotateScale::undoneEditsSaveTheOpenedBytes_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("skinned mesh") << kSkinnedTab;
    QTest::newRow("static mesh") << kStaticTab;
}

void TestRotateScale::undoneEditsSaveTheOpenedBytes()
{
    QFETCH(int, tab);
    // +90 yaw from its button, then 45 in the Pitch box; then a scale and a turn whose
    // inverse does not bring a float back, and another scale.
    const Transform edits[] = {{QVector3D(0, 90, 0)}, {QVector3D(45, 0, 0)}, {QVector3D(), 1.7f},
                               {QVector3D(-10, 200, 33.3f)}, {QVector3D(), 0.3f}};
    const FixtureFiles files = CommittedFixtureFiles();
    const QString opened = tab == kStaticTab ? files.staticMesh : files.skinnedMesh;
    if (tab == kStaticTab)
        window_->LoadStaticMesh(opened);
    else
        window_->LoadSkinnedMesh(opened);
    QCOMPARE(dialogs_->requests().size(), 0);
    ui_->tabWidget->setCurrentIndex(tab);
    QUndoStack* stack = StackOf(*window_, tab);

    for (const Transform& edit : edits)
        edit.ApplyIn(*window_);
    QCOMPARE(stack->count(), int(std::size(edits)));
    while (stack->canUndo())
        stack->undo();

    const QTemporaryDir folder;
    const QString saved = folder.filePath(QFileInfo(opened).fileName());
    QVERIFY(!(tab == kStaticTab ? window_->SaveStaticMesh(saved) : window_->SaveSkinnedMesh(saved)));
    QCOMPARE(ReadAll(saved), ReadAll(opened));

    // Redone and undone once more, it is still the file that was opened.
    while (stack->canRedo())
        stack->redo();
    while (stack->canUndo())
        stack->undo();
    QCOMPARE(DocumentOf(tab), ReadAll(opened));
}

void TestRotateScale::onlyTheMeshTabs()
{
    const QByteArray skinned = DocumentOf(kSkinnedTab);
    const QByteArray mesh = DocumentOf(kStaticTab);
    // Tab 0 turns the skinned mesh also while its animation is the active document.
    window_->SetSkinnedMeshActive(false);
    window_->Scale(2.0f);
    QCOMPARE(window_->skinnedUndoStack->count(), 1);
    QCOMPARE(window_->staticUndoStack->count(), 0);
    window_->SetSkinnedMeshActive(true);
    window_->skinnedUndoStack->undo();

    // A factor of 0 could not be taken back.
    window_->Scale(0.0f);
    window_->Scale(-0.0f);
    window_->Scale(NAN);
    QCOMPARE(window_->skinnedUndoStack->count(), 1);

    for (int tab : {2, 3, 4}) {
        ui_->tabWidget->setCurrentIndex(tab);
        window_->Rotate(90, 0, 0);
        window_->Scale(2.0f);
        ui_->actionRotate->trigger();
        ui_->actionScale->trigger();
    }
    QCOMPARE(window_->skinnedUndoStack->count(), 1);
    QCOMPARE(window_->staticUndoStack->count(), 0);
    QCOMPARE(dialogs_->requests().size(), 0);
    QCOMPARE(DocumentOf(kSkinnedTab), skinned);
    QCOMPARE(DocumentOf(kStaticTab), mesh);
}

void TestRotateScale::rotatedPageShowsAtOnce()
{
    // The page of the shown record is filled again in place; no item is selected.
    window_->SelectItemByPath(ui_->treeWidget, {0, 3, 5});
    const double x = ui_->sbVertPosX->value();
    window_->Scale(2.0f);
    QCOMPARE(ui_->sbVertPosX->value(), 2 * x);
    QCOMPARE(ui_->stackedWidget->currentIndex(), 7);

    ui_->tabWidget->setCurrentIndex(kStaticTab);
    window_->SelectItemByPath(ui_->staticTreeWidget, {0});
    const double maxY = ui_->sbStaticBBMaxY->value();
    window_->Rotate(180, 0, 0);
    QVERIFY(qAbs(ui_->sbStaticBBMinY->value() + maxY) < 1e-4);
    window_->staticUndoStack->undo();
    QCOMPARE(ui_->sbStaticBBMaxY->value(), maxY);
    QCOMPARE(MainWindow::GetCurrentItemPath(ui_->staticTreeWidget), (QVector<int>{0}));
}

void TestRotateScale::rotateDialog_data()
{
    // What the user does in the dialog, "box=value" or a button's name, and the turns
    // (pitch, yaw, roll) it must record, one entry each.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<QVector3D>>("turns");
    const int S = kSkinnedTab;
    QTest::newRow("+90 under Yaw") << S << QStringList{"btnYawP90"} << QList<QVector3D>{{0, 90, 0}};
    QTest::newRow("90 beside Yaw") << S << QStringList{"sbZ=90", "btnApply"} << QList<QVector3D>{{0, 0, 90}};
    QTest::newRow("90 beside Roll") << S << QStringList{"sbY=90", "btnApply"} << QList<QVector3D>{{0, 90, 0}};
    QTest::newRow("Pitch, Yaw and Roll boxes") << S << QStringList{"sbX=10", "sbZ=20", "sbY=30", "btnApply"}
                                               << QList<QVector3D>{{10, 30, 20}};
    QTest::newRow("nothing entered") << S << QStringList{"btnApply"} << QList<QVector3D>{};
    QTest::newRow("45 applied twice") << S << QStringList{"sbX=45", "btnApply", "btnApply"}
                                      << QList<QVector3D>{{45, 0, 0}, {45, 0, 0}};
    QTest::newRow("the six buttons")
        << S << QStringList{"btnYawM90", "btnPitchM90", "btnPitchP90", "btnRollM90", "btnRollP90", "btnYawP90"}
        << QList<QVector3D>{{0, -90, 0}, {-90, 0, 0}, {90, 0, 0}, {0, 0, -90}, {0, 0, 90}, {0, 90, 0}};
    QTest::newRow("static mesh") << kStaticTab << QStringList{"sbX=10", "sbZ=20", "sbY=30", "btnApply"}
                                 << QList<QVector3D>{{10, 30, 20}};
}

void TestRotateScale::rotateDialog()
{
    QFETCH(int, tab);
    QFETCH(QStringList, steps);
    QFETCH(QList<QVector3D>, turns);
    ui_->tabWidget->setCurrentIndex(tab);
    int result = 0;
    dialogs_->QueueDialog([&steps, &result](QDialog& dialog) {
        dialog.show();
        for (const QString& step : steps) {
            const QStringList parts = step.split(QLatin1Char('='));
            if (parts.size() == 2)
                dialog.findChild<QDoubleSpinBox*>(parts[0])->setValue(parts[1].toDouble());
            else
                dialog.findChild<QPushButton*>(step)->click();
        }
        // It stays open after each application, until Close.
        const bool open = dialog.isVisible();
        dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        result = open && !dialog.isVisible() ? QDialog::Rejected : -1;
        return result;
    });
    ui_->actionRotate->trigger();
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(dialogs_->titles(), QStringList{"Rotate"});
    QCOMPARE(dialogs_->requests()[0].dialogClass, QStringLiteral("RotateDialog"));
    QCOMPARE(dialogs_->unanswered(), 0);

    QCOMPARE(StackOf(*window_, tab)->count(), turns.size());
    QCOMPARE(DocumentOf(tab), TurnedDocument(tab, turns));
}

void TestRotateScale::rotateDialogForm()
{
    RotateDialog dialog(nullptr);
    const Ui::RotateDialog& ui = *dialog.ui;
    QCOMPARE(dialog.objectName(), QStringLiteral("RotateDialog"));
    QCOMPARE(dialog.size(), QSize(341, 88));
    QCOMPARE(dialog.minimumSize(), QSize(341, 88));
    QCOMPARE(dialog.maximumSize(), QSize(600, 600));
    // Left to right the columns are Yaw, Pitch and Roll, over the boxes sbZ, sbX and sbY.
    QCOMPARE(ui.horizontalLayout_7->itemAt(0)->layout(), ui.verticalLayout_2);
    QCOMPARE(ui.horizontalLayout_7->itemAt(1)->layout(), ui.verticalLayout);
    QCOMPARE(ui.horizontalLayout_7->itemAt(2)->layout(), ui.verticalLayout_3);
    QCOMPARE(ui.horizontalLayout_3->itemAt(1)->widget(), ui.sbZ);
    QCOMPARE(ui.horizontalLayout_2->itemAt(1)->widget(), ui.sbX);
    QCOMPARE(ui.horizontalLayout_5->itemAt(1)->widget(), ui.sbY);
    QCOMPARE((QStringList{ui.lblZ->text(), ui.lblX->text(), ui.lblY->text()}), (QStringList{"Yaw", "Pitch", "Roll"}));
    // Labels are 24 wide, or as wide as their text needs.
    for (QLabel* label : {ui.lblX, ui.lblY, ui.lblZ}) {
        QCOMPARE(label->minimumWidth(), label->maximumWidth());
        QCOMPARE(label->minimumWidth(), std::max(24, label->sizeHint().width()));
    }
    QCOMPARE((QStringList{ui.btnYawM90->text(), ui.btnYawP90->text(), ui.btnApply->text(), ui.btnCancel->text()}),
             (QStringList{"-90", "+90", "Apply", "Close"}));
    for (QDoubleSpinBox* box : {ui.sbX, ui.sbY, ui.sbZ}) {
        QCOMPARE(box->decimals(), 6);
        QCOMPARE(box->minimum(), -1000000.0);
        QCOMPARE(box->maximum(), 1000000.0);
        QCOMPARE(box->value(), 0.0);
        QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
    }

    ScaleDialog scale(nullptr);
    QCOMPARE(scale.windowTitle(), QStringLiteral("Scale"));
    QCOMPARE(scale.minimumSize(), QSize(172, 72));
    QCOMPARE(scale.maximumSize(), QSize(172, 72));
    QCOMPARE(scale.ui->sbScale->minimum(), 0.000001);
    QCOMPARE(scale.ui->sbScale->maximum(), 1000000.0);
    QCOMPARE(scale.ui->sbScale->value(), 1.0);
    QLabel* label = scale.ui->lblScale;
    QCOMPARE(label->width(), std::max(32, label->sizeHint().width()));
    QCOMPARE(label->geometry().right(), 61);
}

void TestRotateScale::scaleDialog_data()
{
    // What is typed into the factor box before each Apply; the factors recorded.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QList<float>>("factors");
    QTest::newRow("1.000001 counts as 1") << QStringList{"1.000001"} << QList<float>{};
    QTest::newRow("0.999999") << QStringList{"0.999999"} << QList<float>{0.999999f};
    QTest::newRow("1.000002") << QStringList{"1.000002"} << QList<float>{1.000002f};
    QTest::newRow("0 is refused") << QStringList{"0"} << QList<float>{};
    QTest::newRow("a negative factor is refused") << QStringList{"-1"} << QList<float>{};
    QTest::newRow("2, then 3") << QStringList{"2", "3"} << QList<float>{2.0f, 3.0f};
}

void TestRotateScale::scaleDialog()
{
    QFETCH(QStringList, typed);
    QFETCH(QList<float>, factors);
    const Geometry before = GeometryOf(kSkinnedTab);
    dialogs_->QueueDialog([&typed](QDialog& dialog) {
        auto* box = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("sbScale"));
        for (const QString& text : typed) {
            box->selectAll();
            QTest::keyClicks(box, text);
            // Leaving the box settles what it takes of the text, as a click on Apply does.
            QFocusEvent focusOut(QEvent::FocusOut, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(box, &focusOut);
            dialog.findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        }
        return QDialog::Rejected;
    });
    ui_->actionScale->trigger();
    QCOMPARE(dialogs_->titles(), QStringList{"Scale"});
    QCOMPARE(window_->skinnedUndoStack->count(), factors.size());
    float total = 1.0f;
    for (float factor : factors)
        total *= factor;
    const Geometry after = GeometryOf(kSkinnedTab);
    for (int v = 0; v < before.positions.size(); ++v)
        QVERIFY(qFuzzyCompare(after.positions[v] + QVector3D(1, 1, 1), before.positions[v] * total + QVector3D(1, 1, 1)));
}

QTEST_MAIN(TestRotateScale)
#include "tst_rotatescale.moc"
