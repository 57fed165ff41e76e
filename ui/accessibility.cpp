#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QMenu>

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

// The application with its open menus beside its windows: Qt's own leaves every popup out, so a
// menu that is open is in no window's tree and in the application's neither.
class ApplicationInterface : public QAccessibleApplication {
public:
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QObjectList children = Children();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == nullptr ? -1 : static_cast<int>(Children().indexOf(child->object()));
    }

private:
    QObjectList Children() const {
        QObjectList children;
        for (int i = 0; i < QAccessibleApplication::childCount(); ++i) {
            if (QAccessibleInterface* window = QAccessibleApplication::child(i)) {
                children.append(window->object());
            }
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu*>(widget) != nullptr && widget->isVisible()) {
                children.append(widget);
            }
        }
        return children;
    }
};

} // namespace

void UseApplicationTree() {
    Replace(new ApplicationInterface);
}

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

void UseFrameRole(QWidget* window) {
    Replace(new QAccessibleWidget(window, QAccessible::Window));
}

void UseDialogRole(QWidget* window) {
    Replace(new QAccessibleWidget(window, QAccessible::Dialog));
}

void UseAlertRole(QWidget* window) {
    Replace(new QAccessibleWidget(window, QAccessible::AlertMessage));
}

void AnnounceAlert(QWidget* window) {
    QAccessibleEvent event(window, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace wbui
