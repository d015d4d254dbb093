// The value commands of the three documents through their undo stacks, on the fixture
// documents in a window: every class changes its field and takes it back, re-selects its
// record, shows its value on the page and keeps the title's mark in step with the
// stack's clean state; a macro over several records re-selects its first or last record;
// a command whose record is gone changes nothing.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "app/pages/flagbuttons.h"
#include "editing/animcommands.h"
#include "editing/skinnedmeshcommands.h"
#include "editing/staticmeshcommands.h"
#include "fixturewindow.h"

#include <QAction>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>

// The data columns of recordThatIsGone hold these two function types, and addColumn and QFETCH
// need every column type to be known to Qt's meta-type system. The macro has to stand at global
// scope, outside the namespace below.
Q_DECLARE_METATYPE(std::function<UC_Base*()>)
Q_DECLARE_METATYPE(std::function<void()>)

using namespace vt::test;

namespace {

using Path = QVector<int>;

// Values as text, so that a field and the widgets that show it compare alike.
QString Numbers(std::initializer_list<double> values)
{
    QStringList parts;
    // Nine significant digits are enough to tell any two different floats apart, while trailing
    // zeros are left out: 1.5, 2 and 3 become "1.5 2 3".
    for (double value : values)
        parts << QString::number(value, 'g', 9);
    return parts.join(QLatin1Char(' '));
}
// Integer fields and widget values reach this overload by conversion, so the count 3 and the float
// 3.0 give the same text.
QString Text(double value)
{
    return Numbers({value});
}
QString Text(const QVector2D& v)
{
    return Numbers({v.x(), v.y()});
}
QString Text(const QVector3D& v)
{
    return Numbers({v.x(), v.y(), v.z()});
}
QString Text(const QVector4D& v)
{
    return Numbers({v.x(), v.y(), v.z(), v.w()});
}
// Joins with the same single space as Numbers and Boxes, so the eight arguments of an action can
// be compared with the text of eight spin boxes.
QString Text(const QVector<float>& values)
{
    QStringList parts;
    for (float value : values)
        parts << Text(value);
    return parts.join(QLatin1Char(' '));
}
QString Boxes(std::initializer_list<const QDoubleSpinBox*> boxes)
{
    QStringList parts;
    // The box holds a double, but the fields it is compared with are floats, so the value is
    // narrowed first. A box at 0.1 would otherwise read "0.1", while the float 0.1f reads
    // "0.100000001".
    for (const QDoubleSpinBox* box : boxes)
        parts << Text(float(box->value()));
    return parts.join(QLatin1Char(' '));
}
QString FlagButtons(const Ui::MainWindow& ui)
{
    quint32 flags = 0;
    // Button number and bit number are the same, with bit 0 first: 0x80000101 needs buttons 0, 8
    // and 31 checked and all the others not. The cast to quint32 before the shift keeps bit 31 out
    // of a signed overflow.
    for (int bit = 0; bit < 32; ++bit)
        flags |= quint32((ui.*Ui::kFlagButtons[bit])->isChecked()) << bit;
    return Text(flags);
}
QString SymbolCombos(const Ui::MainWindow& ui)
{
    // Packs the three combo indexes into one byte: the type from bit 0, the side from bit 2, the
    // part from bit 6. 0xC6 is type 2, side 1 and part 3, as 2 + 4 + 192 = 198. The shifts bind
    // tighter than the ORs, so no brackets are needed.
    const int bits = ui.cbNodeSymbolType->currentIndex() | ui.cbNodeSymbolSide->currentIndex() << 2
                   | ui.cbNodeSymbolPart->currentIndex() << 6;
    // The cast to qint8 turns 198 into -58, the same reading that the comparison with qint8(0xC6)
    // in the relabelling test uses.
    return Text(qint8(bits));
}
QString ArgumentBoxes(const Ui::MainWindow& ui)
{
    // The order of the boxes matters, because the text is compared position by position with the
    // args vector.
    return Boxes({ui.sbAnimActionArg1, ui.sbAnimActionArg2, ui.sbAnimActionArg3, ui.sbAnimActionArg4,
                  ui.sbAnimActionArg5, ui.sbAnimActionArg6, ui.sbAnimActionArg7, ui.sbAnimActionArg8});
}

// One class: its text, stack and record's item, the field as the document holds it, a
// command that gives the field a new value, and the page widgets that show the field.
struct Case
{
    // Used as the name of the data row, so a failure names the command class.
    const char* name;
    // The command's own text, which the window's undo action must show after the word "Undo".
    const char* text;
    // One of the three document kinds below. It selects the tree and the stack, and also indexes
    // the array of undo actions in the test.
    int kind;
    // Child rows from the top-level item down to the record. It must name the same record as the
    // indexes given to the command in make.
    Path path;
    // Reads the document each time it is called, so the same function gives the value before the
    // push, after it, and after undo and redo.
    std::function<QString()> field;
    // Returns a new command on each call, because QUndoStack takes ownership of what is pushed.
    // The value it sets must differ from the fixture's, or the test fails at its first comparison.
    std::function<UC_Base*()> make;
    // Must format the widgets exactly as field formats the document, since the two texts are
    // compared for equality.
    std::function<QString(const Ui::MainWindow&)> shown;
};

// Held as ints, because the helpers, the data columns and the array index all take the kind as an
// int.
constexpr int kSkinned = MainWindow::SkinnedMeshDocument;
constexpr int kAnimation = MainWindow::AnimationDocument;
constexpr int kStatic = MainWindow::StaticMeshDocument;

// The table is built before any document is loaded, so its lambdas capture nothing and go to the
// documents only when called. Below the root, a mesh path starts with 0 for bones, 1 for hot
// points, 2 for surfaces or 3 for vertices. An animation path gives the block and then 0 for
// nodes, 1 for frames, 2 for translations, 3 for rotations or 4 for actions: {0, 0, 2, 1, 2} is
// block 0, translation table 1, frame 2.
const Case kCases[] = {
    // ---- skinned mesh ----
    {"UC_SkinnedMeshBBMin", "Bounding Box Min", kSkinned, {0}, [] { return Text(gSkinnedMesh->bbMin); },
     [] { return new UC_SkinnedMeshBBMin(QVector3D(-30, -16.5f, -26)); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbSMBBMinX, ui.sbSMBBMinY, ui.sbSMBBMinZ}); }},
    {"UC_SkinnedMeshBBMax", "Bounding Box Max", kSkinned, {0}, [] { return Text(gSkinnedMesh->bbMax); },
     [] { return new UC_SkinnedMeshBBMax(QVector3D(31, 46.5f, 27)); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbSMBBMaxX, ui.sbSMBBMaxY, ui.sbSMBBMaxZ}); }},
    {"UC_SkinnedMeshHTStart", "Head Track Start Bone", kSkinned, {0},
     [] { return Text(gSkinnedMesh->headTrackStart); }, [] { return new UC_SkinnedMeshHTStart(3); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbSMHTStartNode->value()); }},
    {"UC_SkinnedMeshHTEnd", "Head Track End Bone", kSkinned, {0}, [] { return Text(gSkinnedMesh->headTrackEnd); },
     [] { return new UC_SkinnedMeshHTEnd(2); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbSMHTEndNode->value()); }},
    {"UC_SkinnedMeshHTFactor", "Head Track Factor", kSkinned, {0},
     [] { return Text(gSkinnedMesh->headTrackFactor); }, [] { return new UC_SkinnedMeshHTFactor(-7); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbSMHTFactor->value()); }},
    {"UC_SkinnedMeshNodeBBMin", "Bone Bounding Box Min", kSkinned, {0, 0, 2}, [] { return Text(Bone(2).bbMin); },
     [] { return new UC_SkinnedMeshNodeBBMin(2, QVector3D(-5, -4.5f, -4)); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbNodeBBMinX, ui.sbNodeBBMinY, ui.sbNodeBBMinZ}); }},
    {"UC_SkinnedMeshNodeBBMax", "Bone Bounding Box Max", kSkinned, {0, 0, 2}, [] { return Text(Bone(2).bbMax); },
     [] { return new UC_SkinnedMeshNodeBBMax(2, QVector3D(5, 4.5f, 4)); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbNodeBBMaxX, ui.sbNodeBBMaxY, ui.sbNodeBBMaxZ}); }},
    {"UC_SkinnedMeshNodeImpactType", "Bone Impact Type", kSkinned, {0, 0, 2},
     [] { return Text(Bone(2).impactType); }, [] { return new UC_SkinnedMeshNodeImpactType(2, 7); },
     [](const Ui::MainWindow& ui) { return Text(ui.cbNodeImpactType->currentIndex()); }},
    // 0xC6 Right Hand becomes 0x02 Left Shoulder.
    {"UC_SkinnedMeshNodeSFlags", "Bone Symbol Flags", kSkinned, {0, 0, 2}, [] { return Text(Bone(2).symbolFlags); },
     [] { return new UC_SkinnedMeshNodeSFlags(2, 0x02); }, SymbolCombos},
    {"UC_SkinnedMeshNodeParentNode", "Parent Bone Index", kSkinned, {0, 0, 2},
     [] { return Text(Bone(2).parentNode); }, [] { return new UC_SkinnedMeshNodeParentNode(2, 3); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbNodeParentNode->value()); }},
    {"UC_SkinnedMeshNodeDamageScale", "Bone Damage Scale", kSkinned, {0, 0, 2},
     [] { return Text(Bone(2).damageScale); }, [] { return new UC_SkinnedMeshNodeDamageScale(2, 2.5f); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbNodeDamageScale}); }},
    {"UC_SkinnedMeshNodeFlags", "Bone Flags", kSkinned, {0, 0, 2}, [] { return Text(Bone(2).flags); },
     [] { return new UC_SkinnedMeshNodeFlags(2, 0x80000101u); }, FlagButtons},
    {"UC_SkinnedMeshCnode", "Child Bone Index", kSkinned, {0, 0, 0, 0, 1},
     [] { return Text(Bone(0).childNodes[1]->value); }, [] { return new UC_SkinnedMeshCnode(0, 1, 2); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbCNIIndex->value()); }},
    {"UC_SkinnedMeshHPOrigin", "Hot Point Origin", kSkinned, {0, 1, 1}, [] { return Text(HotPointAt(1).origin); },
     [] { return new UC_SkinnedMeshHPOrigin(1, QVector3D(1.5f, 2, 3)); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbHPOriginX, ui.sbHPOriginY, ui.sbHPOriginZ}); }},
    // Shown as the signed number of the same bits.
    {"UC_SkinnedMeshHPFlags", "Hot Point Flags", kSkinned, {0, 1, 1}, [] { return Text(HotPointAt(1).flags); },
     [] { return new UC_SkinnedMeshHPFlags(1, 0xFFFFFFFEu); },
     [](const Ui::MainWindow& ui) { return Text(quint32(ui.sbHPFlags->value())); }},
    {"UC_SkinnedMeshHPNodeID", "Hot Point BoneID", kSkinned, {0, 1, 1}, [] { return Text(HotPointAt(1).nodeId); },
     [] { return new UC_SkinnedMeshHPNodeID(1, 3); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbHPNodeID->value()); }},
    // From dealing damage to two particle effects.
    {"UC_SkinnedMeshHPEffect", "Hot Point Particle Effect", kSkinned, {0, 1, 1},
     [] { return Numbers({double(HotPointAt(1).effect1), double(HotPointAt(1).effect2)}); },
     [] { return new UC_SkinnedMeshHPEffect(1, 12, 34); },
     [](const Ui::MainWindow& ui) {
         // One command sets both effects, so they are compared as a pair. The casts are required:
         // a braced list of doubles does not accept an int variable without one.
         return Numbers({double(ui.sbHPParticleEffect1ID->value()), double(ui.sbHPParticleEffect2ID->value())});
     }},
    {"UC_SkinnedMeshSurfaceMaterial", "Surface Material", kSkinned, {0, 2, 1},
     [] { return gSkinnedMesh->surfaces[1]->material; },
     [] { return new UC_SkinnedMeshSurfaceMaterial(1, QStringLiteral("materials/fixture/face")); },
     [](const Ui::MainWindow& ui) { return ui.txtSurfMaterial->text(); }},
    {"UC_SkinnedMeshTriIndex", "Triangle Index", kSkinned, {0, 2, 0, 0, 4},
     [] { return Text(gSkinnedMesh->surfaces[0]->indices[4]->value); },
     [] { return new UC_SkinnedMeshTriIndex(0, 4, 6); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbTIIndex->value()); }},
    {"UC_SkinnedMeshVertPosition", "Vertex Position", kSkinned, {0, 3, 5}, [] { return Text(Vertex(5).position); },
     [] { return new UC_SkinnedMeshVertPosition(5, QVector3D(1.5f, 2.5f, 3.5f)); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbVertPosX, ui.sbVertPosY, ui.sbVertPosZ}); }},
    {"UC_SkinnedMeshVertUV", "Vertex UV", kSkinned, {0, 3, 5}, [] { return Text(Vertex(5).uv); },
     [] { return new UC_SkinnedMeshVertUV(5, QVector2D(0.25f, 0.75f)); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbVertUVX, ui.sbVertUVY}); }},
    {"UC_SkinnedMeshVertNormal", "Vertex Normal", kSkinned, {0, 3, 5}, [] { return Text(Vertex(5).normal); },
     [] { return new UC_SkinnedMeshVertNormal(5, QVector3D(0, 1, 0)); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbVertNormalX, ui.sbVertNormalY, ui.sbVertNormalZ}); }},
    {"UC_SkinnedMeshVertNodeIndex", "Vertex Bone Index", kSkinned, {0, 3, 5},
     [] { return Text(Vertex(5).nodeIndex); }, [] { return new UC_SkinnedMeshVertNodeIndex(5, 3); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbVertNodeIndex->value()); }},
    // ---- animation ----
    {"UC_AnimBlockAnimID", "Animation AnimID", kAnimation, {0, 1}, [] { return Text(Block(1).animID); },
     [] { return new UC_AnimBlockAnimID(1, 99); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbAnimID->value()); }},
    {"UC_AnimBlockFrameScale", "Animation Frame Scale", kAnimation, {0, 1},
     [] { return Text(Block(1).frameScale); }, [] { return new UC_AnimBlockFrameScale(1, 2.0f); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbAnimFrameScale}); }},
    {"UC_AnimBlockBlendLength", "Animation Blend Length", kAnimation, {0, 1},
     [] { return Text(Block(1).blendLength); }, [] { return new UC_AnimBlockBlendLength(1, 3); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbAnimBlendLength->value()); }},
    {"UC_AnimBlockBlendStart", "Animation Blend Start", kAnimation, {0, 1},
     [] { return Text(Block(1).blendStart); }, [] { return new UC_AnimBlockBlendStart(1, 1); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbAnimBlendStart->value()); }},
    {"UC_AnimBlockBlendEnd", "Animation Blend End", kAnimation, {0, 1}, [] { return Text(Block(1).blendEnd); },
     [] { return new UC_AnimBlockBlendEnd(1, 2); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbAnimBlendEnd->value()); }},
    {"UC_AnimBlockAnimSpeed", "Animation Speed", kAnimation, {0, 1}, [] { return Text(Block(1).speed); },
     [] { return new UC_AnimBlockAnimSpeed(1, 12.5f); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbAnimSpeed}); }},
    {"UC_AnimBlockLoopFrame", "Animation Loop Frame", kAnimation, {0, 1}, [] { return Text(Block(1).loopFrame); },
     [] { return new UC_AnimBlockLoopFrame(1, 1); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbAnimLoopFrame->value()); }},
    {"UC_AnimNodeInitTrans", "Bone Initial Translation", kAnimation, {0, 0, 0, 2},
     [] { return Text(Block(0).nodes[2]->initialTranslation); },
     [] { return new UC_AnimNodeInitTrans(0, 2, QVector3D(1, 2, 3)); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbAnimNodePosX, ui.sbAnimNodePosY, ui.sbAnimNodePosZ}); }},
    {"UC_AnimNodeInitRot", "Bone Initial Rotation", kAnimation, {0, 0, 0, 2},
     [] { return Text(Block(0).nodes[2]->initialRotation); },
     [] { return new UC_AnimNodeInitRot(0, 2, QVector4D(0, 0, 0.5f, 0.75f)); },
     [](const Ui::MainWindow& ui) {
         // The order X, Y, Z, W is the one in which Text writes a QVector4D.
         return Boxes({ui.sbAnimNodeRotX, ui.sbAnimNodeRotY, ui.sbAnimNodeRotZ, ui.sbAnimNodeRotW});
     }},
    {"UC_AnimNodeTransIndex", "Bone Translation Index", kAnimation, {0, 0, 0, 2},
     [] { return Text(Block(0).nodes[2]->translationIndex); }, [] { return new UC_AnimNodeTransIndex(0, 2, 1); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbAnimNodeTransIndex->value()); }},
    {"UC_AnimNodeRotIndex", "Bone Rotation Index", kAnimation, {0, 0, 0, 2},
     [] { return Text(Block(0).nodes[2]->rotationIndex); }, [] { return new UC_AnimNodeRotIndex(0, 2, 0); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbAnimNodeRotIndex->value()); }},
    {"UC_AnimFrameYaw", "Frame Yaw Offset", kAnimation, {0, 0, 1, 2}, [] { return Text(Block(0).frames[2]); },
     [] { return new UC_AnimFrameYaw(0, 2, 0.25f); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbAnimFrameYaw}); }},
    {"UC_AnimTranslation", "Translation", kAnimation, {0, 0, 2, 1, 2},
     [] { return Text(Block(0).translations[1][2]); },
     [] { return new UC_AnimTranslation(0, 1, 2, QVector3D(7, 8, 9)); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbAnimTransX, ui.sbAnimTransY, ui.sbAnimTransZ}); }},
    {"UC_AnimRotation", "Rotation", kAnimation, {0, 1, 3, 0, 0}, [] { return Text(Block(1).rotations[0][0]); },
     [] { return new UC_AnimRotation(1, 0, 0, QVector4D(0, 0.5f, 0, 0.75f)); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbAnimRotX, ui.sbAnimRotY, ui.sbAnimRotZ, ui.sbAnimRotW}); }},
    {"UC_AnimActionFrame", "Key Frame Action Frame", kAnimation, {0, 0, 4, 1},
     [] { return Text(Action(0, 1).frame); }, [] { return new UC_AnimActionFrame(0, 1, 0); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbAnimActionFrame->value()); }},
    {"UC_AnimActionEventType", "Key Frame Action Event Type", kAnimation, {0, 0, 4, 1},
     [] { return Text(Action(0, 1).eventType); }, [] { return new UC_AnimActionEventType(0, 1, 17); },
     [](const Ui::MainWindow& ui) { return Text(ui.cbAnimActionEventType->currentIndex()); }},
    {"UC_AnimActionNode", "Key Frame Action Bone", kAnimation, {0, 0, 4, 1},
     [] { return Text(Action(0, 1).node); }, [] { return new UC_AnimActionNode(0, 1, 3); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbAnimActionNode->value()); }},
    {"UC_AnimActionOffset", "Key Frame Action Offset", kAnimation, {0, 0, 4, 1},
     [] { return Text(Action(0, 1).offset); }, [] { return new UC_AnimActionOffset(0, 1, QVector3D(4, 5, 6)); },
     [](const Ui::MainWindow& ui) {
         return Boxes({ui.sbAnimActionOffsetX, ui.sbAnimActionOffsetY, ui.sbAnimActionOffsetZ});
     }},
    {"UC_AnimActionArgs", "Key Frame Action Args", kAnimation, {0, 0, 4, 1}, [] { return Text(Action(0, 1).args); },
     [] { return new UC_AnimActionArgs(0, 1, {1, 2, 3, 4, 5, 6, 7, 8}); }, ArgumentBoxes},
    // ---- static mesh ----
    {"UC_StaticMeshSurfaceMaterial", "Surface Material", kStatic, {0, 0, 2},
     [] { return gStaticMesh->surfaces[2]->material; },
     [] { return new UC_StaticMeshSurfaceMaterial(2, QStringLiteral("materials/fixture/top")); },
     [](const Ui::MainWindow& ui) { return ui.txtStaticSurfMaterial->text(); }},
    {"UC_StaticMeshTriIndex", "Triangle Index", kStatic, {0, 0, 2, 0, 5},
     [] { return Text(gStaticMesh->surfaces[2]->indices[5]->value); },
     [] { return new UC_StaticMeshTriIndex(2, 5, 0); },
     [](const Ui::MainWindow& ui) { return Text(ui.sbStaticTIIndex->value()); }},
    {"UC_StaticMeshVertPos", "Vertex Position", kStatic, {0, 1, 6},
     [] { return Text(StaticVertexAt(6).position); },
     [] { return new UC_StaticMeshVertPos(6, QVector3D(1.5f, 2.5f, 3.5f)); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbStaticVertPosX, ui.sbStaticVertPosY, ui.sbStaticVertPosZ}); }},
    {"UC_StaticMeshVertUV", "Vertex UV", kStatic, {0, 1, 6}, [] { return Text(StaticVertexAt(6).uv); },
     [] { return new UC_StaticMeshVertUV(6, QVector2D(0.5f, 0.25f)); },
     [](const Ui::MainWindow& ui) { return Boxes({ui.sbStaticVertUVX, ui.sbStaticVertUVY}); }},
    {"UC_StaticMeshVertNormal", "Vertex Normal", kStatic, {0, 1, 6},
     [] { return Text(StaticVertexAt(6).normal); },
     [] { return new UC_StaticMeshVertNormal(6, QVector3D(0, 0, 1)); },
     [](const Ui::MainWindow& ui) {
         return Boxes({ui.sbStaticVertNormalX, ui.sbStaticVertNormalY, ui.sbStaticVertNormalZ});
     }},
};

// An item of the same tree that no case re-selects.
Path Elsewhere(int kind)
{
    // Several mesh cases re-select the root, so the mesh uses the hot point group, {0, 1}, which
    // no case has as its path. In the animation tree {0, 1} is block 1 and belongs to cases, but
    // the root is free there and in the static mesh tree.
    return kind == kSkinned ? Path{0, 1} : Path{0};
}

} // namespace

// All tests share one window, and init reloads its documents before each test and each data row. A
// test moves the selection away, runs a command and then looks at the document, tree and page, so
// whatever has changed by then was changed by the command.
class TestValueCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void everyClassThroughItsStack_data();
    void everyClassThroughItsStack();
    void macroReselectsItsFirstAndLastRecord();
    void undoAfterMovingOnShowsTheOldValue();
    void undoRelabelsTheBoneInBothTrees();
    void undoRenamesTheBlockFromTheDatabase();
    void headTrackFactorShowsSigned();
    void recordThatIsGone_data();
    void recordThatIsGone();

private:
    QTreeWidget* TreeOf(int kind) const { return session_->Tree(kind); }
    QUndoStack* StackOf(int kind) const { return window_->UndoStackOf(kind); }
    void Select(int kind, const Path& path) { session_->Select(kind, path); }
    QTreeWidgetItem* Current(int kind) const { return TreeOf(kind)->currentItem(); }
    bool OnlySelected(int kind, const Path& path) const;
    // The mark includes the space after the star, so the title has to end with exactly these three
    // characters.
    bool TitleMarked() const { return window_->windowTitle().endsWith(QStringLiteral(" * ")); }

    // Owns the window. The two pointers below are borrowed from it and are valid only between
    // initTestCase and cleanupTestCase.
    std::unique_ptr<FixtureWindowSession> session_;
    MainWindow* window_ = nullptr;
    Ui::MainWindow* ui_ = nullptr;
};

void TestValueCommands::initTestCase()
{
    session_ = std::make_unique<FixtureWindowSession>();
    window_ = session_->window.get();
    ui_ = window_->ui;
}

void TestValueCommands::init()
{
    // Needed before every row: the stack test ends with its change still applied, and other tests
    // write to the documents or shorten them directly.
    session_->Reload();
}

void TestValueCommands::cleanupTestCase()
{
    session_.reset();
}

// True only if the item exists and is both the current item and the whole selection. The size is
// tested before the first element is read, so an empty selection gives false.
bool TestValueCommands::OnlySelected(int kind, const Path& path) const
{
    QTreeWidgetItem* item = MainWindow::ItemFromPath(TreeOf(kind), path);
    const QList<QTreeWidgetItem*> selected = TreeOf(kind)->selectedItems();
    return item && Current(kind) == item && selected.size() == 1 && selected[0] == item;
}

void TestValueCommands::everyClassThroughItsStack_data()
{
    // Only the row number travels through the data table, so Case itself need not be a type that
    // Qt's meta-type system knows.
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(kCases)); ++row)
        QTest::newRow(kCases[row].name) << row;
}

void TestValueCommands::everyClassThroughItsStack()
{
    QFETCH(int, row);
    const Case& c = kCases[row];
    QUndoStack* stack = StackOf(c.kind);
    const Path elsewhere = Elsewhere(c.kind);
    // Starting from an item that is not the record means that a later match with c.path can only
    // come from the command's own re-selection. The same step is repeated before the undo and the
    // redo.
    Select(c.kind, elsewhere);
    const QString before = c.field();
    QVERIFY(!TitleMarked());

    // QUndoStack runs the command's redo during push, so the field has its new value as soon as
    // this returns.
    stack->push(c.make());
    const QString after = c.field();
    // Guards the whole row: if the new value equalled the fixture's, the checks after undo and
    // redo would prove nothing.
    QVERIFY2(after != before, qPrintable(after));
    // The order must follow the document kinds, because c.kind is used as the index: skinned mesh,
    // animation, static mesh.
    QAction* const undoActions[] = {window_->skinnedUndoAction, window_->animUndoAction, window_->staticUndoAction};
    QCOMPARE(undoActions[c.kind]->text(), QStringLiteral("Undo ") + QString::fromLatin1(c.text));
    QVERIFY(undoActions[c.kind]->isEnabled());
    QVERIFY(OnlySelected(c.kind, c.path));
    QVERIFY(TitleMarked());

    Select(c.kind, elsewhere);
    stack->undo();
    QCOMPARE(c.field(), before);
    QVERIFY(OnlySelected(c.kind, c.path));
    // The stack is back at its clean state after undoing its only command, so the mark has to go;
    // the redo below brings it back.
    QVERIFY(!TitleMarked());

    Select(c.kind, elsewhere);
    stack->redo();
    QCOMPARE(c.field(), after);
    QVERIFY(OnlySelected(c.kind, c.path));
    QVERIFY(TitleMarked());

    // While a handler pushes (editing), the command writes its page widgets and leaves
    // the selection alone; the undo before it filled the page with the old value.
    stack->undo();
    Select(c.kind, elsewhere);
    // The page still holds the old value from the undo, and with the flag set no re-selection
    // refills it, so the new value found below must have been written by the command itself.
    window_->editing = true;
    stack->redo();
    window_->editing = false;
    QCOMPARE(c.shown(*ui_), after);
    QVERIFY(OnlySelected(c.kind, elsewhere));
    // Writing to the widgets must not be taken for an edit by the user: a second command on the
    // stack would show up in this count.
    QCOMPARE(stack->count(), 1);
}

void TestValueCommands::macroReselectsItsFirstAndLastRecord()
{
    QUndoStack* stack = window_->skinnedUndoStack;
    Select(kSkinned, {0, 3, 2});
    // The flag is set for the whole macro, as it would be while a page handler applies one edit to
    // several vertices, so none of the three pushes moves the selection.
    window_->editing = true;
    stack->beginMacro(QStringLiteral("Vertex Position"));
    // Each command takes the vertex's present position and adds 100 to x, so the expected results
    // are -20 + 100 = 80 for all three.
    for (int v : {2, 4, 6})
        stack->push(new UC_SkinnedMeshVertPosition(v, Vertex(v).position + QVector3D(100, 0, 0)));
    stack->endMacro();
    window_->editing = false;
    // The three commands are children of one macro and count as a single entry, so one undo takes
    // all of them back.
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->undoText(), QStringLiteral("Vertex Position"));
    // The page shows the last command's values; the selection stays where the edit was.
    QCOMPARE(Boxes({ui_->sbVertPosX}), Text(Vertex(6).position.x()));
    QVERIFY(OnlySelected(kSkinned, {0, 3, 2}));

    stack->undo();
    // Fixture vertices have x = 20 at odd indexes and -20 at even ones. The three used here are
    // even, so each must be back at -20.
    for (int v : {2, 4, 6})
        QCOMPARE(Vertex(v).position.x(), v & 1 ? 20.0f : -20.0f);
    // A macro undoes its children in reverse, 6, 4, 2, and each re-selects its own vertex, so
    // vertex 2 is the one that stays selected.
    QVERIFY(OnlySelected(kSkinned, {0, 3, 2}));
    QCOMPARE(ui_->lblVertTitle->text(), QStringLiteral("Vertex 2 Properties"));

    stack->redo();
    QCOMPARE(Vertex(4).position.x(), 80.0f);
    // The redo runs the children in the order of the pushes, so the last re-selection is that of
    // vertex 6.
    QVERIFY(OnlySelected(kSkinned, {0, 3, 6}));
    QCOMPARE(ui_->lblVertTitle->text(), QStringLiteral("Vertex 6 Properties"));
    QCOMPARE(Boxes({ui_->sbVertPosX}), Text(80.0f));
}

void TestValueCommands::undoAfterMovingOnShowsTheOldValue()
{
    QUndoStack* stack = window_->staticUndoStack;
    Select(kStatic, {0, 1, 6});
    stack->push(new UC_StaticMeshVertPos(6, QVector3D(1.5f, 2.5f, 3.5f)));
    // Moves on to a surface, which has another page, so the undo has to change both the selection
    // and the page to show the vertex again.
    Select(kStatic, {0, 0, 1});
    QCOMPARE(ui_->staticStackedWidget->currentIndex(), 2);

    stack->undo();
    QVERIFY(OnlySelected(kStatic, {0, 1, 6}));
    QCOMPARE(ui_->staticStackedWidget->currentIndex(), 4);
    QCOMPARE(Boxes({ui_->sbStaticVertPosX, ui_->sbStaticVertPosY, ui_->sbStaticVertPosZ}),
             Text(StaticVertexAt(6).position));
    // Read after the undo, so this is the restored position, and the marker in the view must stand
    // on it.
    const QVector3D old = StaticVertexAt(6).position;
    QCOMPARE(ui_->staticOpenGLWidget->hotPointOffset, old);

    // The re-selection's page fill puts the marker there too; without it (as inside a
    // handler's push) only the command moves the marker.
    Select(kStatic, {0, 0, 1});
    // With the flag set neither the redo nor the undo re-selects the vertex. The surface stays
    // selected and no page fill can move the marker in place of the command.
    window_->editing = true;
    stack->redo();
    QCOMPARE(ui_->staticOpenGLWidget->hotPointOffset, QVector3D(1.5f, 2.5f, 3.5f));
    stack->undo();
    window_->editing = false;
    QCOMPARE(ui_->staticOpenGLWidget->hotPointOffset, old);
}

void TestValueCommands::undoRelabelsTheBoneInBothTrees()
{
    // A precondition for the checks on the animation tree, whose bone items are expected to carry
    // the names of the mesh's bones.
    QVERIFY(gAnimFile->IsCompatibleWith(*gSkinnedMesh));
    QUndoStack* stack = window_->skinnedUndoStack;
    stack->push(new UC_SkinnedMeshNodeSFlags(2, 0x02));
    const QString changed = QStringLiteral("2: Left Shoulder");
    QCOMPARE(MainWindow::ItemFromPath(ui_->treeWidget, {0, 0, 2})->text(0), changed);
    // Each block has bone items of its own, so the new label must reach the item under every block
    // that is checked, not just one of them.
    for (int block : {0, 1})
        QCOMPARE(MainWindow::ItemFromPath(ui_->animTreeWidget, {0, block, 0, 2})->text(0), changed);

    stack->undo();
    const QString restored = QStringLiteral("2: Right Hand");
    QCOMPARE(MainWindow::ItemFromPath(ui_->treeWidget, {0, 0, 2})->text(0), restored);
    for (int block : {0, 1})
        QCOMPARE(MainWindow::ItemFromPath(ui_->animTreeWidget, {0, block, 0, 2})->text(0), restored);
    // The combo boxes were set without an edit of their own.
    QCOMPARE(SymbolCombos(*ui_), Text(qint8(0xC6)));
    QCOMPARE(stack->count(), 1);
}

void TestValueCommands::undoRenamesTheBlockFromTheDatabase()
{
    // Gives the id of block 0 a name in the table. The tree is built again afterwards, and only
    // then is the item looked up, so the pointer belongs to the new tree.
    MainWindow::AddDBRow(ui_->animTable, QString::number(kFixtureNamedAnimID), QStringLiteral("Fixture Walk"));
    window_->BuildAnimTree(QStringLiteral("fixture"));
    QUndoStack* stack = window_->animUndoStack;
    QTreeWidgetItem* item = MainWindow::ItemFromPath(ui_->animTreeWidget, {0, 0});
    QCOMPARE(item->text(0), QStringLiteral("Fixture Walk"));
    stack->push(new UC_AnimBlockAnimID(0, -1));
    // No row of the table has the id -1, so the label falls back to "Anim" and the number.
    QCOMPARE(item->text(0), QStringLiteral("Anim -1"));
    stack->undo();
    QCOMPARE(item->text(0), QStringLiteral("Fixture Walk"));
    // With the table emptied, the next undo can find no name for 42. A command that had remembered
    // the old label would bring back "Fixture Walk"; the expected "Anim 42" shows that the name is
    // looked up each time.
    ui_->animTable->setRowCount(0);
    stack->redo();
    stack->undo();
    QCOMPARE(item->text(0), QStringLiteral("Anim 42"));
}

void TestValueCommands::headTrackFactorShowsSigned()
{
    QUndoStack* stack = window_->skinnedUndoStack;
    // Written directly and not through the stack, so that the old value taken by the command is a
    // known positive number and the undo has to cross from -1 back to 5.
    gSkinnedMesh->headTrackFactor = 5;
    // 0xFF as a qint8 is -1. The box must show -1 and not 255.
    stack->push(new UC_SkinnedMeshHTFactor(qint8(0xFF)));
    QCOMPARE(ui_->sbSMHTFactor->value(), -1);
    stack->undo();
    QCOMPARE(ui_->sbSMHTFactor->value(), 5);
}

void TestValueCommands::recordThatIsGone_data()
{
    QTest::addColumn<int>("kind");
    // A function and not a finished command, because the test needs two commands from it: one made
    // while the record exists and one made after it has gone.
    QTest::addColumn<std::function<UC_Base*()>>("make");
    // Shortens the document behind the stack's back. It returns void because some rows use QVERIFY
    // inside it, which leaves the function with a plain return.
    QTest::addColumn<std::function<void()>>("shrink");
    QTest::addColumn<QString>("line");

    QTest::newRow("block re-made with fewer bones")
        << kAnimation << std::function<UC_Base*()>([] { return new UC_AnimNodeInitTrans(0, 3, QVector3D(1, 2, 3)); })
        << std::function<void()>([] { delete Block(0).nodes.takeLast(); })
        << QStringLiteral("Bone Initial Translation: there is no block 0, bone 3; nothing changed");
    // Two frames leave indexes 0 and 1, so frame 2, which the command was made for, no longer
    // exists although its block does.
    QTest::newRow("fewer frames")
        << kAnimation << std::function<UC_Base*()>([] { return new UC_AnimFrameYaw(0, 2, 0.5f); })
        << std::function<void()>([] { QVERIFY(!Block(0).SetFrameCount(2)); })
        << QStringLiteral("Frame Yaw Offset: there is no block 0, frame 2; nothing changed");
    QTest::newRow("fewer translation tables")
        << kAnimation << std::function<UC_Base*()>([] { return new UC_AnimTranslation(0, 1, 2, QVector3D(7, 8, 9)); })
        << std::function<void()>([] { QVERIFY(!Block(0).SetTranslationCount(1)); })
        << QStringLiteral("Translation: there is no block 0, table 1, frame 2; nothing changed");
    QTest::newRow("fewer actions")
        << kAnimation << std::function<UC_Base*()>([] { return new UC_AnimActionArgs(0, 1, QVector<float>(8, 1.0f)); })
        << std::function<void()>([] { delete Block(0).actions.takeLast(); })
        << QStringLiteral("Key Frame Action Args: there is no block 0, action 1; nothing changed");
    QTest::newRow("fewer hot points")
        << kSkinned << std::function<UC_Base*()>([] { return new UC_SkinnedMeshHPEffect(1, 3, 4); })
        << std::function<void()>([] { delete gSkinnedMesh->hotPoints.takeLast(); })
        << QStringLiteral("Hot Point Particle Effect: there is no hot point 1; nothing changed");
    // Three indexes go at once, a whole triangle. They are taken from the end of the list, and
    // index 5 is among them.
    QTest::newRow("fewer triangle indexes")
        << kStatic << std::function<UC_Base*()>([] { return new UC_StaticMeshTriIndex(2, 5, 0); })
        << std::function<void()>([] {
               // A reference is needed: on a copy of the list, takeLast would leave pointers to
               // deleted indexes in the document.
               auto& indices = gStaticMesh->surfaces[2]->indices;
               for (int i = 0; i < 3; ++i)
                   delete indices.takeLast();
           })
        << QStringLiteral("Triangle Index: there is no surface 2, index 5; nothing changed");
}

void TestValueCommands::recordThatIsGone()
{
    QFETCH(int, kind);
    QFETCH(std::function<UC_Base*()>, make);
    QFETCH(std::function<void()>, shrink);
    QFETCH(QString, line);
    QUndoStack* stack = StackOf(kind);
    const auto bytes = [kind] { return DocumentBytes(kind); };
    // The command is made and run while its record exists, so it holds a valid old value, and the
    // undo below has something it could wrongly write.
    stack->push(make());
    shrink();
    const QByteArray shrunk = bytes();
    // An empty result would make every later comparison of bytes pass without meaning anything.
    QVERIFY(!shrunk.isEmpty());

    // ignoreMessage does more than hide the line: Qt Test fails the test if the announced message
    // does not arrive. Each call stands for one message, so it is repeated before the redo.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
    stack->undo();
    QCOMPARE(bytes(), shrunk);
    QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
    stack->redo();
    QCOMPARE(bytes(), shrunk);

    // Made for a record that is not there at all: no old value to take either.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
    // One push has to report the line twice: making the command and the redo that push runs both
    // look for the missing record.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
    stack->push(make());
    QCOMPARE(bytes(), shrunk);
}

QTEST_MAIN(TestValueCommands)
#include "tst_valuecommands.moc"
