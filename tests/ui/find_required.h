#pragma once

#include <QApplication>
#include <QObject>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <source_location>

// Declares `Type* var`, root's child of that name and type; a missing one fails the test at
// this line. For test functions and helpers that return nothing.
#define FIND_REQUIRED(Type, var, root, name)                                                       \
    Type* const var = (root)->findChild<Type*>(name);                                              \
    QVERIFY2(var != nullptr, qPrintable(QStringLiteral("no widget named %1").arg(name)))

// The same for a helper that hands the widget back, which cannot return from the test: a missing
// widget fails the test at the caller's line and ends the test program there, since nothing
// after it could run.
template <typename T>
T& Required(QObject* root, const QString& name,
            std::source_location caller = std::source_location::current()) {
    T* found = root->findChild<T*>(name);
    if (found == nullptr) {
        QTest::qFail(qPrintable(QStringLiteral("no widget named %1").arg(name)), caller.file_name(),
                     static_cast<int>(caller.line()));
        std::abort();
    }
    return *found;
}

// Finds a top-level window by objectName, the way a user meets it: among the application's
// windows, not through the object that made it. A missing one fails the test at the caller's
// line; callers check for nullptr.
inline QWidget* findWindow(const QString& name,
                           std::source_location caller = std::source_location::current()) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name) {
            return window;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no window named %1").arg(name)), caller.file_name(),
                 static_cast<int>(caller.line()));
    return nullptr;
}
