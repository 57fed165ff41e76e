#pragma once

#include <QApplication>
#include <QObject>
#include <QString>
#include <QTest>
#include <QWidget>

// Finds a child by objectName and type; a missing widget fails the test instead of crashing.
// Use with QVERIFY-style tests: the returned pointer is nullptr only after a recorded failure.
template <typename T> T* findRequired(QObject* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    if (found == nullptr) {
        QTest::qFail(qPrintable(QStringLiteral("no widget named %1").arg(name)), __FILE__,
                     __LINE__);
    }
    return found;
}

// Finds a top-level window by objectName, the way a user meets it: among the application's
// windows, not through the object that made it.
inline QWidget* findWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name) {
            return window;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no window named %1").arg(name)), __FILE__, __LINE__);
    return nullptr;
}
