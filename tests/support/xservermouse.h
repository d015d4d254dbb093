#pragma once
// Mouse clicks made by the X server itself (its XTEST extension), so that they arrive as
// any user's would, for the tests that run on a real display. The few Xlib and XTEST
// calls needed are looked up at run time, so the tests need the libraries but not their
// development headers.

#include <QPoint>

#include <dlfcn.h>

namespace vt::test {

class XServerMouse
{
public:
    XServerMouse()
    {
        x11_ = dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_)
            return;
        openDisplay_ = reinterpret_cast<OpenDisplay>(dlsym(x11_, "XOpenDisplay"));
        closeDisplay_ = reinterpret_cast<CloseDisplay>(dlsym(x11_, "XCloseDisplay"));
        flush_ = reinterpret_cast<Flush>(dlsym(x11_, "XFlush"));
        motion_ = reinterpret_cast<FakeMotion>(dlsym(xtst_, "XTestFakeMotionEvent"));
        button_ = reinterpret_cast<FakeButton>(dlsym(xtst_, "XTestFakeButtonEvent"));
        if (openDisplay_ && closeDisplay_ && flush_ && motion_ && button_)
            display_ = openDisplay_(nullptr);
    }
    ~XServerMouse()
    {
        if (display_)
            closeDisplay_(display_);
    }
    bool ready() const { return display_ != nullptr; }
    void leftClick(const QPoint& global) { click(global, 1); }
    void rightClick(const QPoint& global) { click(global, 3); }

private:
    void click(const QPoint& global, unsigned int button)
    {
        motion_(display_, -1, global.x(), global.y(), 0);
        button_(display_, button, 1, 0);
        button_(display_, button, 0, 0);
        flush_(display_);
    }

    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using Flush = int (*)(void*);
    using FakeMotion = int (*)(void*, int, int, int, unsigned long);
    using FakeButton = int (*)(void*, unsigned int, int, unsigned long);
    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* display_ = nullptr;
    OpenDisplay openDisplay_ = nullptr;
    CloseDisplay closeDisplay_ = nullptr;
    Flush flush_ = nullptr;
    FakeMotion motion_ = nullptr;
    FakeButton button_ = nullptr;
};

} // namespace vt::test
