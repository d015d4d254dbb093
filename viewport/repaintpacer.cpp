/*
 * Limits a widget to about one repaint per screen refresh. Request repaints at once if a full
 * interval has passed since the last paint, and otherwise starts a single timer for the rest. The
 * widget must call Painted at each paint, as the interval is measured from there.
 */
#include "viewport/repaintpacer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

constexpr double kFallbackRefreshRate = 60.0;

} // namespace

RepaintPacer::RepaintPacer(QWidget* widget)
    : widget_(widget)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, widget_, [this] { widget_->update(); });
}

void RepaintPacer::Request()
{
    if (timer_.isActive())
        return;
    const double interval = IntervalMs();
    // Before the first paint a full interval is assumed, so the first request goes through at
    // once.
    const double since = sincePaint_.isValid() ? double(sincePaint_.nsecsElapsed()) / 1e6 : interval;
    if (since >= interval) {
        widget_->update();
        return;
    }
    // Rounded up so as not to fire early: 5 ms into a 16.67 ms interval waits 12 ms.
    timer_.start(int(std::ceil(interval - since)));
}

void RepaintPacer::Painted()
{
    sincePaint_.start();
}

double RepaintPacer::IntervalMs() const
{
    // An interval of 0 or less means following the screen's rate.
    if (fixedInterval_ > 0.0)
        return fixedInterval_;
    const QWindow* window = widget_->window()->windowHandle();
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    const double rate = screen ? double(screen->refreshRate()) : 0.0;
    return 1000.0 / (rate > 0.0 ? rate : kFallbackRefreshRate);
}

void RepaintPacer::SetInterval(double milliseconds)
{
    fixedInterval_ = milliseconds;
}
