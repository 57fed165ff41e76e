#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace wbui {

namespace {

// Puts an interface of ours in the place of the one Qt made or would make for its widget. Done
// while the window is still hidden, before any assistive technology has met the old one.
void Replace(QAccessibleInterface* ours) {
    if (QAccessibleInterface* theirs = QAccessible::queryAccessibleInterface(ours->object())) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(theirs));
    }
    QAccessible::registerAccessibleInterface(ours);
}

// A check box or radio button whose actions are a click, as a mouse or Space makes it: Qt's own
// toggles the box behind the core's back, so that the core never hears of it.
class TickInterface : public QAccessibleWidget {
public:
    TickInterface(QAbstractButton* button, QAccessible::Role role)
        : QAccessibleWidget(button, role) {}

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        return t == QAccessible::Name && own.isEmpty() ? Button()->text() : own;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }
    QStringList actionNames() const override {
        if (!Button()->isEnabled()) {
            return QAccessibleWidget::actionNames();
        }
        return QStringList{role() == QAccessible::RadioButton ? pressAction() : toggleAction()} +
               QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if ((action == pressAction() || action == toggleAction()) && Button()->isEnabled()) {
            Button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction() || action == toggleAction()) {
            return {QStringLiteral("Space")};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A line read by its text.
class LineInterface : public QAccessibleWidget {
public:
    explicit LineInterface(QLabel* line) : QAccessibleWidget(line, QAccessible::ListItem) {}
    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        return t == QAccessible::Name && own.isEmpty() ? static_cast<QLabel*>(widget())->text()
                                                       : own;
    }
};

} // namespace

void UseRadioRole(QAbstractButton* radio) {
    Replace(new TickInterface(radio, QAccessible::RadioButton));
}

void UseCheckBoxRole(QAbstractButton* box) {
    Replace(new TickInterface(box, QAccessible::CheckBox));
}

void UseListRole(QWidget* list) {
    Replace(new QAccessibleWidget(list, QAccessible::List));
}

void UseListItemRole(QLabel* line) {
    Replace(new LineInterface(line));
}

void UseAlertRole(QWidget* window) {
    Replace(new QAccessibleWidget(window, QAccessible::AlertMessage));
}

void AnnounceAlert(QWidget* window) {
    QAccessibleEvent event(window, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace wbui
