// Filling pages 8 to 14 of the property stack from the animation record that is current
// in the animation tree: a block also becomes the animation the skinned viewport plays,
// and a key frame action is marked in the viewport with, for radial damage, the sphere
// of its radius.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "app/pages/pagefill.h"
#include "documents/animfile.h"
#include "viewport/glmesh.h"
#include "viewport/playback.h"
#include "viewport/vtopenglwidget.h"

#include <QQuaternion>
#include <QSettings>

#include <algorithm>
#include <iterator>

using namespace vt::pages;

namespace {

constexpr int kEmptyPage = 0;
constexpr int kArguments = AnimAction::kArgumentCount;

// The meaning of an event's arguments, one set of labels each.
enum ArgumentSet {
    Plain,
    Sound,
    Particle,
    Damage,
    Flash,
    Shake,
    UserEvent,
    SoundOnModel,
    ParticleOnModel,
    HotPointBit,
    Actor,
    MaterialSound,
    Voice,
};

// By event type, the item index of the event type box.
const ArgumentSet kEventArguments[] = {
    Sound,  Particle,      Damage,       Damage,       Damage,          Plain,       Plain,
    Plain,  Particle,      Flash,        Plain,        Particle,        Shake,       Shake,
    Plain,  Damage,        Damage,       Damage,       Damage,          Damage,      Damage,
    Plain,  UserEvent,     SoundOnModel, ParticleOnModel, Damage,       HotPointBit, HotPointBit,
    Actor,  MaterialSound, Voice,        Sound,        Sound,           Damage,      Plain,
};
constexpr int kEventTypes = int(sizeof kEventArguments / sizeof kEventArguments[0]);
static_assert(kEventTypes == 35, "one argument set per event type 0 to 34");

// By set, the labels of arguments 1 to 8; a null label keeps "Arg n".
const char* const kArgumentLabels[][kArguments] = {
    /* Plain */ {},
    /* Sound */ {"Sound ID"},
    /* Particle */ {"Particle ID"},
    /* Damage */ {"Radius", "Damage", nullptr, "Blood Spray X", "Blood Spray Y", "Blood Spray Z"},
    /* Flash */ {"Alpha", "Red", "Green", "Blue", "Attack Time", "Sustain Time", "Decay Time"},
    /* Shake */ {"X Axis", "Y Axis", "Z Axis", "Radius"},
    /* UserEvent */ {"UserEvent Arg 1", "UserEvent Arg 2", "UserEvent Arg 3", "UserEvent Arg 4"},
    /* SoundOnModel */ {"Sound ID", "Model Index"},
    /* ParticleOnModel */ {"Particle ID", "Model Index"},
    /* HotPointBit */ {"Hot Point Bit"},
    /* Actor */ {"Actor Type ID", "Scale"},
    /* MaterialSound */ {"Sound ID", "Impact Type"},
    /* Voice */ {"Voice ID"},
};

const char* const kDamageToolTip =
    "Damage is this value / 256. Example: 64 damage = 16384\n"
    "By default most enemies head have damage scaling of 10.\n"
    "Which means head shots will take 640 damage.";

// The wire sphere's scale for a radius: the sphere model's own radius in game units.
float SphereScaleFor(float radius)
{
    return radius / 2.855002f / 10.24f;
}

QString ArgumentLabelText(ArgumentSet set, int i)
{
    const char* label = kArgumentLabels[set][i];
    return label ? QString::fromLatin1(label) : QStringLiteral("Arg %1").arg(i + 1);
}

QDoubleSpinBox* ArgumentBox(Ui::MainWindow& ui, int i)
{
    QDoubleSpinBox* const boxes[kArguments] = {ui.sbAnimActionArg1, ui.sbAnimActionArg2, ui.sbAnimActionArg3,
                                               ui.sbAnimActionArg4, ui.sbAnimActionArg5, ui.sbAnimActionArg6,
                                               ui.sbAnimActionArg7, ui.sbAnimActionArg8};
    return boxes[i];
}

QLabel* ArgumentLabel(Ui::MainWindow& ui, int i)
{
    QLabel* const labels[kArguments] = {ui.lblAnimActionArg1, ui.lblAnimActionArg2, ui.lblAnimActionArg3,
                                        ui.lblAnimActionArg4, ui.lblAnimActionArg5, ui.lblAnimActionArg6,
                                        ui.lblAnimActionArg7, ui.lblAnimActionArg8};
    return labels[i];
}

// The damage events that reach around their offset; "02: Normal Damage" is not one.
bool IsRadialDamage(int eventType)
{
    static const int kRadialDamageEvents[] = {3, 4, 15, 16, 17, 18, 19, 20, 25, 33};
    return std::find(std::begin(kRadialDamageEvents), std::end(kRadialDamageEvents), eventType)
        != std::end(kRadialDamageEvents);
}

// Plays block a from its start (or shows the initial pose) and gives the track its frames.
void SelectBlockForPlayback(Ui::MainWindow& ui, int a, const AnimBlock& block)
{
    gAnimIndex = a;
    gAnimTime = 0.0f;
    // Read without a default: the window writes it true on the first start.
    gPlayMode = QSettings().value(QStringLiteral("AnimationAutoPlay")).toBool() ? 1 : 0;
    // The track is no property widget: its own slot may run and sets the same time 0.
    ui.sliderAnimTrack->setValue(0);
    ui.sliderAnimTrack->setMaximum(qMax(block.frames.size() - 1, 0));
}

int ShowBlock(Ui::MainWindow& ui, const AnimBlock& block)
{
    ShowValue(ui.sbAnimID, block.animID);
    ShowValue(ui.sbAnimFrameScale, double(block.frameScale));
    ShowValue(ui.sbAnimBlendLength, block.blendLength);
    ShowValue(ui.sbAnimBlendStart, block.blendStart);
    ShowValue(ui.sbAnimBlendEnd, block.blendEnd);
    ShowValue(ui.sbAnimSpeed, double(block.speed));
    ShowValue(ui.sbAnimLoopFrame, block.loopFrame);
    return 9;
}

int ShowBoneRecord(Ui::MainWindow& ui, const AnimNode& node)
{
    ShowVector({ui.sbAnimNodePosX, ui.sbAnimNodePosY, ui.sbAnimNodePosZ}, node.initialTranslation);
    ShowVector({ui.sbAnimNodeRotX, ui.sbAnimNodeRotY, ui.sbAnimNodeRotZ, ui.sbAnimNodeRotW}, node.initialRotation);
    ShowValue(ui.sbAnimNodeTransIndex, node.translationIndex);
    ShowValue(ui.sbAnimNodeRotIndex, node.rotationIndex);
    return 10;
}

} // namespace

QStringList vt::pages::ArgumentLabelTexts()
{
    QStringList texts;
    for (int set = Plain; set < int(std::size(kArgumentLabels)); ++set)
        for (int i = 0; i < kArguments; ++i)
            texts << ArgumentLabelText(ArgumentSet(set), i);
    texts.removeDuplicates();
    return texts;
}

void vt::pages::ShowRotationKey(Ui::MainWindow& ui, const QVector4D& key)
{
    ShowVector({ui.sbAnimRotX, ui.sbAnimRotY, ui.sbAnimRotZ, ui.sbAnimRotW}, key);
    const QVector3D angles = QQuaternion(key.w(), key.x(), key.y(), key.z()).toEulerAngles();
    ShowValue(ui.sbAnimAngleX, double(angles.x()));  // pitch
    ShowValue(ui.sbAnimAngleY, double(angles.y()));  // yaw
    ShowValue(ui.sbAnimAngleZ, double(angles.z()));  // roll
}

void MainWindow::FillAnimProperties()
{
    const auto [type, a, b, c] = IndexesOfItemIn(currentAnimItem, ui->animTreeWidget);
    UpdateWindowTitle(animPath);
    VTOpenGLWidget* view = ui->openGLWidget;
    view->HideMarkers();

    const AnimFile& animation = *gAnimFile;
    const AnimBlock* block = InRange(a, animation.blocks) ? animation.blocks[a] : nullptr;
    int page = kEmptyPage;
    switch (type) {
    case ItemAnimation:
        ShowValue(ui->sbAnimVersion, animation.version);
        page = 8;
        break;
    case ItemAnimBlock:
        if (block) {
            SelectBlockForPlayback(*ui, a, *block);
            page = ShowBlock(*ui, *block);
        }
        break;
    case ItemAnimBone:
        if (block && InRange(b, block->nodes))
            page = ShowBoneRecord(*ui, *block->nodes[b]);
        break;
    case ItemFrame:
        if (block && InRange(b, block->frames)) {
            ShowValue(ui->sbAnimFrameYaw, double(block->frames[b]));
            page = 11;
        }
        break;
    case ItemTranslationKey:
        if (block && InRange(b, block->translations) && InRange(c, block->translations[b])) {
            ShowVector({ui->sbAnimTransX, ui->sbAnimTransY, ui->sbAnimTransZ}, block->translations[b][c]);
            page = 12;
        }
        break;
    case ItemRotationKey:
        if (block && InRange(b, block->rotations) && InRange(c, block->rotations[b])) {
            ShowRotationKey(*ui, block->rotations[b][c]);
            page = 13;
        }
        break;
    case ItemKeyFrameAction:
        if (block && InRange(b, block->actions)) {
            const AnimAction& action = *block->actions[b];
            ShowValue(ui->sbAnimActionFrame, action.frame);
            ShowValue(ui->sbAnimActionNode, action.node);
            ShowVector({ui->sbAnimActionOffsetX, ui->sbAnimActionOffsetY, ui->sbAnimActionOffsetZ}, action.offset);
            FillKeyFrameActionArgs(action);
            view->ShowHotPoint(action.offset, true, -1);
            UpdateActionRadiusPreview(action);
            page = 14;
        }
        break;
    default:
        break;
    }
    ui->stackedWidget->setCurrentIndex(page);
}

void MainWindow::FillKeyFrameActionArgs(const AnimAction& action)
{
    for (int i = 0; i < kArguments; ++i)
        ShowValue(ArgumentBox(*ui, i), double(action.args.value(i)));
    ShowComboValue(ui->cbAnimActionEventType, action.eventType);
    UpdateActionRadiusPreview(action);

    const int type = action.eventType;
    const ArgumentSet set = InRange(type, kEventTypes) ? kEventArguments[type] : Plain;
    for (int i = 0; i < kArguments; ++i)
        ArgumentLabel(*ui, i)->setText(ArgumentLabelText(set, i));
    // The tool tip explains the damage argument only while that is what it holds.
    ui->lblAnimActionArg2->setToolTip(set == Damage ? QString::fromLatin1(kDamageToolTip) : QString());
}

void MainWindow::UpdateActionRadiusPreview(const AnimAction& action)
{
    VTOpenGLWidget* view = ui->openGLWidget;
    view->showSphere = false;
    // The sphere is placed against the bones of a shown skinned mesh.
    if (!IsRadialDamage(action.eventType) || view->model->bones.isEmpty())
        return;
    view->showSphere = true;
    view->sphereOffset = action.offset;
    view->sphereScale = SphereScaleFor(action.args.value(0));
}
