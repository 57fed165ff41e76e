#pragma once

// The screen as the X server holds it, read back two ways: the root window's pixels
// (xcb_get_image, through QScreen), and a dump by `xwd -root`, which pieces the picture
// together window by window through their colormaps. Both are empty off X11.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QtEndian>

#include <cstdint>
#include <cstring>

inline bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Has the X server hold the windows as they are now, before their pixels are read back: what
// the server has sent so far handled (a window raised or moved away from is exposed again), each
// shown window painted and its picture handed over, and every request carried out (xwd reads
// through a connection of its own).
inline void DrawnOnTheServer() {
    QGuiApplication::sync();
    QCoreApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->repaint();
        }
    }
    QGuiApplication::sync();
}

// Part of the root window, in screen coordinates.
inline QImage RootPixels(const QRect& area) {
    if (!OnX11()) {
        return {};
    }
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Part of `xwd -root -silent`, for a 24-bit true colour screen (red in the high byte), 3 or 4
// bytes a pixel: xwd writes 24 bits in 4 bytes when it pieces windows of several colormaps
// together.
inline QImage XwdPixels(const QRect& area) {
    if (!OnX11()) {
        return {};
    }
    QProcess xwd;
    xwd.start(QStringLiteral("xwd"), {QStringLiteral("-root"), QStringLiteral("-silent")});
    if (!xwd.waitForFinished(10000) || xwd.exitCode() != 0) {
        return {};
    }
    const QByteArray dump = xwd.readAllStandardOutput();
    // The header is 25 big-endian 32-bit fields; the colormap entries follow it, 12 bytes each.
    if (dump.size() < 100) {
        return {};
    }
    const auto field = [&dump](int index) {
        return qFromBigEndian<std::uint32_t>(dump.constData() + 4 * index);
    };
    const std::uint32_t headerSize = field(0);
    const auto width = static_cast<int>(field(4));
    const auto height = static_cast<int>(field(5));
    const std::uint32_t byteOrder = field(7); // 0: least significant byte first
    const std::uint32_t bitsPerPixel = field(11);
    const std::uint32_t bytesPerLine = field(12);
    const std::uint32_t colours = field(19);
    const qsizetype start = static_cast<qsizetype>(headerSize) + 12 * colours;
    const int bytesPerPixel =
        bitsPerPixel == 32 || bytesPerLine >= 4u * static_cast<unsigned>(width) ? 4 : 3;
    if ((bitsPerPixel != 32 && bitsPerPixel != 24) ||
        dump.size() < start + static_cast<qsizetype>(bytesPerLine) * height) {
        return {};
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const char* line = dump.constData() + start + static_cast<qsizetype>(bytesPerLine) * y;
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(line + bytesPerPixel * x);
            std::uint32_t pixel = 0;
            for (int i = 0; i < bytesPerPixel; ++i) {
                const int shift = byteOrder == 0 ? 8 * i : 8 * (bytesPerPixel - 1 - i);
                pixel |= static_cast<std::uint32_t>(bytes[i]) << shift;
            }
            out[x] = 0xFF000000u | (pixel & 0xFFFFFFu);
        }
    }
    return image.copy(area);
}

// A window's picture for a look by eye: on X11 as the screen shows it, the window raised above
// the others; elsewhere as the window renders itself.
inline QImage ScreenPicture(QWidget* window) {
    if (!OnX11()) {
        return window->grab().toImage();
    }
    window->show();
    window->raise();
    if (!QTest::qWaitForWindowExposed(window)) {
        return {};
    }
    DrawnOnTheServer();
    return RootPixels(QRect(window->mapToGlobal(QPoint()), window->size()));
}
