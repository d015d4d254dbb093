#pragma once
// Placeholder until the viewport is built.

#include <QOpenGLWidget>

class VTOpenGLWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit VTOpenGLWidget(QWidget* parent = nullptr) : QOpenGLWidget(parent) {}
};
