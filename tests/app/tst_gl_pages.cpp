// The pages in a shown window on a real display: the Tab key walks each page in the
// order its widgets were made, and the static tab's splitter gives the window's extra
// width to the viewport.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "testsupport.h"
#include "viewport/vtopenglwidget.h"

#include <QtTest>

namespace {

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
    void tabFollowsCreationOrder_data();
    void tabFollowsCreationOrder();
    void staticSplitterWidensTheViewport();
};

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
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << FocusedName();
    }
    QCOMPARE(visited, order);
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
