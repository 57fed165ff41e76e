#pragma once

#include <QObject>
#include <QString>
#include <QTest>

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
