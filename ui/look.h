#pragma once

#include "text.h"

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace wbui {

// The workbench's face: a sans face of fixed pixel size (the desktop's DPI cannot move the
// fixed layout), a fixed-pitch face for the listings, and window colours through palettes.
QFont UiFont(int pixels = 11, bool bold = false);
QFont FixedFont();
// Disabled texts in a grey that keeps 4.5 : 1 against every face the workbench draws them on
// (silver formula fields, the light grey of disabled entries): the data views and captions of a
// disabled window stay readable. Set on a window before its controls, which take it from it.
void UseReadableDisabledTexts(QWidget* window);
// Disabled buttons, check boxes and radio buttons of a window drawn in a light grey, so that a
// control that does nothing looks it; the data views keep the readable grey. Called once the
// window's controls are made.
void GreyDisabledControls(QWidget* window);
void SetBackground(QWidget* widget, const QColor& colour);
void SetForeground(QWidget* widget, const QColor& colour);
// The background of an entry's text area.
void SetEntryBackground(QWidget* entry, const QColor& colour);
// Places a top-level window's frame in the middle of its screen's free area, and once more
// when the window manager has framed it: before that the title bar's height is unknown.
void CentreOnScreen(QWidget* window);
// Places a top-level window, when it is first shown and once more when the window manager has
// framed it, where it leaves clearOf in view (wblayout::ClearCorner): in a corner of its
// screen's free area at its size, else smaller beside clearOf; for a window read beside the main
// window. Moved or resized by the user, it stays as it was put.
void PlaceClearOf(QWidget* window, const QWidget* clearOf);

// A frame in the highlight colour around a focused control that the style marks with none (a
// check box without a caption, a flat button): drawn by the control's paintEvent, after it.
void PaintFocusFrame(QWidget* control);

// The Qt boundary of the core's texts.
QString ToQString(wb::TextView text);
QString FromUtf8(std::string_view utf8);
wb::Text FromQString(const QString& text);

} // namespace wbui
