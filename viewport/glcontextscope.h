#pragma once
// Makes a viewport's OpenGL context current for the lifetime of the object and then puts
// back whatever context, surface and framebuffer were current before, so GL objects are
// always created in the context they belong to, also when another viewport's context
// happened to be current.

#include <QtGlobal>

class QOpenGLContext;
class QOpenGLWidget;
class QSurface;

class GLContextScope
{
public:
    // widget null: the caller's current context is used as it is.
    explicit GLContextScope(QOpenGLWidget* widget);
    ~GLContextScope();
    GLContextScope(const GLContextScope&) = delete;
    GLContextScope& operator=(const GLContextScope&) = delete;

    // False when the widget has no context yet (it was never shown), or, without a
    // widget, when no context is current.
    bool IsCurrent() const { return current_; }

private:
    QOpenGLWidget* widget_ = nullptr;
    QOpenGLContext* previous_ = nullptr;
    QSurface* previousSurface_ = nullptr;
    quint32 previousFramebuffer_ = 0;
    bool current_ = false;
    bool switched_ = false;
};
