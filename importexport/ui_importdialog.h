#pragma once
// The import dialog's form, built in code: one pointer member per object, named like
// the object and declared in creation order. Three pages: the model, options and output
// paths; the success page; the error page.

#include <QtWidgets>

namespace Ui {

class ImportDialog
{
public:
    QStackedWidget* stackedWidget = nullptr;
    QWidget* pageStart = nullptr;
    QWidget* layoutWidget = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* lblModelPath = nullptr;
    QLineEdit* txtModelPath = nullptr;
    QPushButton* btnModelBrowse = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QGridLayout* gridLayout_9 = nullptr;
    QFrame* frame_2 = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QCheckBox* cbGenNormals = nullptr;
    QFrame* frame_3 = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QCheckBox* cbFlipUV = nullptr;
    QFrame* frame_6 = nullptr;
    QGridLayout* gridLayout_7 = nullptr;
    QCheckBox* cbFlipWindingOrder = nullptr;
    QFrame* frame_4 = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QCheckBox* cbCreateKMat = nullptr;
    QFrame* frame_5 = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
    QCheckBox* cbCopyTexs = nullptr;
    QFrame* frame = nullptr;
    QGridLayout* gridLayout = nullptr;
    QCheckBox* cbSwapYZ = nullptr;
    QFrame* frame_7 = nullptr;
    QGridLayout* gridLayout_6 = nullptr;
    QCheckBox* cbRotatePitch = nullptr;
    QFrame* frame_8 = nullptr;
    QGridLayout* gridLayout_8 = nullptr;
    QLabel* lblScale = nullptr;
    QDoubleSpinBox* sbScale = nullptr;
    QGroupBox* groupBox = nullptr;
    QWidget* layoutWidget_3 = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* txtkmatPath = nullptr;
    QPushButton* btnkmatPathBrowse = nullptr;
    QWidget* layoutWidget_4 = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* txtTextureDir = nullptr;
    QPushButton* btnTextureDirBrowse = nullptr;
    QWidget* layoutWidget1 = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* txtT2Dir = nullptr;
    QPushButton* btnT2DirBrowse = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnImport = nullptr;
    QWidget* pageSuccess = nullptr;
    QLabel* label = nullptr;
    QLabel* lblSuccessText = nullptr;
    QListWidget* listSuccess = nullptr;
    QPushButton* btnSuccess = nullptr;
    QLabel* label_3 = nullptr;
    QWidget* pageError = nullptr;
    QLabel* lblError = nullptr;
    QListWidget* listErrors = nullptr;
    QPushButton* btnErrorBack = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* banner = nullptr;

    // Builds the form on the dialog with page 0 current, sets its texts and connects the
    // dialog's button slots by name.
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
    // After a text changed: none is cut short.
    void FitTexts();
};

} // namespace Ui
