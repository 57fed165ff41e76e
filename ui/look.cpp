#include "look.h"

#include <QFontMetricsF>
#include <QPalette>
#include <QScreen>
#include <QWidget>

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

void CentreOnScreen(QWidget* window) {
    if (const QScreen* screen = window->screen()) {
        window->move(screen->availableGeometry().center() - window->rect().center());
    }
}

QColor ColourFromBgr(unsigned bgr) {
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}

QString ToQString(wb::TextView text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}
QString Utf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
wb::Text FromQString(const QString& text) {
    return text.toStdU32String();
}

} // namespace wbui
