#pragma once

// The roles Qt's own accessible interfaces give these windows wrongly or not at all, for a
// screen reader through the platform's bridge (AT-SPI on Linux). The names themselves come from
// the layout tables (accessible_names.h) and are set where the controls are made.
class QAbstractButton;
class QLabel;
class QWidget;

namespace wbui {

// The application's children are its windows and the menus open in front of them.
void UseApplicationTree();

// A radio button that is not auto-exclusive (the core chooses which one is selected) is still
// a radio button, not the check box Qt would report. Both ticked kinds act by a click, which the
// windows forward to the core, where Qt's own action would set the tick without one.
void UseRadioRole(QAbstractButton* radio);
void UseCheckBoxRole(QAbstractButton* box);
// A widget holding lines, read as a list whose items are its lines.
void UseListRole(QWidget* list);
void UseListItemRole(QLabel* line);
// The main window read as the program's frame, a secondary one as a dialog, the roles of Qt's
// own main windows and dialogs.
void UseFrameRole(QWidget* window);
void UseDialogRole(QWidget* window);
// A window read as an alert; Announce tells the screen reader it has just opened.
void UseAlertRole(QWidget* window);
void AnnounceAlert(QWidget* window);

} // namespace wbui
