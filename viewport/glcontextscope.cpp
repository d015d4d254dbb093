/*
 * Switches to a widget's OpenGL context only when it is not current already, and undoes just that
 * switch on destruction, so scopes for the same widget can nest.
 */
#include "viewport/glcontextscope.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

GLContextScope::GLContextScope(QOpenGLWidget* widget)
    : widget_(widget)
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (!widget_) {
        current_ = current != nullptr;
        return;
    }
    QOpenGLContext* own = widget_->context();
    if (!own || !own->isValid())
        return;
    if (current == own) {
        current_ = true;
        return;
    }
    if (current) {
        previous_ = current;
        previousSurface_ = current->surface();
        // Asked before the switch, because GL answers for the current context only.
        GLint framebuffer = 0;
        current->functions()->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        previousFramebuffer_ = static_cast<quint32>(framebuffer);
    }
    widget_->makeCurrent();
    switched_ = true;
    current_ = QOpenGLContext::currentContext() == own;
}

GLContextScope::~GLContextScope()
{
    // A scope that found its context already current must not release it under its caller.
    if (!switched_)
        return;
    widget_->doneCurrent();
    if (previous_ && previousSurface_ && previous_->makeCurrent(previousSurface_))
        previous_->functions()->glBindFramebuffer(GL_FRAMEBUFFER, previousFramebuffer_);
}
