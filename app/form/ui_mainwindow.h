#pragma once
// The main window's form, built in code: one pointer member per object, named like
// the object and declared in creation order. setupUi builds the frame, tab 0's layout
// and tabs 2 to 4 (app/form/); the property pages of tab 0 and the whole of tab 1 are
// built by the page builders (app/pages/), which setupUi calls where their widgets
// are created.

#include <QtWidgets>

class VTOpenGLWidget;
class VTTreeView;

namespace Ui {

class MainWindow
{
public:
    // ==== actions =====================================================================

    // ==== central widget and tab 0 up to the property pages ==========================
    QWidget* centralWidget = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* tabSkinnedMesh = nullptr;
    QStackedWidget* stackedWidget = nullptr;

    // ==== tab 0 property pages 0 to 7 (skinned mesh) ==================================
    QWidget* Empty = nullptr;
    QWidget* SkinnedMesh = nullptr;
    QWidget* ChildNodeIndex = nullptr;
    QWidget* HotPoint = nullptr;
    QWidget* Node = nullptr;
    QWidget* Surface = nullptr;
    QWidget* TriangleIndex = nullptr;
    QWidget* Vertex = nullptr;

    // ==== tab 0 property pages 8 to 14 (animation) ====================================
    QWidget* animPageAnim = nullptr;
    QWidget* animPageBlock = nullptr;
    QWidget* animPageNode = nullptr;
    QWidget* animPageFrame = nullptr;
    QWidget* animPageTranslation = nullptr;
    QWidget* animPageRotation = nullptr;
    QWidget* animPageAction = nullptr;

    // ==== tab 0 after the property pages ===========================================

    // ==== tab 1 (static mesh) ==========================================================
    QWidget* tabStaticMesh = nullptr;

    // ==== tabs 2 to 4 ===================================================================

    // ==== menu bar, status bar and dock ===========================================

    // ==== set-up ==========================================================================
    void setupUi(QMainWindow* MainWindow);
    void retranslateUi(QMainWindow* MainWindow);

    // Property pages and tab 1 (app/pages/).
    void setupSkinnedPages();
    void setupAnimPages();
    void setupStaticTab();
    void retranslateSkinnedPages();
    void retranslateAnimPages();
    void retranslateStaticTab();
    // The start state that setupUi's tail gives the pages once their texts are set.
    void finishPages();
};

} // namespace Ui
