#include "look.h"

#include "window_place.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <utility>

namespace wbui {

QFont UiFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont FixedFont() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(11);
    // The listings' header cells and number frames stand over columns 7 pixels apart, the
    // pitch of the 11-pixel face they were drawn for; this face is a little narrower.
    font.setLetterSpacing(QFont::AbsoluteSpacing,
                          7.0 - QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')));
    return font;
}

void UseReadableDisabledTexts(QWidget* window) {
    const QColor grey(72, 72, 72);
    QPalette palette = window->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
        palette.setColor(QPalette::Disabled, role, grey);
    }
    window->setPalette(palette);
}

void GreyDisabledControls(QWidget* window) {
    // About 2.3 : 1 on the light grey of the buttons' face: plainly grey, still legible.
    const QColor greyed(160, 160, 160);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        QPalette palette = button->palette();
        // Buttons draw their caption in ButtonText, check and radio boxes in WindowText.
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, greyed);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, greyed);
        button->setPalette(palette);
    }
}

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetForeground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void SetEntryBackground(QWidget* entry, const QColor& colour) {
    QPalette palette = entry->palette();
    palette.setColor(QPalette::Base, colour);
    entry->setPalette(palette);
}

namespace {

void CentreFrame(QWidget* window) {
    if (const QScreen* screen = window->screen()) {
        // A window's position is its frame's.
        const QRect frame(QPoint(), window->frameGeometry().size());
        window->move(screen->availableGeometry().center() - frame.center());
    }
}

// Places the window again the first time it is shown, moved or painted with a frame around it,
// which is when the window manager has put its decoration on; then it leaves it alone.
class AgainWhenFramed : public QObject {
public:
    AgainWhenFramed(QWidget* window, std::function<void()> place)
        : QObject(window), window_(window), place_(std::move(place)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == window_ &&
            (type == QEvent::Show || type == QEvent::Move || type == QEvent::Paint) &&
            window_->isVisible() && window_->frameGeometry().size() != window_->size()) {
            window_->removeEventFilter(this);
            place_();
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> place_;
};

// Places the window when it is first shown, then again when it is framed.
class FirstWhenShown : public QObject {
public:
    FirstWhenShown(QWidget* window, std::function<void()> place)
        : QObject(window), window_(window), place_(std::move(place)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            place_();
            new AgainWhenFramed(window_, place_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> place_;
};

// The window at its full size where that leaves clearOf in view, else smaller (down to its
// minimum size) beside it.
void PlaceFrameClearOf(QWidget* window, const QWidget* clearOf, QSize full) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // What the window manager's frame adds to the window.
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize least = window->minimumSize() + frame;
    const QRect avoided = clearOf->frameGeometry();
    const wblayout::Rect at =
        wblayout::ClearCorner({area.x(), area.y(), area.width(), area.height()},
                              full.width() + frame.width(), full.height() + frame.height(),
                              {avoided.x(), avoided.y(), avoided.width(), avoided.height()},
                              {least.width(), least.height()});
    window->resize(at.width - frame.width(), at.height - frame.height());
    window->move(at.left, at.top);
}

} // namespace

void CentreOnScreen(QWidget* window) {
    CentreFrame(window);
    new AgainWhenFramed(window, [window] { CentreFrame(window); });
}

void PlaceClearOf(QWidget* window, const QWidget* clearOf) {
    const QSize full = window->size();
    new FirstWhenShown(window,
                       [window, clearOf, full] { PlaceFrameClearOf(window, clearOf, full); });
}

QString ToQString(wb::TextView text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}
QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
wb::Text FromQString(const QString& text) {
    return text.toStdU32String();
}

void PaintFocusFrame(QWidget* control) {
    if (!control->hasFocus()) {
        return;
    }
    QPainter painter(control);
    QPen pen(control->palette().color(QPalette::Active, QPalette::Highlight));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.drawRect(control->rect().adjusted(1, 1, -1, -1));
}

} // namespace wbui
