// Preloaded into a Qt Widgets program (LD_PRELOAD), unchanged: ends the process as soon as its
// first window has been painted and flushed, after writing one line to standard output. The
// start-up timer reads that line to time a fresh process up to its first frame.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <unistd.h>

namespace {

class FirstFrame : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            seen_ = true;
            // Painting and flushing the backing store happen in one pass of the repaint
            // manager; a queued call runs once that pass has returned.
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    const char line[] = "painted\n";
                    [[maybe_unused]] const auto written = write(1, line, sizeof line - 1);
                    _exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};

void InstallFirstFrameProbe() {
    qApp->installEventFilter(new FirstFrame);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstFrameProbe)
