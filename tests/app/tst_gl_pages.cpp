// The pages in a shown window on a real display, with the fonts the editor gets there:
// every page shows its widgets, texts and values whole or scrolls them into view, the
// Tab key walks each page in the order its widgets were made, and the static tab's
// splitter gives the window's extra width to the viewport.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "fixturewindow.h"
#include "testsupport.h"
#include "viewport/vtopenglwidget.h"

#include <QRegularExpression>
#include <QtTest>

using Path = QVector<int>;
Q_DECLARE_METATYPE(Path)

namespace {

// The widest value a coordinate or float box must show whole: four digits before the
// point, six decimals.
constexpr double kWidestShownValue = -1234.567891;

QScrollArea* CurrentArea(const QStackedWidget* stack)
{
    return qobject_cast<QScrollArea*>(stack->currentWidget());
}

QString Where(const QWidget* widget, const QString& what)
{
    return widget->objectName() + QStringLiteral(": ") + what;
}

// A text wider than the room it is drawn in.
void CheckText(QStringList& cut, const QWidget* widget, const QString& text, int room)
{
    const int width = widget->fontMetrics().horizontalAdvance(text);
    if (width > room)
        cut << Where(widget, QStringLiteral("\"%1\" needs %2, has %3").arg(text).arg(width).arg(room));
}

void CheckLabel(QStringList& cut, const QLabel* label)
{
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        CheckText(cut, label, line, label->contentsRect().width());
}

void CheckButton(QStringList& cut, const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const auto contents =
        qobject_cast<const QCheckBox*>(button) ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents;
    CheckText(cut, button, button->text(), button->style()->subElementRect(contents, &option, button).width());
}

void CheckGroupTitle(QStringList& cut, const QGroupBox* group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    if (!group->rect().contains(title))
        cut << Where(group, QStringLiteral("title \"%1\" runs out of the group").arg(group->title()));
}

// Any of the items may be the shown one.
void CheckComboItems(QStringList& cut, const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    // The label is drawn a pixel inside each side of the edit field.
    const int room =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
    for (int i = 0; i < combo->count(); ++i)
        CheckText(cut, combo, combo->itemText(i), room);
}

// A box shows its value whole: a whole number at either end of its range, a float of four
// digits before the point with its six decimals.
void CheckBoxValues(QStringList& cut, QAbstractSpinBox* box)
{
    const QLineEdit* edit = box->findChild<QLineEdit*>();
    // A line edit keeps 2 pixels on each side of its text and scrolls the text once it
    // needs more than what is left, its cursor included.
    const int room = edit->contentsRect().width() - 2 * 2 - 1;
    const QSignalBlocker quiet(box);
    if (auto* number = qobject_cast<QSpinBox*>(box)) {
        const int value = number->value();
        for (int end : {number->minimum(), number->maximum()}) {
            number->setValue(end);
            CheckText(cut, box, box->text(), room);
        }
        number->setValue(value);
    } else if (auto* real = qobject_cast<QDoubleSpinBox*>(box)) {
        const double value = real->value();
        real->setValue(kWidestShownValue);
        CheckText(cut, box, box->text(), room);
        real->setValue(value);
    }
}

// What of the shown page is cut short: a widget out of the page or out of the widget
// that holds it, a page that its pane's scroll bars do not reach to its end, and texts
// and values wider than the room they get.
QStringList CutOnPage(QScrollArea* area, const QString& shown)
{
    QStringList cut;
    QWidget* page = area->widget();
    const QWidget* pane = area->viewport();
    if (page->width() > pane->width() + area->horizontalScrollBar()->maximum() ||
        page->height() > pane->height() + area->verticalScrollBar()->maximum())
        cut << Where(page, QStringLiteral("beyond the scroll bars"));
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        // Hidden for the whole run, or a part of a box.
        if (!widget->isVisibleTo(page) || widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
            continue;
        const QRect inPage(widget->mapTo(page, QPoint(0, 0)), widget->size());
        if (!page->rect().contains(inPage))
            cut << Where(widget, QStringLiteral("out of the page"));
        else if (!widget->parentWidget()->rect().contains(widget->geometry()))
            cut << Where(widget, QStringLiteral("out of %1").arg(widget->parentWidget()->objectName()));
        if (auto* label = qobject_cast<QLabel*>(widget))
            CheckLabel(cut, label);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            CheckButton(cut, button);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            CheckGroupTitle(cut, group);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            CheckComboItems(cut, combo);
        else if (auto* box = qobject_cast<QAbstractSpinBox*>(widget))
            CheckBoxValues(cut, box);
    }
    for (QString& entry : cut)
        entry.prepend(shown);
    return cut;
}

// The title with every number in it as wide as a record index gets.
QString WidestTitle(const QString& title)
{
    QString widest = title;
    widest.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("65535"));
    return widest;
}

// The named widget that holds the focus (a spin box for its inner line edit).
QString FocusedName()
{
    QWidget* widget = QApplication::focusWidget();
    while (widget && (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")))
        widget = widget->parentWidget();
    return widget ? widget->objectName() : QString();
}

QStringList FlagButtonsInCreationOrder()
{
    QStringList names;
    for (int bit : {2,  8, 16, 17, 14, 0,  3,  11, 18, 13, 4,  9,  15, 7,  6,  10,
                    12, 1, 5,  20, 26, 22, 23, 29, 21, 28, 24, 31, 19, 27, 30, 25})
        names << QStringLiteral("btnNodeFlags%1").arg(bit);
    return names;
}

} // namespace

class TestGlPages : public QObject
{
    Q_OBJECT

private slots:
    void everyPageShowsItsFieldsWhole_data();
    void everyPageShowsItsFieldsWhole();
    void tabFollowsCreationOrder_data();
    void tabFollowsCreationOrder();
    void staticSplitterWidensTheViewport();
};

void TestGlPages::everyPageShowsItsFieldsWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<Path>>("records");

    // Every page kind; records that relabel a page each get shown.
    const int S = MainWindow::SkinnedMeshDocument, A = MainWindow::AnimationDocument,
              T = MainWindow::StaticMeshDocument;
    QTest::newRow("skinned mesh") << S << QVector<Path>{{0}};
    QTest::newRow("child bone index") << S << QVector<Path>{{0, 0, 0, 0, 1}};
    QTest::newRow("hot points, with effects and dealing damage") << S << QVector<Path>{{0, 1, 0}, {0, 1, 1}};
    QTest::newRow("bones, one of each symbol type") << S << QVector<Path>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}};
    QTest::newRow("surface") << S << QVector<Path>{{0, 2, 1}};
    QTest::newRow("triangle index") << S << QVector<Path>{{0, 2, 0, 0, 4}};
    QTest::newRow("vertex") << S << QVector<Path>{{0, 3, 5}};
    QTest::newRow("animation") << A << QVector<Path>{{0}};
    QTest::newRow("block") << A << QVector<Path>{{0, 1}};
    QTest::newRow("bone record") << A << QVector<Path>{{0, 1, 0, 2}};
    QTest::newRow("frame") << A << QVector<Path>{{0, 0, 1, 2}};
    QTest::newRow("translation key") << A << QVector<Path>{{0, 0, 2, 1, 2}};
    QTest::newRow("rotation key") << A << QVector<Path>{{0, 1, 3, 0, 1}};
    QTest::newRow("key frame actions") << A << QVector<Path>{{0, 0, 4, 0}, {0, 0, 4, 1}, {0, 1, 4, 0}};
    QTest::newRow("static mesh") << T << QVector<Path>{{0}};
    QTest::newRow("static surface") << T << QVector<Path>{{0, 0, 2}};
    QTest::newRow("static triangle index") << T << QVector<Path>{{0, 0, 2, 0, 4}};
    QTest::newRow("static vertex") << T << QVector<Path>{{0, 1, 5}};
}

void TestGlPages::everyPageShowsItsFieldsWhole()
{
    QFETCH(int, kind);
    QFETCH(QVector<Path>, records);
    vt::test::FixtureWindowSession session;
    session.Reload();
    MainWindow& window = *session.window;
    // The window's own size, then wider.
    const QSize defaultSize = window.size();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    vt::test::KeepGraphicsDriversLoaded();
    const QStackedWidget* stack =
        kind == MainWindow::StaticMeshDocument ? window.ui->staticStackedWidget : window.ui->stackedWidget;

    for (const QSize& size : {defaultSize, defaultSize + QSize(400, 0)}) {
        window.resize(size);
        for (const Path& record : records) {
            session.Select(kind, record);
            QScrollArea* area = CurrentArea(stack);
            QVERIFY(area);
            const QString shown = QStringLiteral("%1 wide, record %2: ")
                                      .arg(size.width())
                                      .arg(MainWindow::ItemFromPath(session.Tree(kind), record)->text(0));
            // The layouts settle once the events of the fill have run.
            QTRY_COMPARE(CutOnPage(area, shown).join(QLatin1Char('\n')), QString());
            // The pane starts wide enough to show a page's fields side by side.
            if (size == defaultSize)
                QVERIFY2(area->horizontalScrollBar()->maximum() == 0, qPrintable(shown + "scrolls sideways"));

            // The title as wide as the largest record numbers make it.
            auto* form = qobject_cast<QFormLayout*>(area->widget()->layout());
            QVERIFY2(form, qPrintable(shown));
            auto* title = qobject_cast<QLabel*>(form->itemAt(0, QFormLayout::SpanningRole)->widget());
            QVERIFY2(title, qPrintable(shown));
            title->setText(WidestTitle(title->text()));
            QTRY_COMPARE(CutOnPage(area, shown).join(QLatin1Char('\n')), QString());
        }
    }

    // The argument labels of every event type, which the fill renames.
    if (stack->currentIndex() == 14) {
        AnimAction action = vt::test::Action(0, 0);
        for (int type = 0; type < window.ui->cbAnimActionEventType->count(); ++type) {
            action.eventType = quint16(type);
            window.FillKeyFrameActionArgs(action);
            const QString shown = QStringLiteral("event type %1: ").arg(type);
            QTRY_COMPARE(CutOnPage(CurrentArea(stack), shown).join(QLatin1Char('\n')), QString());
        }
    }
}

void TestGlPages::tabFollowsCreationOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");

    // The pages whose rows were made out of their top-to-bottom order.
    QTest::newRow("hot point") << 3
                               << QStringList{"cbHPDamage",
                                              "sbHPOriginX",
                                              "sbHPOriginY",
                                              "sbHPOriginZ",
                                              "sbHPParticleEffect2ID",
                                              "sbHPParticleEffect1ID",
                                              "sbHPFlags",
                                              "sbHPNodeID"};
    QTest::newRow("bone") << 4
                          << QStringList{"sbNodeBBMinX",     "sbNodeBBMinY",
                                         "sbNodeBBMinZ",     "sbNodeBBMaxX",
                                         "sbNodeBBMaxY",     "sbNodeBBMaxZ",
                                         "cbNodeSymbolType", "cbNodeSymbolSide",
                                         "cbNodeSymbolPart", "cbNodeImpactType",
                                         "sbNodeParentNode", "sbNodeDamageScale"} +
                                 FlagButtonsInCreationOrder();
    QTest::newRow("animation") << 9 << QStringList{"sbAnimID",         "sbAnimBlendStart",
                                                   "sbAnimBlendEnd",   "sbAnimSpeed",
                                                   "sbAnimLoopFrame",  "sbAnimFrameScale",
                                                   "sbAnimBlendLength"};
    QTest::newRow("key frame action")
        << 14
        << QStringList{"sbAnimActionFrame",   "sbAnimActionNode",    "cbAnimActionEventType",
                       "sbAnimActionArg1",    "sbAnimActionArg2",    "sbAnimActionArg3",
                       "sbAnimActionArg4",    "sbAnimActionArg5",    "sbAnimActionArg6",
                       "sbAnimActionArg7",    "sbAnimActionArg8",    "sbAnimActionOffsetX",
                       "sbAnimActionOffsetY", "sbAnimActionOffsetZ", "btnAnimActionPosToBone"};
}

void TestGlPages::tabFollowsCreationOrder()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);
    vt::test::TemporarySettings settings;
    settings.SeedFolders();
    MainWindow window;
    window.ui->tabWidget->setCurrentIndex(0);
    window.ui->stackedWidget->setCurrentIndex(page);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    vt::test::KeepGraphicsDriversLoaded();

    QWidget* first = window.findChild<QWidget*>(order.first());
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(FocusedName(), order.first());
    QStringList visited = {FocusedName()};
    // The pane scrolls each field that the Tab key reaches into view.
    QStringList outOfView;
    const QWidget* pane = qobject_cast<QScrollArea*>(window.ui->stackedWidget->currentWidget())->viewport();
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << FocusedName();
        const QWidget* focus = QApplication::focusWidget();
        if (!pane->rect().contains(focus->mapTo(pane, focus->rect().center())))
            outOfView << FocusedName();
    }
    QCOMPARE(visited, order);
    QCOMPARE(outOfView, QStringList());
}

void TestGlPages::staticSplitterWidensTheViewport()
{
    vt::test::TemporarySettings settings;
    settings.SeedFolders();
    MainWindow window;
    Ui::MainWindow* ui = window.ui;
    window.resize(1280, 720);
    ui->tabWidget->setCurrentIndex(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    vt::test::KeepGraphicsDriversLoaded();
    QSplitter* splitter = ui->splitter_2;
    QTRY_VERIFY(splitter->width() > 0 && ui->staticOpenGLWidget->isVisible());

    const QList<QWidget*> panes = {ui->staticTreeWidgetFolder, ui->staticTreeWidget,
                                   ui->staticOpenGLWidget, ui->staticStackedWidget};
    const int minimumWidths[] = {100, 32, 10, 250};
    const QList<int> before = splitter->sizes();
    QCOMPARE(before.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(before[i] >= minimumWidths[i], qPrintable(panes[i]->objectName()));
        // Every pane but the viewport gets just the width it asks for.
        if (i != 2)
            QCOMPARE(before[i], panes[i]->sizeHint().width());
    }
    QVERIFY(before[2] > panes[2]->sizeHint().width());

    // More width goes to the viewport alone.
    window.resize(1280 + 300, 720);
    QTRY_COMPARE(splitter->sizes()[2], before[2] + 300);
    const QList<int> after = splitter->sizes();
    for (int i : {0, 1, 3})
        QCOMPARE(after[i], before[i]);
}

QTEST_MAIN(TestGlPages)
#include "tst_gl_pages.moc"
