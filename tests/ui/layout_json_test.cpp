// The layout tables as the browser edition reads them, LayoutJson(), parsed by Qt's JSON reader
// and held against the Qt windows built from the same tables.
#include "windows.h"

#include "find_required.h"
#include "window_layout.h"
#include "workbench.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <map>
#include <set>

namespace {

QRect PlaceOf(const QJsonObject& place) {
    return {place[QLatin1String("left")].toInt(), place[QLatin1String("top")].toInt(),
            place[QLatin1String("width")].toInt(), place[QLatin1String("height")].toInt()};
}

} // namespace

// "Схема": the drawing and its line, and in the drawing an element for every block and wire of
// the diagram's table, by name, and nothing else.
bool DiagramElementsInTheJson(QWidget* window, const QJsonObject& json) {
    std::set<QString> table;
    const QJsonObject diagram = json[QLatin1String("diagram")].toObject();
    for (const char* part : {"blocks", "wires"}) {
        for (const QJsonValue& element : diagram[QLatin1String(part)].toArray()) {
            table.insert(element.toArray().at(0).toString());
        }
    }
    std::set<QString> children;
    QWidget* drawing = nullptr;
    for (QWidget* widget : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        children.insert(widget->objectName());
        if (widget->objectName() == QLatin1String("Diagram")) {
            drawing = widget;
        }
    }
    if (children != std::set<QString>{QStringLiteral("Diagram"), QStringLiteral("DiagramLine")} ||
        drawing == nullptr) {
        return false;
    }
    std::set<QString> elements;
    for (QWidget* widget : drawing->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        elements.insert(widget->objectName());
    }
    return elements == table && table.size() > 60;
}

class LayoutJsonTest : public QObject {
    Q_OBJECT

private slots:
    // Every window and every named control of the running windows stands in the JSON, at the
    // place and with the caption the Qt window shows it: what the browser reads is what the
    // desktop draws. The repeated lines and boxes are named by their grids.
    void jsonHoldsEveryControlWhereTheWindowsShowIt() {
        QJsonParseError error{};
        const QByteArray text = QByteArray::fromStdString(wblayout::LayoutJson());
        const QJsonDocument json = QJsonDocument::fromJson(text, &error);
        QVERIFY2(error.error == QJsonParseError::NoError,
                 qPrintable(error.errorString() + QStringLiteral(" at %1").arg(error.offset)));

        wb::Workbench bench;
        wbui::Windows windows(bench);
        // The secondary windows are made when first shown: all of them, to be compared too.
        for (const wb::WindowRow& row : wb::kWindows) {
            windows.Window(row.window);
        }
        const QRegularExpression repeated(
            QStringLiteral("^(Line\\d+|X[123]_(not)?[A-Z]+\\d?_\\d)$"));
        const QJsonArray layouts = json.object()[QLatin1String("windows")].toArray();
        // The windows of the core, the trace, the self-check, the task, the save question and the
        // diagram among them.
        QCOMPARE(layouts.size(), 12);
        int checked = 0;
        for (const QJsonValue& value : layouts) {
            const QJsonObject layout = value.toObject();
            QWidget* window = findWindow(layout[QLatin1String("name")].toString());
            QVERIFY(window != nullptr);
            QCOMPARE(window->windowTitle(), layout[QLatin1String("title")].toString());
            QCOMPARE(window->size(), QSize(layout[QLatin1String("width")].toInt(),
                                           layout[QLatin1String("height")].toInt()));
            if (layout[QLatin1String("name")].toString() == QLatin1String("TForm11")) {
                QVERIFY2(DiagramElementsInTheJson(window, json.object()),
                         "the diagram's elements are not its table's blocks and wires");
                ++checked;
                continue;
            }
            std::map<QString, QJsonObject> rows;
            for (const QJsonValue& row : layout[QLatin1String("controls")].toArray()) {
                const QString name = row.toObject()[QLatin1String("name")].toString();
                if (!name.isEmpty()) {
                    rows[name] = row.toObject();
                }
            }
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                const QString name = widget->objectName();
                if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
                    widget->parentWidget() != window) {
                    continue;
                }
                const auto row = rows.find(name);
                if (row == rows.end()) {
                    QVERIFY2(repeated.match(name).hasMatch(),
                             qPrintable(name + QStringLiteral(" is not in the JSON")));
                    continue;
                }
                QCOMPARE(widget->geometry(),
                         PlaceOf(row->second[QLatin1String("place")].toObject()));
                const QString caption = row->second[QLatin1String("caption")].toString();
                if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
                    QCOMPARE(button->text(), caption);
                }
                ++checked;
            }
        }
        // The main window's 39 entries and buttons and the six windows' buttons and list.
        QVERIFY2(checked >= 45, qPrintable(QString::number(checked)));
    }
};

QTEST_MAIN(LayoutJsonTest)
#include "layout_json_test.moc"
