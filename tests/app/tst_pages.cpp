// The property pages of tab 0 and the static mesh tab, as the real window builds them:
// every box of every page against the kind it must be, the combo items, the bone
// flag buttons, the page stacks, the vector groups and the texts.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "testsupport.h"
#include "viewport/vtopenglwidget.h"

#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// What a box must be; the kinds shared by many boxes of the pages.
enum class Kind {
    Coordinate,      // six decimals over +-1000000, 50 to 75 pixels wide or as the font needs
    ShownCoordinate, // a coordinate box that only displays
    Float,           // a coordinate box of unlimited width
    Number,          // an integer box over the row's range
    Version,         // shown only, Qt's default range
    Plain,           // a double box with Qt's default sizes
};

using BoxOf = QAbstractSpinBox* (*)(Ui::MainWindow&);

struct BoxRow
{
    BoxOf member;
    const char* name;
    Kind kind;
    int minimum = 0;
    int maximum = 0;
};

// The box's Ui member and its object name, from one spelling.
#define BOX(name) [](Ui::MainWindow& ui) -> QAbstractSpinBox* { return ui.name; }, #name

constexpr int kU8 = 255;
constexpr int kU16 = 65535;
constexpr int kI32 = 2147483647;

const BoxRow kBoxes[] = {
    // skinned mesh
    {BOX(sbSMVersion), Kind::Version},
    {BOX(sbSMBBMinX), Kind::Coordinate},
    {BOX(sbSMBBMinY), Kind::Coordinate},
    {BOX(sbSMBBMinZ), Kind::Coordinate},
    {BOX(sbSMBBMaxX), Kind::Coordinate},
    {BOX(sbSMBBMaxY), Kind::Coordinate},
    {BOX(sbSMBBMaxZ), Kind::Coordinate},
    {BOX(sbSMHTStartNode), Kind::Number, 0, kU8},
    {BOX(sbSMHTEndNode), Kind::Number, 0, kU8},
    {BOX(sbSMHTFactor), Kind::Number, -128, 127},
    // child bone index
    {BOX(sbCNIIndex), Kind::Number, 0, kU16},
    // hot point
    {BOX(sbHPOriginX), Kind::Coordinate},
    {BOX(sbHPOriginY), Kind::Coordinate},
    {BOX(sbHPOriginZ), Kind::Coordinate},
    {BOX(sbHPParticleEffect2ID), Kind::Number, 0, kU16},
    {BOX(sbHPParticleEffect1ID), Kind::Number, 0, kU16},
    {BOX(sbHPFlags), Kind::Number, -kI32, kI32},
    {BOX(sbHPNodeID), Kind::Number, 0, kU16},
    // bone
    {BOX(sbNodeBBMinX), Kind::Coordinate},
    {BOX(sbNodeBBMinY), Kind::Coordinate},
    {BOX(sbNodeBBMinZ), Kind::Coordinate},
    {BOX(sbNodeBBMaxX), Kind::Coordinate},
    {BOX(sbNodeBBMaxY), Kind::Coordinate},
    {BOX(sbNodeBBMaxZ), Kind::Coordinate},
    {BOX(sbNodeParentNode), Kind::Number, 0, kU8},
    {BOX(sbNodeDamageScale), Kind::Plain},
    // triangle index: 65535 is the file's end of an index list
    {BOX(sbTIIndex), Kind::Number, 0, kU16 - 1},
    // vertex
    {BOX(sbVertNodeIndex), Kind::Number, 0, kU16},
    {BOX(sbVertPosX), Kind::Coordinate},
    {BOX(sbVertPosY), Kind::Coordinate},
    {BOX(sbVertPosZ), Kind::Coordinate},
    {BOX(sbVertUVX), Kind::Coordinate},
    {BOX(sbVertUVY), Kind::Coordinate},
    {BOX(sbVertNormalX), Kind::Coordinate},
    {BOX(sbVertNormalY), Kind::Coordinate},
    {BOX(sbVertNormalZ), Kind::Coordinate},
    // animation file
    {BOX(sbAnimVersion), Kind::Version},
    // animation
    {BOX(sbAnimID), Kind::Number, -kI32, kI32},
    {BOX(sbAnimBlendStart), Kind::Number, 0, kU16},
    {BOX(sbAnimBlendEnd), Kind::Number, 0, kU16},
    {BOX(sbAnimSpeed), Kind::Float},
    {BOX(sbAnimLoopFrame), Kind::Number, 0, kU16},
    {BOX(sbAnimFrameScale), Kind::Float},
    {BOX(sbAnimBlendLength), Kind::Number, 0, kU16},
    // animation bone
    {BOX(sbAnimNodePosX), Kind::Coordinate},
    {BOX(sbAnimNodePosY), Kind::Coordinate},
    {BOX(sbAnimNodePosZ), Kind::Coordinate},
    {BOX(sbAnimNodeRotX), Kind::Float},
    {BOX(sbAnimNodeRotY), Kind::Float},
    {BOX(sbAnimNodeRotZ), Kind::Float},
    {BOX(sbAnimNodeRotW), Kind::Float},
    {BOX(sbAnimNodeTransIndex), Kind::Number, 0, kU16},
    {BOX(sbAnimNodeRotIndex), Kind::Number, 0, kU16},
    // frame, translation key, rotation key
    {BOX(sbAnimFrameYaw), Kind::Float},
    {BOX(sbAnimTransX), Kind::Coordinate},
    {BOX(sbAnimTransY), Kind::Coordinate},
    {BOX(sbAnimTransZ), Kind::Coordinate},
    {BOX(sbAnimRotX), Kind::Float},
    {BOX(sbAnimRotY), Kind::Float},
    {BOX(sbAnimRotZ), Kind::Float},
    {BOX(sbAnimRotW), Kind::Float},
    {BOX(sbAnimAngleZ), Kind::Float},
    {BOX(sbAnimAngleX), Kind::Float},
    {BOX(sbAnimAngleY), Kind::Float},
    // key frame action
    {BOX(sbAnimActionFrame), Kind::Number, 0, kU16},
    {BOX(sbAnimActionNode), Kind::Number, 0, kU16},
    {BOX(sbAnimActionArg1), Kind::Float},
    {BOX(sbAnimActionArg2), Kind::Float},
    {BOX(sbAnimActionArg3), Kind::Float},
    {BOX(sbAnimActionArg4), Kind::Float},
    {BOX(sbAnimActionArg5), Kind::Float},
    {BOX(sbAnimActionArg6), Kind::Float},
    {BOX(sbAnimActionArg7), Kind::Float},
    {BOX(sbAnimActionArg8), Kind::Float},
    {BOX(sbAnimActionOffsetX), Kind::Coordinate},
    {BOX(sbAnimActionOffsetY), Kind::Coordinate},
    {BOX(sbAnimActionOffsetZ), Kind::Coordinate},
    // static mesh
    {BOX(sbStaticVersion), Kind::Version},
    {BOX(sbStaticBBMinX), Kind::ShownCoordinate},
    {BOX(sbStaticBBMinY), Kind::ShownCoordinate},
    {BOX(sbStaticBBMinZ), Kind::ShownCoordinate},
    {BOX(sbStaticBBMaxX), Kind::ShownCoordinate},
    {BOX(sbStaticBBMaxY), Kind::ShownCoordinate},
    {BOX(sbStaticBBMaxZ), Kind::ShownCoordinate},
    // the static file counts its indexes, so 65535 is an index like any other
    {BOX(sbStaticTIIndex), Kind::Number, 0, kU16},
    {BOX(sbStaticVertPosX), Kind::Coordinate},
    {BOX(sbStaticVertPosY), Kind::Coordinate},
    {BOX(sbStaticVertPosZ), Kind::Coordinate},
    {BOX(sbStaticVertUVX), Kind::Coordinate},
    {BOX(sbStaticVertUVY), Kind::Coordinate},
    {BOX(sbStaticVertNormalX), Kind::Coordinate},
    {BOX(sbStaticVertNormalY), Kind::Coordinate},
    {BOX(sbStaticVertNormalZ), Kind::Coordinate},
};

// A vector group: its member, the grid's name, spacing and margins, and its axis count.
using GroupOf = QGroupBox* (*)(Ui::MainWindow&);
struct GroupRow
{
    GroupOf member;
    const char* name;
    const char* grid;
    int spacing;
    QMargins margins;
    int axes;
};
#define GROUP(name) [](Ui::MainWindow& ui) { return ui.name; }, #name

const QMargins k2(2, 2, 2, 2);
const GroupRow kVectorGroups[] = {
    {GROUP(gbSMBBMin), "gridLayout_6", 0, k2, 3},
    {GROUP(gbSMBBMax), "gridLayout_5", 0, k2, 3},
    {GROUP(gbHPOrigin), "gridLayout_7", 6, QMargins(), 3},
    {GROUP(gbNodeBBMin), "gridLayout_4", 6, k2, 3},
    {GROUP(gbNodeBBMax), "gridLayout_2", 6, k2, 3},
    {GROUP(gbVertPos), "gridLayout_8", 6, k2, 3},
    {GROUP(gbVertUV), "gridLayout_10", 6, k2, 2},
    {GROUP(gbVertNormal), "gridLayout_9", 6, k2, 3},
    {GROUP(gbAnimNodePos), "gridLayout_26", 6, k2, 3},
    {GROUP(gbAnimTrans), "gridLayout_27", 6, k2, 3},
    {GROUP(gbAnimActionOffset), "gridLayout_28", 6, QMargins(2, 0, 2, 2), 3},
    {GROUP(gbStaticBBMin), "gridLayout_14", 0, k2, 3},
    {GROUP(gbStaticBBMax), "gridLayout_15", 0, k2, 3},
    {GROUP(gbStaticVertPos), "gridLayout_19", 6, k2, 3},
    {GROUP(gbStaticVertUV), "gridLayout_20", 6, k2, 2},
    {GROUP(gbStaticVertNormal), "gridLayout_21", 6, k2, 3},
};

// Marks every text that passes through the form's translation context.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "MainWindow") != 0 || !sourceText || !*sourceText)
            return QString();
        return QStringLiteral("<") + QString::fromUtf8(sourceText) + QStringLiteral(">");
    }
};

// The page at `index` of a stack, which holds each page in a scroll area of its own.
QWidget* PageAt(const QStackedWidget* stack, int index)
{
    auto* area = qobject_cast<QScrollArea*>(stack->widget(index));
    return area ? area->widget() : nullptr;
}

QStringList ItemTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buildsWithoutWarnings();
    void stacksHoldTheirPagesInIndexOrder();
    void everyBox_data();
    void everyBox();
    void theBoxTableCoversEveryBox();
    void typedValues_data();
    void typedValues();
    void vectorGroups_data();
    void vectorGroups();
    void comboItems_data();
    void comboItems();
    void eventTypesAreNumberedByTheirIndex();
    void eventTypeBeyondTheListShowsNothing();
    void flagButtonsFollowTheirBit();
    void startState();
    void everyTextPassesThroughTheFormContext();
    void staticTrees();

private:
    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<MainWindow> window_;
    Ui::MainWindow* ui_ = nullptr;
};

void TestPages::initTestCase()
{
    // Typed numbers below use the C locale's decimal point.
    QLocale::setDefault(QLocale::c());
}

void TestPages::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    window_ = std::make_unique<MainWindow>();
    ui_ = window_->ui;
}

void TestPages::cleanup()
{
    window_.reset();
    settings_.reset();
    ui_ = nullptr;
}

void TestPages::buildsWithoutWarnings()
{
    // A layout placed twice or a form cell out of range is only a warning in Qt.
    window_.reset(); // one window at a time: it owns the process-wide documents
    vt::test::FailOnQtWarnings warnings;
    MainWindow window;
    QCOMPARE(warnings.warnings(), QStringList());
}

void TestPages::stacksHoldTheirPagesInIndexOrder()
{
    // The page fillers choose pages by these indexes.
    const QStringList skinned = {"Empty",
                                 "SkinnedMesh",
                                 "ChildNodeIndex",
                                 "HotPoint",
                                 "Node",
                                 "Surface",
                                 "TriangleIndex",
                                 "Vertex",
                                 "animPageAnim",
                                 "animPageBlock",
                                 "animPageNode",
                                 "animPageFrame",
                                 "animPageTranslation",
                                 "animPageRotation",
                                 "animPageAction"};
    const QStringList statics = {"staticPageEmpty", "staticPageMesh", "staticPageSurface",
                                 "StaticTriangleIndex", "StaticVertex"};
    const QPair<QStackedWidget*, QStringList> stacks[] = {{ui_->stackedWidget, skinned},
                                                          {ui_->staticStackedWidget, statics}};
    for (const auto& [stack, names] : stacks) {
        QCOMPARE(stack->count(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QWidget* page = PageAt(stack, i);
            QVERIFY2(page, qPrintable(names[i]));
            QCOMPARE(page->objectName(), names[i]);
            // The page grows with the pane; the stack draws the frame.
            auto* area = qobject_cast<QScrollArea*>(stack->widget(i));
            QVERIFY(area->widgetResizable());
            QCOMPARE(area->frameShape(), QFrame::NoFrame);
        }
    }
    // The two empty pages hold nothing at all.
    for (QWidget* empty : {ui_->Empty, ui_->staticPageEmpty}) {
        QVERIFY(!empty->layout());
        QVERIFY(empty->children().isEmpty());
    }
    QCOMPARE(PageAt(ui_->stackedWidget, 4), ui_->Node);
    QCOMPARE(PageAt(ui_->stackedWidget, 14), ui_->animPageAction);
    QCOMPARE(PageAt(ui_->staticStackedWidget, 4), ui_->StaticVertex);
}

void TestPages::everyBox_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kBoxes)); ++i)
        QTest::newRow(kBoxes[i].name) << i;
}

void TestPages::everyBox()
{
    QFETCH(int, row);
    const BoxRow& expected = kBoxes[row];
    QAbstractSpinBox* box = expected.member(*ui_);
    QVERIFY(box);
    QCOMPARE(box->objectName(), QString::fromLatin1(expected.name));
    QCOMPARE(window_->findChildren<QAbstractSpinBox*>(expected.name).size(), 1);

    QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(box->focusPolicy(), Qt::WheelFocus);
    QVERIFY(box->keyboardTracking());
    const bool shownOnly = expected.kind == Kind::Version || expected.kind == Kind::ShownCoordinate;
    QCOMPARE(box->isEnabled(), !shownOnly);
    QCOMPARE(box->isReadOnly(), shownOnly);

    if (expected.kind == Kind::Number || expected.kind == Kind::Version) {
        auto* spin = qobject_cast<QSpinBox*>(box);
        QVERIFY2(spin, "an integer box");
        const int minimum = expected.kind == Kind::Version ? 0 : expected.minimum;
        const int maximum = expected.kind == Kind::Version ? 99 : expected.maximum;
        QCOMPARE(spin->minimum(), minimum);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(spin->value(), 0);
        QCOMPARE(spin->singleStep(), 1);
        QVERIFY(spin->prefix().isEmpty() && spin->suffix().isEmpty());
        QCOMPARE(box->minimumWidth(), 0);
        QCOMPARE(box->maximumWidth(), QWIDGETSIZE_MAX);
        if (expected.kind == Kind::Version) {
            QVERIFY(!box->isAccelerated());
            QCOMPARE(box->property("showGroupSeparator"), QVariant(false));
            QVERIFY(box->specialValueText().isEmpty());
        }
        return;
    }

    auto* spin = qobject_cast<QDoubleSpinBox*>(box);
    QVERIFY2(spin, "a floating-point box");
    QCOMPARE(spin->decimals(), 6);
    QCOMPARE(spin->minimum(), -1000000.0);
    QCOMPARE(spin->maximum(), 1000000.0);
    QCOMPARE(spin->value(), 0.0);
    if (expected.kind == Kind::Plain) {
        QCOMPARE(box->minimumWidth(), 0);
        QCOMPARE(box->maximumWidth(), QWIDGETSIZE_MAX);
        return;
    }
    // The designed widths, widened where the font needs more to show a value whole
    // (the shown pages measure the texts).
    QVERIFY(box->minimumWidth() >= 50);
    QCOMPARE(box->maximumWidth(), expected.kind == Kind::Float ? QWIDGETSIZE_MAX : qMax(75, box->minimumWidth()));
    QCOMPARE(box->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(box->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QVERIFY(box->hasFrame());
    QCOMPARE(box->inputMethodHints(), Qt::ImhFormattedNumbersOnly);
}

void TestPages::theBoxTableCoversEveryBox()
{
    QStringList built;
    for (QStackedWidget* stack : {ui_->stackedWidget, ui_->staticStackedWidget})
        for (QAbstractSpinBox* box : stack->findChildren<QAbstractSpinBox*>())
            built << box->objectName();
    QStringList listed;
    for (const BoxRow& row : kBoxes)
        listed << QString::fromLatin1(row.name);
    built.sort();
    listed.sort();
    QCOMPARE(built, listed);
}

void TestPages::typedValues_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("shown");

    // Typing a digit that would leave the range is refused, so the box keeps what it had.
    QTest::newRow("skinned index end marker refused") << "sbTIIndex"
                                                      << "65535" << 6553.0;
    QTest::newRow("skinned index below the marker") << "sbTIIndex"
                                                    << "65534" << 65534.0;
    QTest::newRow("static index 65535") << "sbStaticTIIndex"
                                        << "65535" << 65535.0;
    QTest::newRow("no translation table") << "sbAnimNodeTransIndex"
                                          << "65535" << 65535.0;
    QTest::newRow("new block's animID") << "sbAnimID"
                                        << "-1" << -1.0;
    QTest::newRow("head-track factor") << "sbSMHTFactor"
                                       << "-128" << -128.0;
    QTest::newRow("hot point flags bit 31 only") << "sbHPFlags"
                                                 << "-2147483648" << -214748364.0;
    QTest::newRow("coordinate rounded") << "sbVertPosX"
                                        << "0.1234567" << 0.123456;
    QTest::newRow("coordinate beyond the bound") << "sbAnimTransZ"
                                                 << "10000000" << 1000000.0;
}

void TestPages::typedValues()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(double, shown);
    auto* spin = window_->findChild<QAbstractSpinBox*>(box);
    QVERIFY(spin);
    spin->selectAll();
    QTest::keyClicks(spin, typed);
    QTest::keyClick(spin, Qt::Key_Return);
    spin->interpretText();
    if (auto* integer = qobject_cast<QSpinBox*>(spin))
        QCOMPARE(double(integer->value()), shown);
    else
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(spin)->value(), shown);
}

void TestPages::vectorGroups_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kVectorGroups)); ++i)
        QTest::newRow(kVectorGroups[i].name) << i;
}

void TestPages::vectorGroups()
{
    QFETCH(int, row);
    const GroupRow& expected = kVectorGroups[row];
    QGroupBox* group = expected.member(*ui_);
    QVERIFY(group);
    QCOMPARE(group->objectName(), QString::fromLatin1(expected.name));
    QVERIFY(!group->isFlat() && !group->autoFillBackground());

    auto* grid = qobject_cast<QGridLayout*>(group->layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QString::fromLatin1(expected.grid));
    QCOMPARE(grid->spacing(), expected.spacing);
    QCOMPARE(grid->contentsMargins(), expected.margins);

    // The axes stand in grid cell (0, 0): label X, box X, label Y, box Y, ...
    const QString stem = QString::fromLatin1(expected.name).mid(2);
    auto* axes = qobject_cast<QHBoxLayout*>(grid->itemAtPosition(0, 0)->layout());
    QVERIFY(axes);
    QCOMPARE(axes->objectName(), QStringLiteral("hl") + stem);
    QCOMPARE(axes->spacing(), 2);
    QCOMPARE(axes->count(), 2 * expected.axes);
    for (int i = 0; i < expected.axes; ++i) {
        const QString axis = QString(QLatin1Char("XYZ"[i]));
        auto* label = qobject_cast<QLabel*>(axes->itemAt(2 * i)->widget());
        auto* box = qobject_cast<QDoubleSpinBox*>(axes->itemAt(2 * i + 1)->widget());
        QVERIFY(label && box);
        QCOMPARE(label->objectName(), QStringLiteral("lbl") + stem + axis);
        QCOMPARE(label->text(), axis);
        // 8 pixels, or as wide as the font needs for the letter.
        QVERIFY(label->minimumWidth() >= 8);
        QCOMPARE(label->maximumWidth(), label->minimumWidth());
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->minimumWidth());
        QCOMPARE(box->objectName(), QStringLiteral("sb") + stem + axis);
        QCOMPARE(box->parentWidget(), group);
    }
    // Only the offset group has a second cell: the button that sets it to the bone.
    QCOMPARE(grid->count(), expected.name == QLatin1String("gbAnimActionOffset") ? 2 : 1);
}

void TestPages::comboItems_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // The symbol combos code bit fields of the bone's symbol flags byte: one item per
    // value of the field. The part names are those of a body until the behaviour
    // renames them for the shown type.
    QTest::newRow("symbol type, bits 0-1") << "cbNodeSymbolType" << (1 << 2) << "Body"
                                           << "Leg";
    QTest::newRow("symbol side, bit 2") << "cbNodeSymbolSide" << (1 << 1) << "Left"
                                        << "Right";
    QTest::newRow("symbol part, bits 6-7") << "cbNodeSymbolPart" << (1 << 2) << "Root"
                                           << "Pelvis";
    QTest::newRow("impact type") << "cbNodeImpactType" << 10 << "Default"
                                 << "Forcefield";
    QTest::newRow("event type") << "cbAnimActionEventType" << 35 << "00: Play Sound"
                                << "34: Delete Actor";
}

void TestPages::comboItems()
{
    QFETCH(QString, combo);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    auto* box = window_->findChild<QComboBox*>(combo);
    QVERIFY(box);
    QVERIFY(!box->isEditable());
    QCOMPARE(box->count(), count);
    QCOMPARE(box->itemText(0), first);
    QCOMPARE(box->itemText(count - 1), last);
    const QStringList items = ItemTexts(box);
    QVERIFY(!items.contains(QString()));
    // Texts set a second time replace the items rather than adding to them.
    ui_->retranslateUi(window_.get());
    QCOMPARE(ItemTexts(box), items);
}

void TestPages::eventTypesAreNumberedByTheirIndex()
{
    QComboBox* events = ui_->cbAnimActionEventType;
    QMultiMap<QString, int> byDescription;
    for (int type = 0; type < events->count(); ++type) {
        const QString text = events->itemText(type);
        const QString prefix = QStringLiteral("%1: ").arg(type, 2, 10, QLatin1Char('0'));
        QVERIFY2(text.startsWith(prefix), qPrintable(text));
        byDescription.insert(text.mid(prefix.size()), type);
    }
    // Five descriptions stand under two numbers each; the prefix tells them apart.
    QList<QList<int>> repeated;
    for (const QString& description : byDescription.uniqueKeys()) {
        QList<int> types = byDescription.values(description);
        std::sort(types.begin(), types.end());
        if (types.size() > 1)
            repeated << types;
    }
    std::sort(repeated.begin(), repeated.end());
    QCOMPARE(repeated, (QList<QList<int>>{{1, 8}, {3, 4}, {15, 16}, {17, 18}, {19, 20}}));
    events->setCurrentIndex(8);
    QCOMPARE(events->currentText(), QStringLiteral("08: Spawn Particle"));
    // The whole list shows at once.
    QCOMPARE(events->maxVisibleItems(), events->count());
}

void TestPages::eventTypeBeyondTheListShowsNothing()
{
    // Event types and impact types are stored in wider fields than their lists cover.
    QComboBox* events = ui_->cbAnimActionEventType;
    events->setCurrentIndex(35);
    QCOMPARE(events->currentIndex(), -1);
    QVERIFY(events->currentText().isEmpty());

    QComboBox* impacts = ui_->cbNodeImpactType;
    impacts->addItem(QStringLiteral("an eleventh"));
    QCOMPARE(impacts->count(), 10);
    impacts->setCurrentIndex(10);
    QCOMPARE(impacts->currentIndex(), -1);
}

void TestPages::flagButtonsFollowTheirBit()
{
    QGroupBox* flags = ui_->gbNodeFlags;
    auto* grid = qobject_cast<QGridLayout*>(flags->layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QStringLiteral("gridLayout"));
    QCOMPARE(grid->spacing(), 0);
    QCOMPARE(grid->contentsMargins(), QMargins());
    // The connections find the buttons as the group's push buttons: there is nothing else.
    QCOMPARE(flags->findChildren<QPushButton*>().size(), 32);
    QCOMPARE(grid->count(), 32);

    for (int bit = 0; bit < 32; ++bit) {
        const QString name = QStringLiteral("btnNodeFlags%1").arg(bit);
        auto* button = flags->findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->text(), QString::number(bit));
        QCOMPARE(button->minimumSize(), QSize(24, 24));
        QCOMPARE(button->maximumSize(), QSize(24, 24));
        QVERIFY(button->font().bold());
        QCOMPARE(button->font().pointSizeF(), QFont().pointSizeF());
        QVERIFY(button->isCheckable() && !button->isChecked());
        QVERIFY(!button->autoDefault() && !button->isDefault() && !button->isFlat());

        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(button), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, bit / 9);
        QCOMPARE(column, bit % 9);
        QCOMPARE(rowSpan, 1);
        // Nine to a row; the last of the short fourth row covers two cells.
        QCOMPARE(columnSpan, bit == 31 ? 2 : 1);
    }
    QCOMPARE(ui_->btnNodeFlags17->objectName(), QStringLiteral("btnNodeFlags17"));
    QCOMPARE(ui_->btnNodeFlags31->objectName(), QStringLiteral("btnNodeFlags31"));
}

void TestPages::startState()
{
    QCOMPARE(ui_->cbNodeImpactType->currentText(), QStringLiteral("Default"));
    QCOMPARE(ui_->cbNodeSymbolType->currentIndex(), 0);
    QCOMPARE(ui_->cbAnimActionEventType->currentText(), QStringLiteral("00: Play Sound"));
    QVERIFY(!ui_->cbHPDamage->isChecked());
    // The static tab opens on the mesh page although no mesh is loaded.
    QCOMPARE(PageAt(ui_->staticStackedWidget, ui_->staticStackedWidget->currentIndex()), ui_->staticPageMesh);
    QCOMPARE(ui_->tabWidget->widget(1), ui_->tabStaticMesh);
    QCOMPARE(ui_->tabWidget->tabText(1), QStringLiteral("Static Mesh"));
    // Before the first fill the argument labels carry the form's own texts.
    QCOMPARE(ui_->lblAnimActionArg1->text(), QStringLiteral("Arg1"));
    QCOMPARE(ui_->lblAnimActionArg8->text(), QStringLiteral("Arg8"));
    // Nothing on the pages is disabled but the boxes that only display.
    QStringList disabled;
    for (QStackedWidget* stack : {ui_->stackedWidget, ui_->staticStackedWidget})
        for (int i = 0; i < stack->count(); ++i)
            for (QWidget* widget : PageAt(stack, i)->findChildren<QWidget*>())
                if (!widget->isEnabledTo(PageAt(stack, i)) &&
                    !widget->objectName().startsWith("qt_"))
                    disabled << widget->objectName();
    disabled.sort();
    QCOMPARE(disabled, QStringList({"sbAnimVersion", "sbSMVersion", "sbStaticBBMaxX",
                                    "sbStaticBBMaxY", "sbStaticBBMaxZ", "sbStaticBBMinX",
                                    "sbStaticBBMinY", "sbStaticBBMinZ", "sbStaticVersion"}));
}

void TestPages::everyTextPassesThroughTheFormContext()
{
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    ui_->retranslateUi(window_.get());
    QCoreApplication::removeTranslator(&translator);

    const auto marked = [](const QString& text) {
        return text.isEmpty() || (text.startsWith('<') && text.endsWith('>'));
    };
    QStringList unmarked;
    for (QWidget* stack : {static_cast<QWidget*>(ui_->stackedWidget), ui_->tabStaticMesh}) {
        for (QWidget* widget : stack->findChildren<QWidget*>()) {
            // The toolbar is the constructor's, not the form's.
            if (ui_->staticMeshToolbarContainer->isAncestorOf(widget))
                continue;
            QStringList texts = {widget->toolTip()};
            if (auto* label = qobject_cast<QLabel*>(widget))
                texts << label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                texts << button->text();
            if (auto* group = qobject_cast<QGroupBox*>(widget))
                texts << group->title();
            if (auto* combo = qobject_cast<QComboBox*>(widget))
                texts << ItemTexts(combo);
            if (auto* tree = qobject_cast<QTreeWidget*>(widget))
                texts << tree->headerItem()->text(0);
            for (const QString& text : texts)
                if (!marked(text))
                    unmarked << widget->objectName() + ": " + text;
        }
    }
    QCOMPARE(unmarked, QStringList());
    QCOMPARE(ui_->lblSMBBMinX->text(), QStringLiteral("<X>"));
    QCOMPARE(ui_->btnNodeFlags5->text(), QStringLiteral("<5>"));
    QCOMPARE(ui_->cbAnimActionEventType->itemText(34), QStringLiteral("<34: Delete Actor>"));
    QCOMPARE(ui_->tabWidget->tabText(1), QStringLiteral("<Static Mesh>"));
}

void TestPages::staticTrees()
{
    const QPair<QTreeWidget*, QString> trees[] = {
        // The explorer's header names its folder (none set: ".").
        {ui_->staticTreeWidgetFolder, QStringLiteral(".")},
        {ui_->staticTreeWidget, QStringLiteral("Static Mesh")}};
    for (const auto& [tree, header] : trees) {
        QCOMPARE(tree->columnCount(), 1);
        QCOMPARE(tree->headerItem()->text(0), header);
        QCOMPARE(tree->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(tree->tabKeyNavigation());
        QVERIFY(tree->isAnimated());
        QVERIFY(!tree->isSortingEnabled());
        // Hidden by the form; the window shows them once it is built.
        QVERIFY(!tree->isHeaderHidden());
        QCOMPARE(tree->header()->minimumSectionSize(), 100);
        QVERIFY(tree->header()->highlightSections());
    }
    QCOMPARE(ui_->splitter_2->orientation(), Qt::Horizontal);
    const QList<QWidget*> panes = {ui_->staticTreeWidgetFolder, ui_->staticTreeWidget,
                                   ui_->staticOpenGLWidget, ui_->staticStackedWidget};
    for (int i = 0; i < panes.size(); ++i)
        QCOMPARE(ui_->splitter_2->widget(i), panes[i]);
    QCOMPARE(ui_->staticMeshToolbarContainer->minimumHeight(), 34);
    QCOMPARE(ui_->staticMeshToolbarContainer->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
