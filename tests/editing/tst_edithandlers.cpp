// The edit handlers driven through the page widgets of a window holding the fixture
// documents: a value typed (or picked, or clicked) over a selection changes every
// selected record of the page's kind as one undo entry named after the field, and undo
// and redo take it back and bring it again; tabbing through every box of every page
// changes nothing, even where a box cannot show the stored value; a box whose page no
// longer shows its record pushes nothing; and the Euler angles, the argument boxes,
// "Set To Bone" and the bones' symbol flags on the clipboard.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "app/pages/flagbuttons.h"
#include "app/pages/pagefill.h"
#include "fixturewindow.h"
#include "viewport/playback.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>

using namespace vt::test;

namespace {

using Path = QVector<int>;
using Check = std::function<bool()>;
using Setup = std::function<void(FixtureWindowSession&)>;

constexpr int kSkinned = MainWindow::SkinnedMeshDocument;
constexpr int kAnimation = MainWindow::AnimationDocument;
constexpr int kStatic = MainWindow::StaticMeshDocument;

bool Near(const QVector4D& a, const QVector4D& b)
{
    return (a - b).length() < 1e-6f;
}

// One edit as the user makes it: the records selected (the first one current, its page
// shown), the widget, what is typed into it (or the combo item picked; a button is
// clicked), the undo entry it records and the documents as it leaves them.
struct EditRow
{
    const char* name;
    int kind;
    QVector<Path> selected;
    const char* widget;
    const char* input;
    const char* entry;
    Check changed;
};

const EditRow kEdits[] = {
    // ---- the skinned mesh's own fields: one command, whatever else is selected ----
    {"mesh box min y", kSkinned, {{0}, {0, 0, 1}}, "sbSMBBMinY", "-17.5", "Bounding Box Min",
     [] { return gSkinnedMesh->bbMin == QVector3D(-25, -17.5f, -25); }},
    {"head track factor", kSkinned, {{0}}, "sbSMHTFactor", "-7", "Head Track Factor",
     [] { return gSkinnedMesh->headTrackFactor == -7; }},
    {"head track end", kSkinned, {{0}}, "sbSMHTEndNode", "3", "Head Track End Bone",
     [] { return gSkinnedMesh->headTrackEnd == 3; }},
    // ---- skinned mesh records over the selection ----
    {"vertex position y over two vertices", kSkinned, {{0, 3, 3}, {0, 3, 7}}, "sbVertPosY", "9",
     "Vertex Position Y",
     [] { return Vertex(3).position == QVector3D(20, 9, -20) && Vertex(7).position == QVector3D(20, 9, 20); }},
    // Bone 3 is no vertex: vertex 3 keeps its uv.
    {"vertex uv x, a bone selected too", kSkinned, {{0, 3, 1}, {0, 0, 3}, {0, 3, 2}}, "sbVertUVX", "0.25",
     "Vertex UV X",
     [] {
         return Vertex(1).uv == QVector2D(0.25f, 0) && Vertex(2).uv == QVector2D(0.25f, 1) && Vertex(0).uv.x() == 0
             && Vertex(3).uv == QVector2D(1, 1);
     }},
    {"vertex normal z", kSkinned, {{0, 3, 0}}, "sbVertNormalZ", "1", "Vertex Normal Z",
     [] { return Vertex(0).normal.z() == 1.0f && Vertex(0).normal.x() < 0; }},
    {"vertex bone index", kSkinned, {{0, 3, 4}, {0, 3, 6}}, "sbVertNodeIndex", "3", "Vertex Bone Index",
     [] { return Vertex(4).nodeIndex == 3 && Vertex(6).nodeIndex == 3 && Vertex(5).nodeIndex == 1; }},
    {"hot point flags -1 over both", kSkinned, {{0, 1, 0}, {0, 1, 1}}, "sbHPFlags", "-1", "Hot Point Flags",
     [] { return HotPointAt(0).flags == 0xFFFFFFFFu && HotPointAt(1).flags == 0xFFFFFFFFu; }},
    {"hot point origin z", kSkinned, {{0, 1, 1}}, "sbHPOriginZ", "2.5", "Hot Point Origin Z",
     [] { return HotPointAt(1).origin == QVector3D(0, 10, 2.5f); }},
    {"hot point bone", kSkinned, {{0, 1, 0}}, "sbHPNodeID", "3", "Hot Point BoneID",
     [] { return HotPointAt(0).nodeId == 3; }},
    {"effect 2 keeps each effect 1", kSkinned, {{0, 1, 0}, {0, 1, 1}}, "sbHPParticleEffect2ID", "99",
     "Hot Point Particle Effect 2",
     [] {
         return HotPointAt(0).effect1 == 12 && HotPointAt(0).effect2 == 99 && HotPointAt(1).effect1 == 0xFFFF
             && HotPointAt(1).effect2 == 99;
     }},
    {"effect 1 typed 65535 deals damage", kSkinned, {{0, 1, 0}}, "sbHPParticleEffect1ID", "65535",
     "Hot Point Particle Effect 1", [] { return HotPointAt(0).effect1 == 0xFFFF && HotPointAt(0).effect2 == 7; }},
    {"deal damage checked", kSkinned, {{0, 1, 0}, {0, 1, 1}}, "cbHPDamage", "", "Hot Point Particle Effect 1",
     [] {
         return HotPointAt(0).effect1 == 0xFFFF && HotPointAt(0).effect2 == 7 && HotPointAt(1).effect1 == 0xFFFF
             && HotPointAt(1).effect2 == 16384;
     }},
    {"deal damage unchecked gives 0", kSkinned, {{0, 1, 1}, {0, 1, 0}}, "cbHPDamage", "",
     "Hot Point Particle Effect 1",
     [] {
         return HotPointAt(0).effect1 == 0 && HotPointAt(0).effect2 == 7 && HotPointAt(1).effect1 == 0
             && HotPointAt(1).effect2 == 16384;
     }},
    // Every selected bone gets the whole word shown: bone 1 loses its bit 1.
    {"flag 5 gives both bones the word", kSkinned, {{0, 0, 2}, {0, 0, 1}}, "btnNodeFlags5", "", "Bone Flags",
     [] { return Bone(2).flags == 0x20u && Bone(1).flags == 0x20u; }},
    // Arm, Right, Hand shown; side Left composes 0xC2 for both bones.
    {"symbol side gives both bones the byte", kSkinned, {{0, 0, 2}, {0, 0, 1}}, "cbNodeSymbolSide", "0",
     "Bone Symbol Flags",
     [] { return quint8(Bone(2).symbolFlags) == 0xC2 && quint8(Bone(1).symbolFlags) == 0xC2; }},
    {"impact type", kSkinned, {{0, 0, 1}, {0, 0, 3}}, "cbNodeImpactType", "7", "Bone Impact Type",
     [] { return Bone(1).impactType == 7 && Bone(3).impactType == 7 && Bone(0).impactType == 4; }},
    {"bone box max y keeps each x and z", kSkinned, {{0, 0, 3}, {0, 0, 0}}, "sbNodeBBMaxY", "1.5",
     "Bone Bounding Box Max Y",
     [] { return Bone(3).bbMax == QVector3D(6, 1.5f, 6) && Bone(0).bbMax == QVector3D(20, 1.5f, 20); }},
    {"parent bone", kSkinned, {{0, 0, 3}}, "sbNodeParentNode", "2", "Parent Bone Index",
     [] { return Bone(3).parentNode == 2; }},
    {"damage scale", kSkinned, {{0, 0, 1}}, "sbNodeDamageScale", "2.75", "Bone Damage Scale",
     [] { return Bone(1).damageScale == 2.75f; }},
    {"child bone index", kSkinned, {{0, 0, 0, 0, 1}}, "sbCNIIndex", "2", "Child Bone Index",
     [] { return Bone(0).childNodes[1]->value == 2 && Bone(0).childNodes[0]->value == 1; }},
    // Letter case alone makes another material.
    {"surface material", kSkinned, {{0, 2, 0}}, "txtSurfMaterial", "Materials/Fixture/Body", "Surface Material",
     [] { return gSkinnedMesh->surfaces[0]->material == QStringLiteral("Materials/Fixture/Body"); }},
    {"triangle index", kSkinned, {{0, 2, 1, 0, 2}}, "sbTIIndex", "7", "Triangle Index",
     [] { return gSkinnedMesh->surfaces[1]->indices[2]->value == 7; }},
    // ---- animation records over the selection ----
    // A frame is no block: block 1, whose frame is selected, keeps its speed.
    {"speed of two blocks, a frame of the third selected too", kAnimation, {{0, 0}, {0, 1, 1, 0}, {0, 2}},
     "sbAnimSpeed", "12.5", "Animation Speed",
     [] { return Block(0).speed == 12.5f && Block(1).speed == 30.0f && Block(2).speed == 12.5f; }},
    {"anim id", kAnimation, {{0, 1}, {0, 0}}, "sbAnimID", "-5", "Animation AnimID",
     [] { return Block(0).animID == -5 && Block(1).animID == -5 && Block(2).animID == -1; }},
    {"loop frame", kAnimation, {{0, 0}}, "sbAnimLoopFrame", "2", "Animation Loop Frame",
     [] { return Block(0).loopFrame == 2; }},
    {"initial translation z only", kAnimation, {{0, 0, 0, 2}, {0, 0, 0, 3}}, "sbAnimNodePosZ", "4",
     "Bone Initial Translation Z",
     [] {
         return Block(0).nodes[2]->initialTranslation == QVector3D(0, 20, 4)
             && Block(0).nodes[3]->initialTranslation == QVector3D(0, 30, 4);
     }},
    {"rotation index", kAnimation, {{0, 1, 0, 0}}, "sbAnimNodeRotIndex", "65535", "Bone Rotation Index",
     [] { return Block(1).nodes[0]->rotationIndex == 0xFFFF; }},
    {"frame yaw", kAnimation, {{0, 0, 1, 1}}, "sbAnimFrameYaw", "0.5", "Frame Yaw Offset",
     [] { return Block(0).frames[1] == 0.5f; }},
    {"translation y", kAnimation, {{0, 0, 2, 1, 2}, {0, 1, 2, 0, 0}}, "sbAnimTransY", "-3", "Animation Translation Y",
     [] {
         return Block(0).translations[1][2] == QVector3D(0.5f, -3, 4) && Block(1).translations[0][0] == QVector3D(2.5f, -3, 0);
     }},
    // Each key keeps its own y, z and w.
    {"rotation x keeps each key's rest", kAnimation, {{0, 0, 3, 0, 0}, {0, 1, 3, 0, 1}}, "sbAnimRotX", "0.25",
     "Animation Rotation X",
     [] {
         const QVector4D first = Block(0).rotations[0][0];
         const QVector4D second = Block(1).rotations[0][1];
         return first.x() == 0.25f && first.w() == std::cos(0.05f) && second == QVector4D(0.25f, 0, 0.7071068f, 0.7071068f);
     }},
    {"action frame", kAnimation, {{0, 0, 4, 1}}, "sbAnimActionFrame", "0", "Key Frame Action Frame",
     [] { return Action(0, 1).frame == 0; }},
    {"action bone", kAnimation, {{0, 0, 4, 0}, {0, 1, 4, 0}}, "sbAnimActionNode", "2", "Key Frame Action Node",
     [] { return Action(0, 0).node == 2 && Action(1, 0).node == 2; }},
    {"action offset x", kAnimation, {{0, 0, 4, 0}, {0, 0, 4, 1}}, "sbAnimActionOffsetX", "-1",
     "Key Frame Action Offset X",
     [] { return Action(0, 0).offset == QVector3D(-1, 2, 3) && Action(0, 1).offset == QVector3D(-1, 0, 0); }},
    {"event type of two actions", kAnimation, {{0, 0, 4, 1}, {0, 1, 4, 0}}, "cbAnimActionEventType", "3",
     "Key Frame Action Event Type", [] { return Action(0, 1).eventType == 3 && Action(1, 0).eventType == 3; }},
    // The third box alone: the other seven arguments keep each action's own.
    {"argument 3 of two actions", kAnimation, {{0, 0, 4, 0}, {0, 1, 4, 0}}, "sbAnimActionArg3", "64",
     "Key Frame Action Args",
     [] {
         return Action(0, 0).args == QVector<float>{292.3522f, 16384, 64, 0, 1, 0, 0, 0}
             && Action(1, 0).args == QVector<float>{255, 255, 64, 0, 0.1f, 0.2f, 0.3f, 0};
     }},
    // ---- the static mesh's current record alone ----
    {"static vertex position y", kStatic, {{0, 1, 1}}, "sbStaticVertPosY", "5", "Vertex Position",
     [] { return StaticVertexAt(1).position == QVector3D(20, 5, -20); }},
    {"static vertex uv", kStatic, {{0, 1, 2}}, "sbStaticVertUVY", "0.5", "Vertex UV",
     [] { return StaticVertexAt(2).uv == QVector2D(0, 0.5f); }},
    {"static vertex normal", kStatic, {{0, 1, 2}}, "sbStaticVertNormalX", "1", "Vertex Normal",
     [] { return StaticVertexAt(2).normal.x() == 1.0f && StaticVertexAt(2).normal.y() > 0; }},
    {"static material", kStatic, {{0, 0, 1}}, "txtStaticSurfMaterial", "materials/fixture/LID", "Surface Material",
     [] { return gStaticMesh->surfaces[1]->material == QStringLiteral("materials/fixture/LID"); }},
    {"static triangle index", kStatic, {{0, 0, 2, 0, 5}}, "sbStaticTIIndex", "1", "Triangle Index",
     [] { return gStaticMesh->surfaces[2]->indices[5]->value == 1; }},
    // ---- edits that record nothing ----
    // Only the shown record decides: vertex 3's x is already 20, vertex 0's is not.
    {"shown record already holds it", kSkinned, {{0, 3, 3}, {0, 3, 0}}, "sbVertPosX", "20", nullptr, nullptr},
    {"loop frame retyped", kAnimation, {{0, 0}, {0, 1}}, "sbAnimLoopFrame", "1", nullptr, nullptr},
    {"static material retyped", kStatic, {{0, 0, 0}}, "txtStaticSurfMaterial", "materials/fixture/crate", nullptr,
     nullptr},
};

// Typed over what the box shows and committed with Return, picked, or clicked.
void Enter(QWidget* widget, const QString& input)
{
    if (auto* box = qobject_cast<QAbstractSpinBox*>(widget)) {
        box->selectAll();
        QTest::keyClicks(box, input);
        QTest::keyClick(box, Qt::Key_Return);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->selectAll();
        QTest::keyClicks(edit, input);
        QTest::keyClick(edit, Qt::Key_Return);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setCurrentIndex(input.toInt());
    } else {
        // Near the left edge: a check box takes clicks on its box and text only.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
    }
}

// The signal a spin box or line edit commits with, as a focus loss sends it.
void Finish(QWidget* widget)
{
    QVERIFY(QMetaObject::invokeMethod(widget, "editingFinished"));
}

// Values the boxes cannot show exactly: more decimals than their six, beyond their
// range, NaN, flags with only the sign bit, the lowest id, a rotation key that is not of
// unit length (its angles rebuild another quaternion), an index past a box's maximum.
void StoreValuesNoBoxShows()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float decimals = 1.23456789f;
    const float beyond = 2.5e6f;
    SkinnedMesh& mesh = *gSkinnedMesh;
    mesh.bbMin = QVector3D(decimals, nan, -beyond);
    mesh.bbMax = QVector3D(beyond, decimals, nan);
    mesh.nodes[0]->childNodes[1]->value = 0xFFFF;
    HotPoint& point = *mesh.hotPoints[0];
    point.origin = QVector3D(nan, decimals, beyond);
    point.flags = 0x80000000u;
    SkinnedMeshNode& bone = *mesh.nodes[1];
    bone.bbMin = QVector3D(-beyond, decimals, nan);
    bone.bbMax = QVector3D(nan, 1e-7f, beyond);
    bone.damageScale = nan;
    mesh.surfaces[0]->indices[4]->value = 0xFFFF;
    SkinnedVertex& vertex = *mesh.vertices[5];
    vertex.position = QVector3D(decimals, nan, -beyond);
    vertex.uv = QVector2D(nan, 0.3333333f);
    vertex.normal = QVector3D(0.5773503f, nan, decimals);

    AnimBlock& block = Block(0);
    block.animID = std::numeric_limits<qint32>::min();
    block.frameScale = decimals;
    block.speed = nan;
    block.nodes[1]->initialTranslation = QVector3D(nan, decimals, beyond);
    block.nodes[1]->initialRotation = QVector4D(0.1f, nan, 0.3333333f, 0.4f);
    block.frames[1] = decimals;
    block.translations[1][2] = QVector3D(nan, decimals, -beyond);
    block.rotations[0][1] = QVector4D(0.1f, 0.2f, 0.3f, 0.4f);
    AnimAction& action = *block.actions[0];
    action.offset = QVector3D(nan, decimals, beyond);
    action.args = {nan, decimals, beyond, -beyond, 1e-7f, 0.3333333f, nan, 7.0000001f};

    StaticVertex& staticVertex = *gStaticMesh->vertices[6];
    staticVertex.position = QVector3D(decimals, nan, beyond);
    staticVertex.normal = QVector3D(nan, 0.3333333f, decimals);
    staticVertex.uv = QVector2D(decimals, nan);
}

// The editable boxes of a page, in focus order.
QList<QWidget*> EditableBoxes(QWidget* page)
{
    QList<QWidget*> boxes;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        auto* box = qobject_cast<QAbstractSpinBox*>(widget);
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (edit && qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            continue;
        if ((box && !box->isReadOnly()) || (edit && !edit->isReadOnly()))
            boxes << widget;
    }
    return boxes;
}

} // namespace

Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(Setup)

class TestEditHandlers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void editThroughTheWidget_data();
    void editThroughTheWidget();
    void tabThroughChangesNothing_data();
    void tabThroughChangesNothing();
    void boxWithoutItsRecordPushesNothing_data();
    void boxWithoutItsRecordPushesNothing();
    void argumentOfTheBoxThatFinished();
    void newTextsEditNothing();
    void eulerAnglesGiveEveryKeyTheQuaternion();
    void setToBone();
    void copyBoneFlags();

private:
    QStackedWidget* Pages(int kind) const
    {
        return kind == kStatic ? ui_->staticStackedWidget : ui_->stackedWidget;
    }
    QWidget* Widget(const char* name) const { return window_->findChild<QWidget*>(QString::fromLatin1(name)); }
    // The first record current and shown, the others selected with it.
    void SelectRecords(int kind, const QVector<Path>& records);

    std::unique_ptr<FixtureWindowSession> session_;
    MainWindow* window_ = nullptr;
    Ui::MainWindow* ui_ = nullptr;
};

void TestEditHandlers::initTestCase()
{
    session_ = std::make_unique<FixtureWindowSession>();
    window_ = session_->window.get();
    ui_ = window_->ui;
    QVERIFY(session_->ShowActive());
    // Where the offscreen platform has a display, the viewports get real GL contexts.
    KeepGraphicsDriversLoaded();
}

void TestEditHandlers::init()
{
    session_->Reload();
    session_->dialogs.clear();
}

void TestEditHandlers::cleanupTestCase()
{
    session_.reset();
}

void TestEditHandlers::SelectRecords(int kind, const QVector<Path>& records)
{
    session_->Select(kind, records[0]);
    for (int i = 1; i < records.size(); ++i)
        MainWindow::ItemFromPath(session_->Tree(kind), records[i])->setSelected(true);
}

void TestEditHandlers::editThroughTheWidget_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(kEdits)); ++row)
        QTest::newRow(kEdits[row].name) << row;
}

void TestEditHandlers::editThroughTheWidget()
{
    QFETCH(int, row);
    const EditRow& edit = kEdits[row];
    QUndoStack* stack = window_->UndoStackOf(edit.kind);
    QWidget* widget = Widget(edit.widget);
    QVERIFY(widget);
    const QByteArray before = DocumentBytes(edit.kind);
    SelectRecords(edit.kind, edit.selected);
    QVERIFY(widget->isVisible());

    // Typed into with the focus, as a user does; a finished box gives the focus up.
    const bool typedInto = qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QLineEdit*>(widget);
    if (typedInto) {
        widget->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(widget->hasFocus());
    }
    Enter(widget, QString::fromLatin1(edit.input));
    if (typedInto)
        QVERIFY(!widget->hasFocus());
    if (!edit.entry) {
        QCOMPARE(stack->count(), 0);
        QCOMPARE(DocumentBytes(edit.kind), before);
        return;
    }
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->undoText(), QString::fromLatin1(edit.entry));
    QVERIFY(edit.changed());
    // The focus loss that follows Return, and leaving any box of the page (which shows
    // the last record of the edit), records nothing more.
    for (QWidget* box : EditableBoxes(Pages(edit.kind)->currentWidget()))
        Finish(box);
    QCOMPARE(stack->count(), 1);
    // A record of the selection keeps the page it is edited on.
    if (edit.kind != kStatic && edit.selected[0] != Path{0})
        QCOMPARE(session_->Tree(edit.kind)->selectedItems().size(), edit.selected.size());

    stack->undo();
    QCOMPARE(DocumentBytes(edit.kind), before);
    stack->redo();
    QVERIFY(edit.changed());
    QVERIFY(session_->dialogs.requests().isEmpty());
}

void TestEditHandlers::tabThroughChangesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Path>("record");
    QTest::addColumn<int>("page");

    QTest::newRow("skinned mesh") << kSkinned << Path{0} << 1;
    QTest::newRow("child bone index") << kSkinned << Path{0, 0, 0, 0, 1} << 2;
    QTest::newRow("hot point") << kSkinned << Path{0, 1, 0} << 3;
    QTest::newRow("bone") << kSkinned << Path{0, 0, 1} << 4;
    QTest::newRow("surface") << kSkinned << Path{0, 2, 0} << 5;
    QTest::newRow("triangle index") << kSkinned << Path{0, 2, 0, 0, 4} << 6;
    QTest::newRow("vertex") << kSkinned << Path{0, 3, 5} << 7;
    QTest::newRow("animation") << kAnimation << Path{0} << 8;
    QTest::newRow("block") << kAnimation << Path{0, 0} << 9;
    QTest::newRow("bone record") << kAnimation << Path{0, 0, 0, 1} << 10;
    QTest::newRow("frame") << kAnimation << Path{0, 0, 1, 1} << 11;
    QTest::newRow("translation key") << kAnimation << Path{0, 0, 2, 1, 2} << 12;
    QTest::newRow("rotation key") << kAnimation << Path{0, 0, 3, 0, 1} << 13;
    QTest::newRow("key frame action") << kAnimation << Path{0, 0, 4, 0} << 14;
    QTest::newRow("static mesh") << kStatic << Path{0} << 1;
    QTest::newRow("static surface") << kStatic << Path{0, 0, 1} << 2;
    QTest::newRow("static triangle index") << kStatic << Path{0, 0, 2, 0, 5} << 3;
    QTest::newRow("static vertex") << kStatic << Path{0, 1, 6} << 4;
}

void TestEditHandlers::tabThroughChangesNothing()
{
    QFETCH(int, kind);
    QFETCH(Path, record);
    QFETCH(int, page);
    StoreValuesNoBoxShows();
    const QByteArray before = DocumentBytes(kind);
    session_->Select(kind, record);
    QCOMPARE(Pages(kind)->currentIndex(), page);

    // Into each box and on with Tab, as a user looking over the page does.
    const QList<QWidget*> boxes = EditableBoxes(Pages(kind)->currentWidget());
    for (QWidget* box : boxes) {
        if (!box->isEnabled())
            continue;
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY2(box->hasFocus(), qPrintable(box->objectName()));
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY2(!box->hasFocus(), qPrintable(box->objectName()));
        QVERIFY2(window_->UndoStackOf(kind)->count() == 0, qPrintable(box->objectName()));
    }
    QCOMPARE(DocumentBytes(kind), before);
    QVERIFY(!window_->IsDocumentDirty(kind));
}

void TestEditHandlers::boxWithoutItsRecordPushesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("box");

    // The vertex page's box still reports once the tree has moved on.
    QTest::newRow("shown item of another kind") << kSkinned << Setup([](FixtureWindowSession& session) {
        session.Select(kSkinned, {0, 3, 2});
        session.Select(kSkinned, {0, 0, 2});
    }) << QStringLiteral("sbVertPosX");
    QTest::newRow("no shown item") << kSkinned << Setup([](FixtureWindowSession& session) {
        session.Select(kSkinned, {0, 3, 2});
        session.Tree(kSkinned)->setCurrentItem(nullptr);
        session.Tree(kSkinned)->clearSelection();
    }) << QStringLiteral("sbVertPosX");
    QTest::newRow("record no longer in the document") << kSkinned << Setup([](FixtureWindowSession& session) {
        session.Select(kSkinned, {0, 3, 7});
        delete gSkinnedMesh->vertices.takeLast();
    }) << QStringLiteral("sbVertPosX");
    QTest::newRow("key of a table no longer there") << kAnimation << Setup([](FixtureWindowSession& session) {
        session.Select(kAnimation, {0, 0, 3, 1, 2});
        Block(0).rotations.removeLast();
    }) << QStringLiteral("sbAnimAngleY");
    // The shown record deselected, and nothing of its kind selected: no empty entry.
    QTest::newRow("nothing of the kind selected") << kAnimation << Setup([](FixtureWindowSession& session) {
        session.Select(kAnimation, {0, 0});
        MainWindow::ItemFromPath(session.Tree(kAnimation), {0, 0, 1, 0})->setSelected(true);
        MainWindow::ItemFromPath(session.Tree(kAnimation), {0, 0})->setSelected(false);
    }) << QStringLiteral("sbAnimSpeed");
    QTest::newRow("static group item") << kStatic << Setup([](FixtureWindowSession& session) {
        session.Select(kStatic, {0, 1, 3});
        session.Select(kStatic, {0, 1});
    }) << QStringLiteral("sbStaticVertPosX");
}

void TestEditHandlers::boxWithoutItsRecordPushesNothing()
{
    QFETCH(int, kind);
    QFETCH(Setup, setup);
    QFETCH(QString, box);
    setup(*session_);
    const QByteArray before = DocumentBytes(kind);
    auto* widget = window_->findChild<QDoubleSpinBox*>(box);
    QVERIFY(widget);
    widget->setValue(widget->value() + 123.0);
    Finish(widget);
    QCOMPARE(window_->UndoStackOf(kind)->count(), 0);
    QCOMPARE(DocumentBytes(kind), before);
    QVERIFY(!window_->editing);
}

// The form's texts set again (as on a change of language) refill every combo box of the
// pages: the shown bone and action keep their values and nothing is recorded.
void TestEditHandlers::newTextsEditNothing()
{
    for (int kind : {kSkinned, kAnimation}) {
        session_->Select(kind, kind == kSkinned ? QVector<int>{0, 0, 1} : QVector<int>{0, 0, 4, 0});
        const QByteArray before = DocumentBytes(kind);
        const QVector<int> shown{ui_->cbNodeSymbolType->currentIndex(), ui_->cbNodeSymbolSide->currentIndex(),
                                 ui_->cbNodeSymbolPart->currentIndex(), ui_->cbNodeImpactType->currentIndex(),
                                 ui_->cbAnimActionEventType->currentIndex()};
        ui_->retranslateUi(window_);
        QCOMPARE(window_->UndoStackOf(kind)->count(), 0);
        QCOMPARE(DocumentBytes(kind), before);
        const QVector<int> after{ui_->cbNodeSymbolType->currentIndex(), ui_->cbNodeSymbolSide->currentIndex(),
                                 ui_->cbNodeSymbolPart->currentIndex(), ui_->cbNodeImpactType->currentIndex(),
                                 ui_->cbAnimActionEventType->currentIndex()};
        QCOMPARE(after, shown);
    }
}

void TestEditHandlers::argumentOfTheBoxThatFinished()
{
    // Argument 1 of the shown action is a NaN and argument 2 has more decimals than a
    // box: neither may take the edit of argument 5.
    Action(0, 0).args[0] = std::numeric_limits<float>::quiet_NaN();
    Action(0, 0).args[1] = 16384.123456789f;
    SelectRecords(kAnimation, {{0, 0, 4, 0}, {0, 0, 4, 1}});
    Enter(ui_->sbAnimActionArg5, QStringLiteral("-2"));
    QCOMPARE(window_->animUndoStack->count(), 1);
    QVERIFY(std::isnan(Action(0, 0).args[0]));
    QCOMPARE(Action(0, 0).args[1], 16384.123456789f);
    QCOMPARE(Action(0, 0).args[4], -2.0f);
    QCOMPARE(Action(0, 1).args, (QVector<float>{310, 0, 0, 0, -2, 0, 0, 0}));

    // Tabbing over the NaN box afterwards still changes nothing.
    Finish(ui_->sbAnimActionArg1);
    Finish(ui_->sbAnimActionArg2);
    QCOMPARE(window_->animUndoStack->count(), 1);
}

void TestEditHandlers::eulerAnglesGiveEveryKeyTheQuaternion()
{
    Block(0).rotations[0][2] = QVector4D(0, 0, 0, 1);
    Block(1).rotations[0][0] = QVector4D(0, 0, 0, 1);
    SelectRecords(kAnimation, {{0, 0, 3, 0, 2}, {0, 1, 3, 0, 0}, {0, 0, 0, 1}});
    QCOMPARE(ui_->sbAnimAngleY->value(), 0.0);

    Enter(ui_->sbAnimAngleY, QStringLiteral("90"));
    QUndoStack* stack = window_->animUndoStack;
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->undoText(), QStringLiteral("Animation Rotation Angle"));
    const QVector4D quarterYaw(0, 0.7071068f, 0, 0.7071068f);
    QVERIFY(Near(Block(0).rotations[0][2], quarterYaw));
    QVERIFY(Near(Block(1).rotations[0][0], quarterYaw));
    QCOMPARE(Block(0).nodes[1]->initialRotation, QVector4D(0, 0, 0, 1));
    // The boxes show the angles of the stored key; leaving them records nothing more.
    QVERIFY(Near(QVector4D(float(ui_->sbAnimRotX->value()), float(ui_->sbAnimRotY->value()),
                           float(ui_->sbAnimRotZ->value()), float(ui_->sbAnimRotW->value())),
                 quarterYaw));
    for (QDoubleSpinBox* box : {ui_->sbAnimAngleX, ui_->sbAnimAngleY, ui_->sbAnimAngleZ})
        Finish(box);
    QCOMPARE(stack->count(), 1);

    stack->undo();
    QCOMPARE(Block(0).rotations[0][2], QVector4D(0, 0, 0, 1));
    QCOMPARE(Block(1).rotations[0][0], QVector4D(0, 0, 0, 1));
}

void TestEditHandlers::setToBone()
{
    // Bone 2 at (4, 6, 10) and the root at (1, 2, 3) in the pose the viewport drew; the
    // mesh's build done first, and with no block to play nothing posed over them.
    ui_->openGLWidget->model->FlushPendingWork();
    gAnimIndex = kFixtureBlocks;
    QVector<QMatrix4x4> pose(kFixtureBones);
    pose[0].translate(1, 2, 3);
    pose[2].translate(4, 6, 10);
    ui_->openGLWidget->model->bones = pose;
    Action(0, 0).node = 2;
    SelectRecords(kAnimation, {{0, 0, 4, 0}, {0, 1, 4, 0}});
    QUndoStack* stack = window_->animUndoStack;

    QTest::mouseClick(ui_->btnAnimActionPosToBone, Qt::LeftButton);
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->undoText(), QStringLiteral("Key Frame Action Position To Bone"));
    QCOMPARE(Action(0, 0).offset, QVector3D(-3, -4, 10));
    QCOMPARE(Action(1, 0).offset, QVector3D(-3, -4, 10));
    // Event 17 is radial damage: the sphere follows the new offset.
    QVERIFY(ui_->openGLWidget->showSphere);
    QCOMPARE(ui_->openGLWidget->sphereOffset, QVector3D(-3, -4, 10));

    // The same offset again: nothing recorded, the preview still refreshed.
    ui_->openGLWidget->showSphere = false;
    QTest::mouseClick(ui_->btnAnimActionPosToBone, Qt::LeftButton);
    QCOMPARE(stack->count(), 1);
    QVERIFY(ui_->openGLWidget->showSphere);

    // A bone the pose does not have.
    vt::pages::ShowValue(ui_->sbAnimActionNode, 9);
    QTest::mouseClick(ui_->btnAnimActionPosToBone, Qt::LeftButton);
    QCOMPARE(stack->count(), 1);
    QCOMPARE(session_->dialogs.requests().size(), 1);
    const ScriptedDialogs::Request& box = session_->dialogs.requests()[0];
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, QStringLiteral("Bone 9 is not a valid bone for this skinned mesh"));
    QCOMPARE(box.message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.message.parent, static_cast<QWidget*>(window_));

    // Without a skinned mesh in the viewport no bone is valid.
    ui_->openGLWidget->model->bones.clear();
    vt::pages::ShowValue(ui_->sbAnimActionNode, 0);
    QTest::mouseClick(ui_->btnAnimActionPosToBone, Qt::LeftButton);
    QCOMPARE(session_->dialogs.requests().size(), 2);
    QCOMPARE(session_->dialogs.requests()[1].text, QStringLiteral("Bone 0 is not a valid bone for this skinned mesh"));
    QCOMPARE(stack->count(), 1);
}

void TestEditHandlers::copyBoneFlags()
{
    QVERIFY(ui_->btnSMCopyBoneFlags->isHidden());
    Bone(3).symbolFlags = qint8(0xC1);
    QVERIFY(QMetaObject::invokeMethod(ui_->btnSMCopyBoneFlags, "pressed"));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("BoneSFlags_0 0\nBoneSFlags_1 69\nBoneSFlags_2 -58\nBoneSFlags_3 -63\n"));
    QCOMPARE(window_->skinnedUndoStack->count(), 0);
}

QTEST_MAIN(TestEditHandlers)
#include "tst_edithandlers.moc"
