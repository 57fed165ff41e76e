#pragma once

// The end of the paint pass after an act: the repaint manager paints and flushes in one pass, so
// the pass has ended when a paint of the window is seen. What the windowing system then does
// with the frame is not timed.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <optional>

namespace wbbench {

// Notes every paint of a widget of one window.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    // Milliseconds from act until the window has been painted, the event loop run meanwhile;
    // none if no paint comes within limitMs.
    template <class Act> std::optional<double> Time(const Act& act, qint64 limitMs) {
        painted_ = false;
        QElapsedTimer timer;
        timer.start();
        act();
        while (!painted_) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (timer.elapsed() > limitMs) {
                return std::nullopt;
            }
        }
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

    // A synthetic mouse click on the button (QTest::mouseClick, delivered inside the process,
    // not through the X server), then the event loop until the window has been painted.
    bool ClickAndWaitForPaint(QWidget* button) {
        return Time([button] { QTest::mouseClick(button, Qt::LeftButton); }, kLimitMs).has_value();
    }
    // The same for a key pressed on a widget.
    bool KeyAndWaitForPaint(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return Time([&] { QTest::keyClick(target, key, modifiers); }, kLimitMs).has_value();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            painted_ = true;
        }
        return false;
    }

private:
    // A click's or a key's repaint: two seconds are far more than any takes.
    static constexpr qint64 kLimitMs = 2000;

    QWidget* window_;
    bool painted_ = false;
};

} // namespace wbbench
