#pragma once
// Paces the repaints that a viewport's 1 ms tick asks for to the refresh rate of its
// screen. Where nothing waits for vertical sync (software OpenGL under X) every update()
// draws a frame, hundreds a second. A request at least one refresh interval after the
// last paint updates at once; one within it arms a single-shot timer for the rest of
// the interval, which absorbs every further request. With vertical sync the paints come
// at that rate anyway and nothing changes. Direct input handlers still call update().

#include <QElapsedTimer>
#include <QTimer>

class QWidget;

class RepaintPacer
{
public:
    explicit RepaintPacer(QWidget* widget);
    RepaintPacer(const RepaintPacer&) = delete;
    RepaintPacer& operator=(const RepaintPacer&) = delete;

    void Request();
    // The widget painted a frame (called at the start of its paintGL).
    void Painted();
    // Milliseconds of one refresh of the widget's screen, 60 Hz when it does not say;
    // or the interval given to SetInterval.
    double IntervalMs() const;
    // A fixed interval instead of the screen's (tests); 0 goes back to the screen's.
    void SetInterval(double milliseconds);
    bool Waiting() const { return timer_.isActive(); }

private:
    QWidget* widget_;
    QElapsedTimer sincePaint_;
    QTimer timer_;
    double fixedInterval_ = 0.0;
};
