#pragma once

#include "window_layout.h"

#include <functional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class QWidget;

namespace wbui {

QFont FontOf(const wblayout::Font& font);
Qt::Alignment AlignmentOf(wblayout::Align align);
QColor ColourOf(wblayout::Colour colour);

// A window's title, title-bar buttons, size, face and background, from its table.
void ApplyWindowLayout(QWidget* window, const wblayout::Window& layout);

// Makes a Lines or Boxes row's controls where the row stands, and returns the ones that take
// the focus by Tab, in their Tab order.
using RepeatedControls = std::function<std::vector<QWidget*>(const wblayout::Control& row)>;

// Makes the window's controls from its table, row by row, and sets their Tab order. Returns
// them parallel to the rows: a Lines or Boxes row has none of its own. What a control does is
// the window's to connect, by the control's name.
std::vector<QWidget*> BuildControls(QWidget* window, const wblayout::Window& layout,
                                    const RepeatedControls& repeated = {});

// The widget of the window's first row of this kind, as made by BuildControls: the one list, the
// window's single button.
QWidget* FirstOfKind(const std::vector<QWidget*>& widgets, const wblayout::Window& layout,
                     wblayout::Kind kind);

// The line height of the window's list, which its lines are scrolled and sized by.
int ListLineHeight(const wblayout::Window& layout);
// Moves and sizes a resizable window's controls for its client size, as their rows' Resize says.
void FollowWindowSize(const wblayout::Window& layout, const std::vector<QWidget*>& widgets,
                      QSize size);

} // namespace wbui
