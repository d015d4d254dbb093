// The import run in a temporary mod folder, on real models from assimp-testmodels and on
// small OBJ models written by the test: textures copied and the .kmat written on
// success, nothing written or installed after an error, Back and a second run, the
// unsaved-changes question before a document is replaced, the paths an install clears,
// the pitch fix and the scale, texture copies that never lose a file, and models nested
// far deeper than a thread's usual stack.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "documents/animfile.h"
#include "documents/documentbytes.h"
#include "documents/geometryhelpers.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "fixturewindow.h"
#include "importexport/importdialog.h"
#include "importexport/ui_importdialog.h"
#include "importtestsupport.h"
#include "scripteddialogs.h"

#include <QDir>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <QtWidgets>

#include <functional>
#include <memory>

using namespace vt::test;

namespace {

// Both paths are built during static initialisation, before main() runs, so TestModel() is called
// here without an application object.
const QString kBoxTextured = TestModel(QStringLiteral("glTF2/BoxTextured-glTF/BoxTextured.gltf"));
const QString kAnimatedModel = TestModel(QStringLiteral("X/anim_test.x"));

// A command that overrides neither undo() nor redo(), so pushing it changes the stack's count and
// leaves the document's bytes alone. That lets a test compare a document's state before and after
// a run while it counts as edited.
class NamedCommand : public QUndoCommand
{
public:
    NamedCommand() { setText(QStringLiteral("edit")); }
};

// Reads the folder from the window's settings on each call, so the tests look in the same place
// NewDialog() hands to the dialog as its output folder.
QString ModFolder()
{
    return TheWindow()->settings.outputDir();
}

QString InMod(const QString& relative)
{
    return ModFolder() + QLatin1Char('/') + relative;
}

// Lists folders and hidden entries too, sorted by name, so a leftover temporary file makes an
// exact comparison fail. A folder that doesn't exist also gives an empty list, so an empty result
// doesn't show that the folder is there.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Writes a 4 by 4 image of one colour. QVERIFY in a helper returns from the helper alone: a failed
// save is recorded as a test failure, but the calling test runs on.
void WritePng(const QString& path, QRgb colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

// One triangle per entry of `textures` in a material of its own, the entry being the
// material's diffuse texture ("" for none). The triangles lie off every axis plane.
QString WriteObjModel(const QString& folder, const QString& name, const QStringList& textures)
{
    QString obj = QStringLiteral("mtllib %1.mtl\n").arg(name);
    QString mtl;
    // Triangle m gets the corners (3m+1, 2, 3), (3m+4, 5, 6) and (3m+7, 8, 10). For m = 0 these
    // are (1,2,3), (4,5,6) and (7,8,10); a last z of 9 would put the three on one line and leave
    // no area. The y and z ranges differ, so a swap of the two axes shows up in the boxes.
    for (int m = 0; m < textures.size(); ++m)
        obj += QStringLiteral("v %1 2 3\nv %2 5 6\nv %3 8 10\n").arg(3 * m + 1).arg(3 * m + 4).arg(3 * m + 7);
    // The texture coordinates and the normal are written once and shared by all triangles. The
    // normal is about one unit long with three different components, so a turn that mixes up axes
    // or signs changes it visibly.
    obj += QStringLiteral("vt 0 0\nvt 1 0\nvt 0 1\nvn 0.267 0.535 0.802\n");
    for (int m = 0; m < textures.size(); ++m) {
        // OBJ counts vertices from 1 through the whole file, so triangle m uses 3m+1 to 3m+3: 1,
        // 2, 3 for the first and 4, 5, 6 for the second. An empty texture entry leaves out map_Kd
        // and gives a material without a diffuse texture.
        obj += QStringLiteral("usemtl m%1\nf %2/1/1 %3/2/1 %4/3/1\n").arg(m).arg(3 * m + 1).arg(3 * m + 2).arg(3 * m + 3);
        mtl += QStringLiteral("newmtl m%1\nKd 1 1 1\n").arg(m);
        if (!textures[m].isEmpty())
            mtl += QStringLiteral("map_Kd %1\n").arg(textures[m]);
    }
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".obj");
    // The model names its material file without a folder, so the two files have to lie side by
    // side. Texture names are likewise relative to this folder.
    WriteAll(path, obj.toUtf8());
    WriteAll(folder + QLatin1Char('/') + name + QStringLiteral(".mtl"), mtl.toUtf8());
    return path;
}

// Far deeper than assimp's recursion through a hierarchy fits on an 8 MB stack.
constexpr int kDeepChain = 100000;

// How the triangle of a deep model is bound.
enum class ChainBones {
    None,         // not skinned
    DeepestNode,  // skinned to the chain's deepest node, the one that holds it
    BesideChain,  // skinned to "hip", a root node after the chain, which an animation turns
};

// A glTF 2 model whose nodes form one chain `depth` levels deep, with a triangle on the
// deepest node. Node i names node i + 1 as its only child, so the file grows by about
// 20 bytes a level while assimp's hierarchy grows one level.
QString WriteChainModel(const QString& folder, int depth, ChainBones bones)
{
    // All vertex, skin and animation data goes into this one buffer. The number in front of each
    // comment below is the byte offset at which that block starts, and the accessors further down
    // repeat these offsets: 9 floats of positions fill bytes 0 to 35, so the normals start at 36.
    // Adding or resizing a block means changing every offset after it.
    QByteArray data;
    const auto floats = [&data](std::initializer_list<float> values) {
        for (float value : values)
            data.append(reinterpret_cast<const char*>(&value), sizeof value); // little-endian, as glTF wants
    };
    floats({0, 0, 0, 1, 0, 0, 0, 1, 0});                                  // 0: positions
    floats({0, 0, 1, 0, 0, 1, 0, 0, 1});                                  // 36: normals
    // Three vertices with four one-byte joint indices each make 12 bytes, which also keeps the
    // floats that follow on a multiple of four.
    data.append(12, '\0');                                                // 72: joints, all joint 0
    // Each vertex gives its full weight to the first of its four joints, so the weights add up to
    // 1.
    floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});                         // 84: weights
    floats({0, 1});                                                       // 132: key times
    // Quaternions in glTF's x, y, z, w order: no turn at time 0, then 90 degrees about z at time
    // 1, as 0.7071068 is the sine and cosine of 45 degrees.
    floats({0, 0, 0, 1, 0, 0, 0.7071068f, 0.7071068f});                   // 140: rotation keys
    floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});             // 172: inverse bind matrix
    const bool skinned = bones != ChainBones::None;
    // The chain takes node indices 0 to depth - 1, so the node written right after it has the
    // index depth.
    const int hip = depth;

    QByteArray nodes;
    // An estimate that spares most of the regrowing while up to 300000 nodes are appended; a wrong
    // guess costs time, not correctness.
    nodes.reserve(depth * 20);
    // Writes the nodes that have a child, 0 to depth - 2; the node after the loop is the last one
    // and carries the mesh. With a depth of 3, node 0 names 1, node 1 names 2, node 2 holds the
    // triangle and the hip, if there is one, is node 3.
    for (int n = 0; n + 1 < depth; ++n)
        nodes += "{\"children\":[" + QByteArray::number(n + 1) + "]},";
    nodes += skinned ? "{\"mesh\":0,\"skin\":0}" : "{\"mesh\":0}";
    if (bones == ChainBones::BesideChain)
        nodes += ",{\"name\":\"hip\"}";
    // The index of the skin's single joint. Without a skin the value goes unused, because the
    // skins block is left out.
    const QByteArray joint = QByteArray::number(bones == ChainBones::DeepestNode ? depth - 1 : hip);
    const QByteArray attributes = skinned ? R"("POSITION":0,"NORMAL":1,"JOINTS_0":2,"WEIGHTS_0":3)"
                                          : R"("POSITION":0,"NORMAL":1)";

    // Node 0 is the root of the chain. The hip is listed as a second root, so it hangs outside the
    // chain and its parents don't include any of the chain's levels.
    QByteArray json = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0)";
    json += bones == ChainBones::BesideChain ? "," + QByteArray::number(hip) + "]}]," : "]}],";
    json += "\"nodes\":[" + nodes + "],";
    json += R"("meshes":[{"primitives":[{"attributes":{)" + attributes + "}}]}],";
    if (skinned)
        // assimp 5.2 reads a skin without its optional inverse bind matrices from address 0.
        json += "\"skins\":[{\"inverseBindMatrices\":6,\"joints\":[" + joint + "]}],";
    // One channel turns the hip, with accessor 4 as the key times and accessor 5 as the rotations.
    // The chain's own nodes are not animated.
    if (bones == ChainBones::BesideChain)
        json += R"("animations":[{"channels":[{"sampler":0,"target":{"node":)" + QByteArray::number(hip)
                + R"(,"path":"rotation"}}],"samplers":[{"input":4,"output":5}]}],)";
    // The accessors are referred to by position: 0 to 3 by the mesh, 4 and 5 by the animation, 6
    // by the skin. All seven are written for each kind of model, so the indices hold even where
    // some go unused. Their component types are float, and unsigned byte for the joints, matching
    // how the buffer was filled.
    json += R"("accessors":[)"
            R"({"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},)"
            R"({"bufferView":0,"byteOffset":36,"componentType":5126,"count":3,"type":"VEC3"},)"
            R"({"bufferView":0,"byteOffset":72,"componentType":5121,"count":3,"type":"VEC4"},)"
            R"({"bufferView":0,"byteOffset":84,"componentType":5126,"count":3,"type":"VEC4"},)"
            R"({"bufferView":0,"byteOffset":132,"componentType":5126,"count":2,"type":"SCALAR","min":[0],"max":[1]},)"
            R"({"bufferView":0,"byteOffset":140,"componentType":5126,"count":2,"type":"VEC4"},)"
            R"({"bufferView":0,"byteOffset":172,"componentType":5126,"count":1,"type":"MAT4"}],)";
    // A single view covers the whole buffer, which is why the accessors' byte offsets are plain
    // offsets into it.
    json += R"("bufferViews":[{"buffer":0,"byteLength":)" + QByteArray::number(data.size()) + "}],";
    // The buffer is embedded as base64, so the model is one file and needs no .bin beside it.
    json += R"("buffers":[{"byteLength":)" + QByteArray::number(data.size())
            + R"(,"uri":"data:application/octet-stream;base64,)" + data.toBase64() + "\"}]}";
    const QString path = folder + QStringLiteral("/chain.gltf");
    WriteAll(path, json);
    return path;
}

// The dialog settings a test may vary. Tests fill it by position, as in {copy, kmat, false, 1.0f},
// so reordering the fields would silently swap the flags.
struct Options
{
    bool copyTextures = true;
    bool createKMat = true;
    bool rotatePitch = false;
    float scale = 1.0f;
};

// Sets the dialog's fields directly instead of working its input widgets; a test then needs only
// the Import button. Target 0 imports a skinned mesh with its animations and 1 a static mesh,
// which is not the document numbering of StateOf(), where the static mesh is 2. The .kmat path is
// relative to the mod folder: crate.obj gives materials/mat_crate.kmat.
std::unique_ptr<ImportDialog> NewDialog(int target, const QString& model, const Options& options = {})
{
    auto dialog = std::make_unique<ImportDialog>();
    dialog->SetTarget(target);
    dialog->modelPath = model;
    dialog->kmatPath = QStringLiteral("materials/mat_%1.kmat").arg(QFileInfo(model).completeBaseName());
    dialog->outputDir = ModFolder();
    dialog->copyTextures = options.copyTextures;
    dialog->createKMat = options.createKMat;
    dialog->rotatePitch = options.rotatePitch;
    dialog->scale = options.scale;
    return dialog;
}

// The page shown: 0 is the start page, 1 the success page and 2 the error page.
int Page(const ImportDialog& dialog)
{
    return dialog.ui->stackedWidget->currentIndex();
}

// The rows' texts from top to bottom, so comparisons with it also check the order of the lines.
QStringList ListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// What a document holds, as its writer makes it, and what the window keeps about it.
struct DocumentState
{
    // The document serialised in full, so a change anywhere in what the writer puts out makes two
    // states differ.
    QByteArray bytes;
    QString path;
    bool saved;
    // The number of commands on the document's undo stack; an installed document starts again at
    // 0.
    int commands;
    // The text of the tree's first top-level item, which after an import is the model's file name
    // without its suffix.
    QString rootText;
    bool operator==(const DocumentState& other) const
    {
        return bytes == other.bytes && path == other.path && saved == other.saved && commands == other.commands
               && rootText == other.rootText;
    }
};

// Takes a snapshot of one document: kind 0 is the skinned mesh, 1 the animation and 2 the static
// mesh. The same number indexes the trees, the paths, the saved flags and the undo stacks, so the
// arrays below must keep this order. The document's global pointer is dereferenced and must be
// set.
DocumentState StateOf(int kind)
{
    MainWindow& window = Window();
    QTreeWidget* const trees[] = {window.ui->treeWidget, window.ui->animTreeWidget, window.ui->staticTreeWidget};
    const QString paths[] = {window.skinnedPath, window.animPath, window.staticPath};
    const QByteArray bytes = kind == 0 ? WriteToBytes(*gSkinnedMesh)
                             : kind == 1 ? WriteToBytes(*gAnimFile)
                                         : WriteToBytes(*gStaticMesh);
    // A tree without items has no first item; its root text is then an empty string.
    const QTreeWidgetItem* root = trees[kind]->topLevelItem(0);
    return {bytes, paths[kind], window.savedFlags[kind], window.UndoStackOf(kind)->count(),
            root ? root->text(0) : QString()};
}

// The position in the list is the document's kind, so before[1] is the animation.
QList<DocumentState> AllStates()
{
    return {StateOf(0), StateOf(1), StateOf(2)};
}

// An edit on the document's stack, so that it counts as unsaved.
void MakeDirty(int kind)
{
    // The undo stack takes ownership of the command and deletes it when it is cleared.
    Window().UndoStackOf(kind)->push(new NamedCommand);
}

// Expected positions, normals and boxes after the pitch fix (+90 degrees about x) and
// the scale, from the document the conversion made.
QVector3D Turned(const QVector3D& v, bool pitch)
{
    // Y takes the negated z and z takes the old y, so (1, 2, 3) becomes (1, -3, 2).
    return pitch ? QVector3D(v.x(), -v.z(), v.y()) : v;
}

// Compares each axis with a small tolerance. QFAIL leaves this helper and not the test, so a
// mismatch is recorded and the caller goes on to its next vector.
void CompareVectors(const QVector3D& actual, const QVector3D& expected)
{
    for (int axis = 0; axis < 3; ++axis) {
        // qFuzzyCompare works relative to the size of its values and would reject a tiny rounding
        // difference from 0. Adding 1 to both sides lets coordinates that are 0 or nearly 0
        // compare as equal.
        if (!qFuzzyCompare(1.0f + actual[axis], 1.0f + expected[axis]))
            QFAIL(qPrintable(QStringLiteral("(%1, %2, %3) is not (%4, %5, %6)")
                                 .arg(actual.x()).arg(actual.y()).arg(actual.z())
                                 .arg(expected.x()).arg(expected.y()).arg(expected.z())));
    }
}

template <class Vertex>
void CompareVertices(const QVector<Vertex*>& installed, const QVector<Vertex*>& imported, bool pitch, float scale)
{
    // Different sizes end the helper here, before the loop could index past the end of the shorter
    // list.
    QCOMPARE(installed.size(), imported.size());
    for (int v = 0; v < installed.size(); ++v) {
        // The scale is applied to positions and left out for normals, so a scale of -1 mirrors the
        // positions while the normals keep the direction the turn gave them. Texture coordinates
        // have to come through unchanged.
        CompareVectors(installed[v]->position, Turned(imported[v]->position, pitch) * scale);
        CompareVectors(installed[v]->normal, Turned(imported[v]->normal, pitch));
        QCOMPARE(installed[v]->uv, imported[v]->uv);
    }
}

// The box of the turned and scaled corners.
void CompareBox(const QVector3D& bbMin, const QVector3D& bbMax, QVector3D min0, QVector3D max0, bool pitch,
                float scale)
{
    // The turned corners are no longer the smallest and largest ones. A box from (1,2,3) to
    // (7,8,10) turns into the corners (1,-3,2) and (7,-10,8), and sorting each axis gives
    // (1,-10,2) to (7,-3,8). A negative scale reverses axes in the same way.
    QVector3D a = Turned(min0, pitch) * scale;
    QVector3D b = Turned(max0, pitch) * scale;
    for (int axis = 0; axis < 3; ++axis) {
        if (a[axis] > b[axis])
            std::swap(a[axis], b[axis]);
    }
    CompareVectors(bbMin, a);
    CompareVectors(bbMax, b);
}

} // namespace

// Each test builds a dialog, presses Import and then checks the page, the files, the console and
// the open documents. Qt Test calls init() and cleanup() around every test function and every data
// row, so each run starts from the fixture documents and an empty mod folder. A function ending in
// _data supplies the rows for the test of the same name.
class TestImportRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void staticImportCopiesTexturesWritesTheKmatAndInstalls();
    void skinnedImportInstallsMeshAndAnimationsWithoutTheirFiles();
    void skinnedImportWithoutAnimationsLeavesTheAnimationAlone();
    void successTexts_data();
    void successTexts();
    void errorInstallsNothingThenBackAndASecondRun();
    void missingOutputFolderStopsBeforeTheConsole();
    void unsavedDocumentsAreOfferedBeforeTheyAreReplaced_data();
    void unsavedDocumentsAreOfferedBeforeTheyAreReplaced();
    void pitchFixAndScale_data();
    void pitchFixAndScale();
    void textureCopiesLoseNoFile_data();
    void textureCopiesLoseNoFile();
    void texturesOfOneNameFromTwoFoldersAreAnError();
    void failedKmatWriteStillInstalls();
    void deepHierarchiesKeepTheEditedDocuments_data();
    void deepHierarchiesKeepTheEditedDocuments();

private:
    // Answers the message boxes and file dialogs a run opens, and records them for the checks. An
    // answer has to be queued before the click that brings its question up.
    std::unique_ptr<ScriptedDialogs> answers_;
    // Holds the models a test writes, outside the mod folder, so the listings of the mod folder
    // show what the run itself wrote. The folder is deleted along with the object.
    std::unique_ptr<QTemporaryDir> models_;
};

void TestImportRun::init()
{
    answers_ = std::make_unique<ScriptedDialogs>();
    models_ = std::make_unique<QTemporaryDir>();
    // Removes what the previous test left, then recreates both folders. A run stops early when the
    // texture folder is missing, so leaving it out here would keep most tests from importing
    // anything.
    QDir(ModFolder()).removeRecursively();
    QDir().mkpath(InMod(QStringLiteral("textures")));
    QDir().mkpath(InMod(QStringLiteral("materials")));
    MainWindow& window = Window();
    window.ui->tabWidget->setCurrentIndex(0);
    LoadFixtureDocuments(window);
    window.skinnedPath = QStringLiteral("Skinned Mesh");
    window.animPath = QStringLiteral("Animation");
    window.staticPath = QStringLiteral("Static Mesh");
    for (int kind = 0; kind < 3; ++kind) {
        // Done after the fixture documents are loaded, so that no document counts as unsaved.
        // Otherwise a test that expects no question would get one.
        window.savedFlags[kind] = true;
        window.UndoStackOf(kind)->clear();
    }
    // Comes last, so lines logged while the documents were loaded don't mix with those of the run
    // under test.
    gConsole->Clear();
}

// Fails the test when a dialog came up without a queued answer, or when a queued answer was not
// used, so a test need not check that itself. A failed count returns before the resets; init()
// then replaces both objects.
void TestImportRun::cleanup()
{
    QCOMPARE(answers_->unanswered(), 0);
    QCOMPARE(answers_->leftOver(), 0);
    answers_.reset();
    models_.reset();
}

// A real textured model: its .png copied into the texture folder, the .kmat naming it,
// the success page, and the window's static mesh replaced by an unsaved copy without a file.
void TestImportRun::staticImportCopiesTexturesWritesTheKmatAndInstalls()
{
    const QList<DocumentState> before = AllStates();
    Window().ui->tabWidget->setCurrentIndex(1);
    auto dialog = NewDialog(1, kBoxTextured);
    // click() runs the whole import before it returns, so the results can be checked on the next
    // line without waiting for a signal.
    dialog->ui->btnImport->click();

    QCOMPARE(Page(*dialog), 1);
    QCOMPARE(dialog->ui->lblSuccessText->text(),
             QStringLiteral("Successfully imported 'BoxTextured.gltf' to Static Mesh\nSuccessfully copied textures\n"
                            "Successfully created .kmat file\n"));
    // The list holds the run's warnings followed by its information lines, whatever order they
    // were logged in.
    QCOMPARE(ListTexts(dialog->ui->listSuccess), gConsole->Warnings() + gConsole->Infos());
    QVERIFY(gConsole->Errors().isEmpty());

    // The exact list also shows that no temporary file of the copy stays behind.
    QCOMPARE(FilesIn(InMod(QStringLiteral("textures"))), QStringList{"CesiumLogoFlat.png"});
    QCOMPARE(ReadAll(InMod(QStringLiteral("textures/CesiumLogoFlat.png"))),
             ReadAll(QFileInfo(kBoxTextured).path() + QStringLiteral("/CesiumLogoFlat.png")));
    QCOMPARE(FilesIn(InMod(QStringLiteral("materials"))), QStringList{"mat_BoxTextured.kmat"});
    QCOMPARE(ReadAll(InMod(QStringLiteral("materials/mat_BoxTextured.kmat"))),
             KmatBlock(QStringLiteral("surf_0"), QStringLiteral("textures/CesiumLogoFlat.png")));

    // The dialog still holds its result after installing, and the window's document matches it
    // byte for byte, since no turn and a scale of 1 were asked for.
    QVERIFY(dialog->staticResult);
    QCOMPARE(WriteToBytes(*gStaticMesh), WriteToBytes(*dialog->staticResult));
    QCOMPARE(gStaticMesh->surfaces.size(), 1);
    // A surface's material is the .kmat path without its suffix, followed by the name of the block
    // inside that file.
    QCOMPARE(gStaticMesh->surfaces[0]->material, QStringLiteral("materials/mat_BoxTextured/surf_0"));
    const DocumentState installed = StateOf(2);
    // An installed document has no path, isn't saved and has an empty undo stack, even though the
    // static mesh had a path and was marked saved before.
    QCOMPARE(installed.path, QString());
    QVERIFY(!installed.saved);
    QCOMPARE(installed.commands, 0);
    QCOMPARE(installed.rootText, QStringLiteral("BoxTextured"));
    QVERIFY(Window().windowTitle().endsWith(QLatin1String(" * ")));
    QVERIFY(StateOf(0) == before[0] && StateOf(1) == before[1]);
}

// Both documents replaced, both without a file: Save asks for a name, proposing the
// model's, and leaves the file that was open before the import as it was.
void TestImportRun::skinnedImportInstallsMeshAndAnimationsWithoutTheirFiles()
{
    const QString opened = models_->filePath(QStringLiteral("opened.skinnedmesh"));
    // Write() gives a false value on success, hence the negation.
    QVERIFY(!gSkinnedMesh->Write(opened));
    const QByteArray openedBytes = ReadAll(opened);
    MainWindow& window = Window();
    window.skinnedPath = opened;
    window.animPath = models_->filePath(QStringLiteral("opened.anim"));
    // Of the two documents about to be replaced just the animation has an edit, so one question is
    // expected and one answer queued.
    MakeDirty(1);
    const DocumentState staticBefore = StateOf(2);
    answers_->QueueMessage(QMessageBox::No);

    auto dialog = NewDialog(0, kAnimatedModel, {false, false, false, 1.0f});
    dialog->ui->btnImport->click();
    QCOMPARE(Page(*dialog), 1);
    QCOMPARE(answers_->titles(), QStringList{"Unsaved changes"});
    QVERIFY(dialog->skinnedResult && dialog->animResult);
    QCOMPARE(WriteToBytes(*gSkinnedMesh), WriteToBytes(*dialog->skinnedResult));
    QCOMPARE(WriteToBytes(*gAnimFile), WriteToBytes(*dialog->animResult));
    // Kinds 0 and 1 come from the same model file, so both trees carry its name, and neither keeps
    // the path it was opened from.
    for (int kind : {0, 1}) {
        const DocumentState state = StateOf(kind);
        QCOMPARE(state.path, QString());
        QVERIFY(!state.saved);
        QCOMPARE(state.commands, 0);
        QCOMPARE(state.rootText, QStringLiteral("anim_test"));
    }
    QVERIFY(StateOf(2) == staticBefore);

    // Forgets the question already checked, so the titles below list the save dialog alone.
    answers_->clear();
    const QString chosen = models_->filePath(QStringLiteral("chosen.skinnedmesh"));
    answers_->QueueFile(chosen);
    // The tab and the active document are set first because Save is expected to act on the skinned
    // mesh here.
    window.ui->tabWidget->setCurrentIndex(0);
    window.SetSkinnedMeshActive(true);
    window.ui->actionSave->trigger();
    QCOMPARE(answers_->titles(), QStringList{"Save Skinned Mesh"});
    // The proposed name ends in the model's base name, without the model's own suffix.
    QVERIFY(answers_->requests().first().text.endsWith(QLatin1String("/anim_test")));
    QCOMPARE(ReadAll(chosen), WriteToBytes(*gSkinnedMesh));
    // Had the import kept the old path, Save would have overwritten this file with the imported
    // mesh.
    QCOMPARE(ReadAll(opened), openedBytes);
    QCOMPARE(window.skinnedPath, chosen);
}

// No animation in the file: the open animation is neither asked about nor replaced, and
// keeps its stack, saved flag, file and tree.
void TestImportRun::skinnedImportWithoutAnimationsLeavesTheAnimationAlone()
{
    MainWindow& window = Window();
    // The path is just compared as text; nothing is read from or written to it.
    window.animPath = QStringLiteral("/mods/t2/anims/walk.anim");
    // With an edit and a cleared saved flag, the animation would bring up a question if the run
    // meant to replace it. No answer is queued, so cleanup() would notice that as well.
    MakeDirty(1);
    window.savedFlags[1] = false;
    const DocumentState animationBefore = StateOf(1);
    // The single empty entry makes one triangle whose material has no texture.
    const QString model = WriteObjModel(models_->path(), QStringLiteral("crate"), {QString()});

    auto dialog = NewDialog(0, model);
    dialog->ui->btnImport->click();
    QCOMPARE(Page(*dialog), 1);
    QVERIFY(answers_->requests().isEmpty());
    QVERIFY(!dialog->animResult);
    QVERIFY(StateOf(1) == animationBefore);
    QCOMPARE(StateOf(0).path, QString());
    QCOMPARE(StateOf(0).rootText, QStringLiteral("crate"));
    // The model has no bones, so the mesh gets one node of its own, which the information line
    // below reports.
    QCOMPARE(gSkinnedMesh->nodes.size(), 1);
    // Warnings first, then information lines.
    const QString prefix = QStringLiteral("[Skinned Mesh Import] '%1'").arg(model);
    QCOMPARE(ListTexts(dialog->ui->listSuccess),
             (QStringList{prefix + QStringLiteral(" Material 0 does not have any Diffuse textures"),
                          prefix + QStringLiteral(" has no bones. Creating a default bone.")}));
}

void TestImportRun::successTexts_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("kmat");
    QTest::addColumn<QString>("texture"); // "" none; "wood.tga" with wood.png beside; "gone.tga" without
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("kmatTexture");
    // The model asks for wood.tga while the disk holds wood.png. The import looks for the .png of
    // the same base name, and that is also the name written to the .kmat.
    QTest::newRow("textured") << true << true << "wood.tga"
                              << QStringList{"Successfully copied textures", "Successfully created .kmat file"}
                              << "textures/wood.png";
    QTest::newRow("untextured") << true << true << ""
                                << QStringList{"Model had no textures to copy", "Successfully created .kmat file"}
                                << "_white";
    // A texture that can't be found is a warning: the run still reaches the success page and
    // installs the mesh.
    QTest::newRow("texture file missing") << true << false << "gone.tga" << QStringList{"Failed on copying textures"}
                                          << "";
    QTest::newRow(".kmat only") << false << true << "wood.tga" << QStringList{"Successfully created .kmat file"}
                                << "textures/wood.png";
    QTest::newRow("neither") << false << false << "wood.tga" << QStringList() << "";
}

// One line per output asked for; the .kmat maps a surface to its texture in the texture
// folder, or "_white" to "_white".
void TestImportRun::successTexts()
{
    QFETCH(bool, copy);
    QFETCH(bool, kmat);
    QFETCH(QString, texture);
    QFETCH(QStringList, lines);
    QFETCH(QString, kmatTexture);
    // The file is written for each row, also for those whose model doesn't use it, so a copy that
    // wasn't asked for would show up in the texture folder.
    WritePng(models_->filePath(QStringLiteral("wood.png")), qRgb(150, 100, 50));
    const QString model = WriteObjModel(models_->path(), QStringLiteral("crate"), {texture});
    auto dialog = NewDialog(1, model, {copy, kmat, false, 1.0f});
    dialog->ui->btnImport->click();
    QCOMPARE(Page(*dialog), 1);
    QString text = QStringLiteral("Successfully imported 'crate.obj' to Static Mesh\n");
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    QCOMPARE(dialog->ui->lblSuccessText->text(), text);
    // A copied file is expected only when copying is on and the model's texture exists; the other
    // rows must leave the folder empty.
    QCOMPARE(FilesIn(InMod(QStringLiteral("textures"))),
             copy && texture == QLatin1String("wood.tga") ? QStringList{"wood.png"} : QStringList());
    const QString kmatFile = InMod(QStringLiteral("materials/mat_crate.kmat"));
    QCOMPARE(QFile::exists(kmatFile), kmat);
    if (kmat) {
        // A surface without a texture uses the shared block name "_white"; the textured surface
        // gets "surf_0".
        const QString material = kmatTexture == QLatin1String("_white") ? kmatTexture : QStringLiteral("surf_0");
        QCOMPARE(ReadAll(kmatFile), KmatBlock(material, kmatTexture));
    }
    if (texture == QLatin1String("gone.tga")) {
        QCOMPARE(ListTexts(dialog->ui->listSuccess),
                 QStringList{QStringLiteral("Could not copy texture from '%1' to '%2'")
                                 .arg(models_->filePath(QStringLiteral("gone.png")), InMod(QStringLiteral("textures/gone.png")))});
    }
}

// A file assimp cannot read: the error page with the run's lines, no file written and no
// document touched. Back keeps the page's list; a second run with a good file replaces
// the first run's results and installs.
void TestImportRun::errorInstallsNothingThenBackAndASecondRun()
{
    // The states are taken before the dialog exists and compared once the run has failed, which
    // covers all three documents and not just the target.
    const QList<DocumentState> before = AllStates();
    const QString broken = TestModel(QStringLiteral("invalid/empty.obj"));
    auto dialog = NewDialog(1, broken);
    dialog->ui->btnImport->click();

    QCOMPARE(Page(*dialog), 2);
    QCOMPARE(dialog->ui->lblError->text(), QStringLiteral("Error importing 'empty.obj'"));
    const QStringList errors = ListTexts(dialog->ui->listErrors);
    QCOMPARE(errors.size(), 1);
    // Only the start of the line is compared, since the rest is the reason text that follows it.
    QVERIFY2(errors[0].startsWith(QStringLiteral("[Static Mesh Import] '%1' Could not read file. ").arg(broken)),
             qPrintable(errors[0]));
    QCOMPARE(FilesIn(InMod(QStringLiteral("textures"))), QStringList());
    QCOMPARE(FilesIn(InMod(QStringLiteral("materials"))), QStringList());
    QVERIFY(AllStates() == before);
    QVERIFY(!dialog->staticResult);

    dialog->ui->btnErrorBack->click();
    QCOMPARE(Page(*dialog), 0);
    // Going back changes the page alone; the error lines stay in the list until another run.
    QCOMPARE(ListTexts(dialog->ui->listErrors), errors);

    WritePng(models_->filePath(QStringLiteral("wood.png")), qRgb(150, 100, 50));
    // The same dialog is reused, so this also shows that nothing from the failed run gets in the
    // way. The model has one textured and one untextured surface, to get both kinds of .kmat
    // block.
    dialog->modelPath = WriteObjModel(models_->path(), QStringLiteral("crate"), {QStringLiteral("wood.tga"), QString()});
    dialog->kmatPath = QStringLiteral("materials/mat_crate.kmat");
    dialog->ui->btnImport->click();
    QCOMPARE(Page(*dialog), 1);
    QVERIFY(dialog->staticResult);
    QCOMPARE(gStaticMesh->surfaces.size(), 2);
    QCOMPARE(StateOf(2).rootText, QStringLiteral("crate"));
    QCOMPARE(FilesIn(InMod(QStringLiteral("textures"))), QStringList{"wood.png"});
    // The "_white" block comes first in the file, although the model lists its textured material
    // first.
    QCOMPARE(ReadAll(InMod(QStringLiteral("materials/mat_crate.kmat"))),
             KmatBlock(QStringLiteral("_white"), QStringLiteral("_white"))
                 + KmatBlock(QStringLiteral("surf_0"), QStringLiteral("textures/wood.png")));
}

// Without the texture folder the run ends in a message box and stays on the start page. The
// console keeps its earlier line and its start row, which shows that the check comes before the
// run touches the console, the documents or the disk.
void TestImportRun::missingOutputFolderStopsBeforeTheConsole()
{
    const QList<DocumentState> before = AllStates();
    gConsole->Info(QStringLiteral("an earlier line"));
    QDir(InMod(QStringLiteral("textures"))).removeRecursively();
    answers_->QueueMessage(QMessageBox::Ok);
    auto dialog = NewDialog(1, kBoxTextured);
    dialog->ui->btnImport->click();
    QCOMPARE(answers_->titles(), QStringList{"Output Folder Error"});
    QCOMPARE(answers_->requests().first().text,
             QStringLiteral("Turok 2 Folder + Texture Folder '%1' doesn't exist.").arg(InMod(QStringLiteral("textures"))));
    QCOMPARE(Page(*dialog), 0);
    QCOMPARE(gConsole->startRow, 0);
    QCOMPARE(gConsole->Infos(), QStringList{"an earlier line"});
    QVERIFY(AllStates() == before);
    QCOMPARE(FilesIn(InMod(QStringLiteral("materials"))), QStringList());
}

void TestImportRun::unsavedDocumentsAreOfferedBeforeTheyAreReplaced_data()
{
    // The target follows the dialog's numbering and dirtyKind follows StateOf(), so a static
    // import with an edited static mesh is 1 and 2. In the animation rows the target is 0, because
    // the animated model replaces the animation together with the skinned mesh.
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("dirtyKind");
    QTest::addColumn<QList<int>>("answers"); // QMessageBox buttons, in order
    QTest::addColumn<bool>("installed");
    QTest::newRow("static, Cancel") << 1 << 2 << QList<int>{QMessageBox::Cancel} << false;
    QTest::newRow("static, No") << 1 << 2 << QList<int>{QMessageBox::No} << true;
    QTest::newRow("static, Yes saves first") << 1 << 2 << QList<int>{QMessageBox::Yes} << true;
    QTest::newRow("skinned, Cancel") << 0 << 0 << QList<int>{QMessageBox::Cancel} << false;
    QTest::newRow("animation, Cancel") << 0 << 1 << QList<int>{QMessageBox::Cancel} << false;
    QTest::newRow("animation, No") << 0 << 1 << QList<int>{QMessageBox::No} << true;
}

// As every other replacement does. Kept documents end the run on the start page with
// nothing copied or written.
void TestImportRun::unsavedDocumentsAreOfferedBeforeTheyAreReplaced()
{
    QFETCH(int, target);
    QFETCH(int, dirtyKind);
    QFETCH(QList<int>, answers);
    QFETCH(bool, installed);
    MainWindow& window = Window();
    // The file doesn't exist yet; just its path is given to the static mesh. It therefore has
    // content afterwards only if the run saved the document.
    const QString file = models_->filePath(QStringLiteral("open.staticmesh"));
    window.staticPath = file;
    MakeDirty(dirtyKind);
    // Taken before the run, because the import replaces the static mesh that a Yes has to save.
    const QByteArray unsaved = WriteToBytes(*gStaticMesh);
    const QList<DocumentState> before = AllStates();
    for (int answer : answers)
        answers_->QueueMessage(QMessageBox::StandardButton(answer));

    auto dialog = NewDialog(target, target == 0 ? kAnimatedModel : kBoxTextured);
    dialog->ui->btnImport->click();
    const char* const names[] = {"Skinned Mesh", "Animation", "Static Mesh"};
    const QString paths[] = {QStringLiteral("Skinned Mesh"), QStringLiteral("Animation"), file};
    // One question for the one edited document; the others that are replaced have nothing unsaved
    // and aren't asked about.
    QCOMPARE(answers_->titles(), QStringList{"Unsaved changes"});
    QCOMPARE(answers_->requests().first().text,
             QStringLiteral("Would you like to save the %1?\n\n%2").arg(QLatin1String(names[dirtyKind]), paths[dirtyKind]));
    QCOMPARE(Page(*dialog), installed ? 1 : 0);
    if (!installed) {
        QVERIFY(AllStates() == before);
        QCOMPARE(FilesIn(InMod(QStringLiteral("textures"))), QStringList());
        QCOMPARE(FilesIn(InMod(QStringLiteral("materials"))), QStringList());
        return;
    }
    QVERIFY(!StateOf(target == 0 ? 0 : 2).saved);
    // Yes must have written the old mesh, not the imported one. After No the file still doesn't
    // exist and reads as empty, which also holds for the animation row, where the static mesh
    // isn't involved.
    QCOMPARE(ReadAll(file), answers.first() == QMessageBox::Yes ? unsaved : QByteArray());
}

void TestImportRun::pitchFixAndScale_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("pitch");
    QTest::addColumn<float>("scale");
    // The factor the result must show. It differs from the requested scale in one case: 1.0000001
    // counts as 1 and leaves the positions as they were. A scale of 0 is applied as it stands and
    // collapses the positions and boxes to the origin.
    QTest::addColumn<float>("applied");
    for (int target : {0, 1}) {
        const QString kind = target == 0 ? QStringLiteral("skinned") : QStringLiteral("static");
        QTest::newRow(qPrintable(kind + QStringLiteral(", pitch"))) << target << true << 1.0f << 1.0f;
        QTest::newRow(qPrintable(kind + QStringLiteral(", pitch and mirror"))) << target << true << -1.0f << -1.0f;
        QTest::newRow(qPrintable(kind + QStringLiteral(", scale 2.5"))) << target << false << 2.5f << 2.5f;
        QTest::newRow(qPrintable(kind + QStringLiteral(", scale next to 1"))) << target << false << 1.0000001f << 1.0f;
        QTest::newRow(qPrintable(kind + QStringLiteral(", scale 0"))) << target << false << 0.0f << 0.0f;
    }
}

// Positions, normals and boxes turn +90 degrees about x for both kinds (y becomes z),
// then positions and boxes are scaled.
void TestImportRun::pitchFixAndScale()
{
    QFETCH(int, target);
    QFETCH(bool, pitch);
    QFETCH(float, scale);
    QFETCH(float, applied);
    const QString model = WriteObjModel(models_->path(), QStringLiteral("crate"), {QString(), QStringLiteral("wood.tga")});
    auto dialog = NewDialog(target, model, {false, false, pitch, scale});
    dialog->ui->btnImport->click();
    QCOMPARE(Page(*dialog), 1);
    if (target == 1) {
        // The dialog keeps the mesh as it was converted, while the turn and the scale go into the
        // installed copy. This makes it the reference the expected values are worked out from.
        const StaticMesh& imported = *dialog->staticResult;
        CompareVertices(gStaticMesh->vertices, imported.vertices, pitch, applied);
        CompareBox(gStaticMesh->bbMin, gStaticMesh->bbMax, imported.bbMin, imported.bbMax, pitch, applied);
        return;
    }
    const SkinnedMesh& imported = *dialog->skinnedResult;
    CompareVertices(gSkinnedMesh->vertices, imported.vertices, pitch, applied);
    // If y and z were equal in the box, a turn that wrongly swapped or skipped them could pass
    // unnoticed.
    QVERIFY(!FuzzyEqual(imported.bbMin.y(), imported.bbMin.z()));
    CompareBox(gSkinnedMesh->bbMin, gSkinnedMesh->bbMax, imported.bbMin, imported.bbMax, pitch, applied);
    QCOMPARE(gSkinnedMesh->nodes.size(), imported.nodes.size());
    // Each node has a box of its own, which must be turned and scaled like the box of the whole
    // mesh.
    for (int b = 0; b < imported.nodes.size(); ++b)
        CompareBox(gSkinnedMesh->nodes[b]->bbMin, gSkinnedMesh->nodes[b]->bbMax, imported.nodes[b]->bbMin,
                   imported.nodes[b]->bbMax, pitch, applied);
    // The root page shows the box the mesh has after the fix.
    QVERIFY(qAbs(Window().ui->sbSMBBMaxY->value() - double(gSkinnedMesh->bbMax.y())) < 1e-5);
}

void TestImportRun::textureCopiesLoseNoFile_data()
{
    // The text is taken apart by the test: its start says what lies at the target and its end what
    // lies at the source, so the wording of a row decides which files are made.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("targetContent"); // afterwards; "folder": a folder
    QTest::addColumn<QString>("warning");       // %1 source, %2 target; empty: copied
    QTest::newRow("an older texture is replaced") << "old target" << "new" << "";
    QTest::newRow("the model lies in the texture folder") << "model in textures" << "new" << "";
    QTest::newRow("a missing texture keeps the old one")
        << "old target, no source" << "old" << "Could not copy texture from '%1' to '%2'";
    QTest::newRow("an unreadable texture keeps the old one")
        << "old target, folder source" << "old" << "Could not copy texture from '%1' to '%2'";
    QTest::newRow("a folder in the way stays") << "folder target" << "folder" << "Could not overwrite texture '%2'";
}

// The target is replaced only by a whole copy; the texture folder holds nothing else after.
void TestImportRun::textureCopiesLoseNoFile()
{
    QFETCH(QString, setup);
    QFETCH(QString, targetContent);
    QFETCH(QString, warning);
    const QString textures = InMod(QStringLiteral("textures"));
    const QString target = textures + QStringLiteral("/wood.png");
    // With the model inside the texture folder, source and target are the same file. Copying by
    // deleting the target first would then destroy the only copy.
    const QString modelFolder = setup == QLatin1String("model in textures") ? textures : models_->path();
    const QString source = modelFolder + QStringLiteral("/wood.png");
    if (setup.startsWith(QLatin1String("old target")))
        WriteAll(target, "old");
    if (setup == QLatin1String("folder target"))
        QDir().mkpath(target);
    // A folder named wood.png exists but can't be read as an image file, which makes the copy fail
    // after the source was found.
    if (setup.endsWith(QLatin1String("folder source")))
        QDir().mkpath(source);
    else if (!setup.endsWith(QLatin1String("no source")) && source != target)
        WriteAll(source, "new");
    if (source == target)
        WriteAll(target, "new");
    const QString model = WriteObjModel(modelFolder, QStringLiteral("crate"), {QStringLiteral("wood.tga")});

    auto dialog = NewDialog(1, model, {true, false, false, 1.0f});
    dialog->ui->btnImport->click();
    QCOMPARE(Page(*dialog), 1);
    if (targetContent == QLatin1String("folder"))
        QVERIFY(QFileInfo(target).isDir());
    else
        QCOMPARE(ReadAll(target), targetContent.toUtf8());
    // A model stored in the texture folder brings its own two files into the listing. Anything
    // beyond these names would be a leftover of the copy.
    const QStringList expectedFiles = modelFolder == textures
                                          ? QStringList{"crate.mtl", "crate.obj", "wood.png"}
                                          : QStringList{"wood.png"};
    QCOMPARE(FilesIn(textures), expectedFiles);
    // The markers are replaced by name instead of with arg(). One warning holds just %2, and arg()
    // fills the lowest marker first, so it would put the source where the target belongs.
    QString expected = warning;
    expected.replace(QLatin1String("%1"), source).replace(QLatin1String("%2"), target);
    QCOMPARE(gConsole->Warnings(), warning.isEmpty() ? QStringList() : QStringList{expected});
    // Picks the second line of the success text, the one about the textures; the first names the
    // imported model.
    QCOMPARE(dialog->ui->lblSuccessText->text().section(QLatin1Char('\n'), 1, 1),
             warning.isEmpty() ? QStringLiteral("Successfully copied textures")
                               : QStringLiteral("Failed on copying textures"));
}

// Both would be copied to one file of the texture folder, the later replacing the
// earlier: the run stops on the error page naming both, and nothing is copied or installed.
void TestImportRun::texturesOfOneNameFromTwoFoldersAreAnError()
{
    // Two folders each hold a wood.png, so the sources are different files, but their copies would
    // share one name in the texture folder.
    for (const char* folder : {"a", "b"}) {
        QDir(models_->path()).mkpath(QLatin1String(folder));
        WritePng(models_->filePath(QStringLiteral("%1/wood.png").arg(QLatin1String(folder))), qRgb(1, 2, 3));
    }
    const QString model =
        WriteObjModel(models_->path(), QStringLiteral("crate"), {QStringLiteral("a/wood.tga"), QStringLiteral("b/wood.tga")});
    const QList<DocumentState> before = AllStates();
    auto dialog = NewDialog(1, model);
    dialog->ui->btnImport->click();
    QCOMPARE(Page(*dialog), 2);
    QCOMPARE(ListTexts(dialog->ui->listErrors),
             QStringList{QStringLiteral("[Copy textures] '%1' and '%2' have the same file name; both would be copied to '%3'")
                             .arg(models_->filePath(QStringLiteral("a/wood.png")),
                                  models_->filePath(QStringLiteral("b/wood.png")),
                                  InMod(QStringLiteral("textures/wood.png")))});
    QCOMPARE(FilesIn(InMod(QStringLiteral("textures"))), QStringList());
    QCOMPARE(FilesIn(InMod(QStringLiteral("materials"))), QStringList());
    QVERIFY(AllStates() == before);

    // Nothing is copied without the copy option, so nothing clashes.
    dialog->copyTextures = false;
    // Pressed again from the error page without going back first; the run works from the dialog's
    // fields and not from the page shown.
    dialog->ui->btnImport->click();
    QCOMPARE(Page(*dialog), 1);
}

// The .kmat error is reported by the page's text, not listed, and the import installs.
void TestImportRun::failedKmatWriteStillInstalls()
{
    const QString kmat = InMod(QStringLiteral("materials/mat_BoxTextured.kmat"));
    // A folder at the .kmat's own path makes opening that file for writing fail.
    QDir().mkpath(kmat);
    auto dialog = NewDialog(1, kBoxTextured, {false, true, false, 1.0f});
    dialog->ui->btnImport->click();
    QCOMPARE(Page(*dialog), 1);
    QCOMPARE(dialog->ui->lblSuccessText->text(),
             QStringLiteral("Successfully imported 'BoxTextured.gltf' to Static Mesh\nFailed on creating .kmat file\n"));
    QCOMPARE(gConsole->Errors(), QStringList{QStringLiteral("[Write to .kmat] Unable to open file for writing - %1").arg(kmat)});
    // The console has the error, but the success page's list must not repeat it.
    QVERIFY(!ListTexts(dialog->ui->listSuccess).contains(gConsole->Errors().first()));
    QCOMPARE(StateOf(2).rootText, QStringLiteral("BoxTextured"));
    QVERIFY(QFileInfo(kmat).isDir());
}

void TestImportRun::deepHierarchiesKeepTheEditedDocuments_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("bones"); // ChainBones
    QTest::addColumn<QString>("error"); // the first error line, %1 the model; empty: imported
    // Each edited document that a run would replace costs one question. A static import replaces
    // one, a skinned import without animation also one, and a skinned import with animation two.
    // The row that ends in an error asks none.
    QTest::addColumn<int>("questions"); // unsaved-changes questions of an install
    QTest::newRow("static") << 1 << kDeepChain << int(ChainBones::None) << "" << 1;
    QTest::newRow("skinned, no bones") << 0 << kDeepChain << int(ChainBones::None) << "" << 1;
    // The mesh is bound to one joint, yet its place under 100000 levels of parents takes the
    // skeleton past the limit, so this model ends on the error page.
    QTest::newRow("skinned, bone at the chain's end")
        << 0 << kDeepChain << int(ChainBones::DeepestNode)
        << "[Skinned Mesh Import] '%1' has more than 254 bones, the most a skinned mesh can hold" << 0;
    // Deep enough that even freeing the scene, or looking the channel's node up, one
    // small call a level, would not fit on an 8 MB stack.
    QTest::newRow("skinned, animated bone beside the chain")
        << 0 << 3 * kDeepChain << int(ChainBones::BesideChain) << "" << 2;
}

// A model nested far deeper than the GUI thread's stack could follow is read, and ends
// on the success or the error page like any other; the edited documents open before it
// are kept when the unsaved-changes question is cancelled, and only the target's are
// replaced when it is answered.
void TestImportRun::deepHierarchiesKeepTheEditedDocuments()
{
    QFETCH(int, target);
    QFETCH(int, depth);
    QFETCH(int, bones);
    QFETCH(QString, error);
    QFETCH(int, questions);
    // All three documents are edited, so the number of questions shows exactly which ones the run
    // means to replace.
    for (int kind = 0; kind < 3; ++kind)
        MakeDirty(kind);
    const QList<DocumentState> before = AllStates();
    const QString model = WriteChainModel(models_->path(), depth, ChainBones(bones));
    auto dialog = NewDialog(target, model, {false, false, false, 1.0f});
    if (!error.isEmpty()) {
        dialog->ui->btnImport->click();
        QCOMPARE(Page(*dialog), 2);
        // value(0) gives an empty string for an empty list, so a run without error lines fails the
        // comparison instead of indexing out of range.
        QCOMPARE(ListTexts(dialog->ui->listErrors).value(0), error.arg(model));
        // The error comes before any question, so nobody is asked to save for an import that can't
        // succeed.
        QVERIFY(answers_->requests().isEmpty());
        QVERIFY(AllStates() == before);
        return;
    }

    // One Cancel is enough even where two documents would be replaced: the first refusal ends the
    // run, and no second question follows.
    answers_->QueueMessage(QMessageBox::Cancel);
    dialog->ui->btnImport->click();
    QCOMPARE(Page(*dialog), 0);
    QCOMPARE(answers_->titles(), QStringList{"Unsaved changes"});
    QVERIFY(AllStates() == before);

    // Clears the recorded question so that the count after the second run covers that run alone.
    answers_->clear();
    for (int question = 0; question < questions; ++question)
        answers_->QueueMessage(QMessageBox::No);
    dialog->ui->btnImport->click();
    QCOMPARE(Page(*dialog), 1);
    QCOMPARE(answers_->titles().size(), questions);
    if (target == 1) {
        QCOMPARE(gStaticMesh->vertices.size(), 3);
        QCOMPARE(StateOf(2).rootText, QStringLiteral("chain"));
        QVERIFY(StateOf(0) == before[0] && StateOf(1) == before[1]);
        return;
    }
    QCOMPARE(gSkinnedMesh->vertices.size(), 3);
    // The long chain doesn't turn into bones: the mesh has one node, whether the model is
    // unskinned or bound to the hip.
    QCOMPARE(gSkinnedMesh->nodes.size(), 1);
    QVERIFY(StateOf(2) == before[2]);
    if (ChainBones(bones) == ChainBones::BesideChain) {
        // The animation has one block with one rotation entry, and the block's first node refers
        // to it by index 0. The chain adds no entries of its own.
        QCOMPARE(gAnimFile->blocks.size(), 1);
        QCOMPARE(gAnimFile->blocks[0]->rotations.size(), 1);
        QCOMPARE(gAnimFile->blocks[0]->nodes[0]->rotationIndex, quint16(0));
    } else {
        QVERIFY(StateOf(1) == before[1]);
    }
}

// The test class is declared in a .cpp file, so the code moc generates for its Q_OBJECT has to be
// included here, after the class.
VT_CONSOLE_TEST_MAIN(TestImportRun)
#include "tst_importrun.moc"
