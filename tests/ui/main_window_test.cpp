// The main window driven as a student drives it: clicks and keys on the real widgets.
#include "main_window.h"
#include "windows.h"

#include "find_required.h"
#include "screen_read.h"
#include "workbench.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <array>

namespace {

// One session of the workbench: its own machine and windows, the main window shown.
struct Bench {
    // Members are built in this order and destroyed in reverse: the windows take a reference to
    // the workbench, and main refers into the windows, so neither may be moved above what it uses.
    wb::Workbench workbench;
    wbui::Windows windows{workbench};
    QWidget& main = windows.Main();

    // Shows the windows but does not wait for them. A test that needs the window on the screen or
    // active waits for that itself.
    Bench() { windows.Show(); }
    template <typename T = QWidget>
    T* Find(const char* name, std::source_location caller = std::source_location::current()) {
        // The default argument is evaluated where Find is called, so caller carries the test's own
        // line into the lookup instead of this one.
        return &Required<T>(&main, QString::fromLatin1(name), caller);
    }
};

// Types text over the whole of an entry, as a user who selects it all first.
void Replace(QLineEdit* edit, const QString& text) {
    // End followed by Shift+Home selects the whole text wherever the cursor stood. Real keys are
    // used because setText would not emit textEdited, the signal for a user's edit.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    if (text.isEmpty()) {
        // Typing an empty string sends no key at all and would leave the selected text standing,
        // so the empty case needs a Delete.
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        // Characters go in one by one: the first replaces the selection and the rest are appended.
        // The entry therefore passes through each partial text, "0", "00", "000" and so on for
        // "000101", before the final one.
        QTest::keyClicks(edit, text);
    }
}

// A click near the left edge, where every button, box and radio button takes it.
void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Finds a label by its exact text, hidden ones included, which lets the start-up test ask about
// captions that are not shown. The first match wins. A null result comes with the failure already
// recorded.
QLabel* CaptionNamed(QWidget& window, const QString& text) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text() == text) {
            return label;
        }
    }
    // qFail records the failure but does not leave the running test; the null result makes the
    // caller's QVERIFY do that.
    QTest::qFail(qPrintable(QStringLiteral("no caption %1").arg(text)), __FILE__, __LINE__);
    return nullptr;
}

// With WORKBENCH_SCREENSHOTS naming a folder, saves what the window shows for a look by eye.
void SaveScreenshot(QWidget& window, const char* file) {
    const QString folder = qEnvironmentVariable("WORKBENCH_SCREENSHOTS");
    // An unset variable reads as an empty string, so ordinary runs write no files.
    if (folder.isEmpty()) {
        return;
    }
    QDir().mkpath(folder);
    if (!ScreenPicture(&window).save(QDir(folder).filePath(QString::fromLatin1(file)))) {
        QTest::qFail("screenshot not saved", __FILE__, __LINE__);
    }
}

// The same for a part of the screen, where windows overlap as the user sees them.
void SaveScreenArea(QWidget& onScreen, const QRect& area, const char* file) {
    // This one does not create the folder. Call SaveScreenshot earlier in the same test, as
    // errorWindowGivesTheMainWindowBack does, so that the folder exists by now.
    const QString folder = qEnvironmentVariable("WORKBENCH_SCREENSHOTS");
    if (folder.isEmpty()) {
        return;
    }
    DrawnOnTheServer(); // what was just mapped
    // Window id 0 grabs from the screen itself, not from one widget, so the picture shows which
    // window covers the other.
    const QPixmap shot =
        onScreen.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (!shot.save(QDir(folder).filePath(QString::fromLatin1(file)))) {
        QTest::qFail("screenshot not saved", __FILE__, __LINE__);
    }
}

// Looks through every top-level widget of the application, hidden ones too, hence the visibility
// test. The name prefix keeps out top-level widgets that are not named as workbench forms.
bool AnyWorkbenchWindowVisible() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName().startsWith(QLatin1String("TForm")) && window->isVisible()) {
            return true;
        }
    }
    return false;
}

} // namespace

// Each test builds its own Bench, works it through Click and Replace, then compares what the
// widgets show with the core state in bench.workbench. Since the Bench is destroyed when its test
// returns, no state passes between tests and findWindow meets the windows of the current session.
// A slot ending in _data supplies the rows for the slot of the same name.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startUpOffersTheOperationalFormatAndNoStep() {
        Bench bench;
        QVERIFY(QTest::qWaitForWindowExposed(&bench.main));
        SaveScreenshot(bench.main, "main-start-up.png");

        struct Field {
            const char* entry;
            const char* caption;
            const char* text;
            bool shown;
        };
        // The three fields of the other format already hold zeros while hidden, so their texts are
        // compared as well as their visibility. Entry and caption must appear and vanish together.
        const std::array<Field, 5> fields{{
            {"Edit34", "О/У", "0", true},
            {"Edit24", "Поле МО", "000000", true},
            {"Edit31", "ЛУ", "000", false},
            {"Edit32", "Адрес 1", "00000000", false},
            {"Edit33", "Адрес 2", "00000000", false},
        }};
        for (const Field& field : fields) {
            auto* edit = bench.Find<QLineEdit>(field.entry);
            QVERIFY(edit);
            QLabel* caption = CaptionNamed(bench.main, QString::fromUtf8(field.caption));
            QVERIFY(caption);
            QCOMPARE(edit->text(), QString::fromUtf8(field.text));
            // isVisible is true only if the parents are shown too, so this check depends on the
            // main window having been shown by Bench.
            QVERIFY2(edit->isVisible() == field.shown, field.entry);
            QVERIFY2(caption->isVisible() == field.shown, field.caption);
        }

        struct Texts {
            std::initializer_list<const char*> entries;
            const char* text;
        };
        const std::array<Texts, 4> texts{{
            {{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit13"}, "0"},
            {{"Edit14", "Edit15", "Edit16"}, ""},
            {{"Edit25", "Edit26", "Edit27", "Edit30"}, "00000000"},
            {{"Edit28", "Edit29"}, "00000"},
        }};
        for (const Texts& row : texts) {
            for (const char* name : row.entries) {
                auto* edit = bench.Find<QLineEdit>(name);
                QVERIFY(edit);
                QVERIFY2(edit->text() == QString::fromLatin1(row.text), name);
            }
        }

        // A step is possible only once a mode is ticked.
        struct State {
            const char* control;
            bool enabled;
            bool ticked;
        };
        // The array size must match the rows. One row too many does not compile, but one too few
        // leaves a last element with a null name, which would go to Find.
        const std::array<State, 19> states{{
            {"takt", false, false},        {"auto", false, false},
            {"nah", false, false},         {"sb", false, false},
            {"rew", false, false},         {"ff", false, false},
            {"zap", true, false},          {"vjp", true, false},
            {"mk0", true, false},          {"op", true, false},
            {"est", true, true},           {"prinud", true, false},
            {"one", false, false},         {"two", false, false},
            {"SpeedButton1", true, false}, {"SpeedButton2", true, false},
            {"SpeedButton3", true, false}, {"SpeedButton4", true, false},
            {"Button1", true, false},
        }};
        for (const State& state : states) {
            auto* button = bench.Find<QAbstractButton>(state.control);
            QVERIFY(button);
            QVERIFY2(button->isEnabled() == state.enabled, state.control);
            // A button that cannot be checked reports false here, so plain push buttons share the
            // table with the boxes and radio buttons.
            QVERIFY2(button->isChecked() == state.ticked, state.control);
        }

        auto* address = bench.Find<QLineEdit>("Edit1");
        QVERIFY(address);
        QVERIFY(!address->isEnabled() && address->isReadOnly());
        for (const char* name : {"Edit14", "Edit15", "Edit16"}) {
            auto* formula = bench.Find<QLineEdit>(name);
            QVERIFY(formula);
            QVERIFY2(formula->isReadOnly(), name);
            QVERIFY2(formula->palette().color(QPalette::Base) == QColor(192, 192, 192), name);
        }
    }

    void layoutFitsWithEveryCaptionWhole() {
        Bench bench;
        QVERIFY(QTest::qWaitForWindowExposed(&bench.main));
        // size() leaves out the window frame, while the centring check below uses frameGeometry,
        // which includes it.
        QCOMPARE(bench.main.size(), QSize(612, 370));
        QVERIFY(!bench.main.windowTitle().isEmpty());
        const QPoint offCentre =
            bench.main.frameGeometry().center() - bench.main.screen()->availableGeometry().center();
        // The distance is the horizontal and vertical offsets added together: 10 across and 14
        // down just passes, 15 across and 10 down fails.
        QVERIFY2(offCentre.manhattanLength() <= 24, "the main window is not centred");

        struct Place {
            const char* name;
            QRect geometry; // an empty position: only the size is fixed
            bool positioned;
        };
        // Where a position is fixed, the numbers interlock: SpeedButton1 and Button1 cover rows
        // 334 to 358, and SpeedButton4 starts at 360 and ends at 368, inside the window's last
        // row, 369.
        const std::array<Place, 10> places{{
            {"SpeedButton4", {0, 360, 609, 9}, true},
            {"takt", {0, 0, 33, 33}, false},
            {"auto", {0, 0, 57, 25}, false},
            {"sb", {0, 0, 57, 25}, false},
            {"rew", {0, 0, 49, 25}, false},
            {"ff", {0, 0, 49, 25}, false},
            {"Edit14", {0, 0, 207, 21}, false},
            {"Edit1", {0, 0, 25, 21}, false},
            {"SpeedButton1", {8, 334, 134, 25}, true},
            {"Button1", {526, 334, 75, 25}, true},
        }};
        for (const Place& place : places) {
            auto* widget = bench.Find(place.name);
            QVERIFY(widget);
            QVERIFY2(widget->size() == place.geometry.size(), place.name);
            // The zero position of an unpositioned row is a placeholder and must not be compared.
            QVERIFY2(!place.positioned || widget->pos() == place.geometry.topLeft(), place.name);
            QVERIFY2(bench.main.rect().contains(widget->geometry()), place.name);
        }

        // No caption is cut: each control is at least as wide as its text needs.
        for (QWidget* widget : bench.main.findChildren<QWidget*>()) {
            int needed = 0;
            QString text;
            // The order of the casts matters. A QPushButton is also a QAbstractButton, so the
            // general case stands last; placed earlier, it would measure push buttons by size hint
            // instead of by text width plus 6.
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                text = label->text();
                needed = label->sizeHint().width();
            } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
                text = push->text();
                needed = QFontMetrics(push->font()).horizontalAdvance(text) + 6;
            } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
                text = box->title();
                needed = QFontMetrics(box->font()).horizontalAdvance(text) + 16;
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                text = button->text();
                needed = button->sizeHint().width();
            }
            // Widgets of other classes, and those with an empty caption, leave text empty and are
            // not measured.
            if (!text.isEmpty()) {
                QVERIFY2(needed <= widget->width(), qPrintable(text));
                QVERIFY2(QFontMetrics(widget->font()).height() <= widget->height(),
                         qPrintable(text));
            }
        }

        // No menu shows, and only the two mode boxes explain themselves.
        for (const QMenuBar* bar : bench.main.findChildren<QMenuBar*>()) {
            // A menu bar may exist as a child of the window; the rule is only that it does not
            // show.
            QVERIFY(!bar->isVisible());
        }
        QStringList tipped;
        for (const QWidget* widget : bench.main.findChildren<QWidget*>()) {
            if (!widget->toolTip().isEmpty()) {
                tipped << widget->objectName() + QLatin1Char('=') + widget->toolTip();
            }
        }
        // Sorting makes the comparison independent of the order in which the children were
        // created. With the object name in front, vjp comes before zap.
        tipped.sort();
        QCOMPARE(tipped, QStringList({QStringLiteral("vjp=Установите флажок для выбора режима "
                                                     "Выполнение"),
                                      QStringLiteral("zap=Установите флажок для выбора режима "
                                                     "Запись")}));
    }

    void tabPassesOverViewsHiddenAndDisabledControls_data() {
        QTest::addColumn<bool>("forced");
        QTest::addColumn<QStringList>("order");
        // Row one lists what can take the focus at start-up; one and two are disabled then and so
        // are absent. In the forced row Edit34 is hidden, three more fields appear, and two joins
        // because it is enabled while one is not.
        QTest::newRow("after start-up")
            << false << QStringList{"Edit34", "Edit24", "Edit25", "Edit26", "Edit27",
                                    "Edit28", "Edit29", "Edit30", "est",    "prinud",
                                    "zap",    "vjp",    "mk0",    "op",     "Button1"};
        QTest::newRow("forced addressing with two addresses")
            << true << QStringList{"Edit24", "Edit31", "Edit32", "Edit33", "Edit25", "Edit26",
                                   "Edit27", "Edit28", "Edit29", "Edit30", "est",    "prinud",
                                   "two",    "zap",    "vjp",    "mk0",    "op",     "Button1"};
    }
    void tabPassesOverViewsHiddenAndDisabledControls() {
        QFETCH(bool, forced);
        QFETCH(QStringList, order);
        Bench bench;
        // Tab moves the focus as a user sees it only in the active window, so activation is
        // awaited before any key is sent.
        bench.main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bench.main));
        if (forced) {
            Click(bench.Find<QAbstractButton>("prinud"));
        }
        auto* first = bench.Find(qPrintable(order.front()));
        QVERIFY(first);
        first->setFocus(Qt::OtherFocusReason);
        QStringList visited;
        // Runs one step past the list to prove that Tab wraps round: 15 names give 16 visits, the
        // last being the first name again.
        for (qsizetype i = 0; i <= order.size(); ++i) {
            QWidget* focused = bench.main.focusWidget();
            QVERIFY(focused);
            visited << focused->objectName();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(visited, order + QStringList{order.front()});
    }

    void typedMicroinstructionIsStoredByTakt() {
        Bench bench;
        auto* ou = bench.Find<QLineEdit>("Edit34");
        auto* mo = bench.Find<QLineEdit>("Edit24");
        auto* lu = bench.Find<QLineEdit>("Edit31");
        auto* address1 = bench.Find<QLineEdit>("Edit32");
        auto* takt = bench.Find<QAbstractButton>("takt");
        QVERIFY(ou && mo && lu && address1 && takt);

        Click(bench.Find<QAbstractButton>("zap"));
        Click(bench.Find<QAbstractButton>("mk0"));
        QVERIFY(takt->isEnabled());
        // "Поле МО" has to be typed before "О/У": once the latter is 1, this entry is hidden. Its
        // value stays in the word, as the stored bits below confirm.
        Replace(mo, QStringLiteral("000101"));
        Replace(ou, QStringLiteral("1"));
        // The control format: "Поле МО" gives way to "ЛУ" and "Адрес 1".
        QVERIFY(!mo->isVisible());
        QVERIFY(lu->isVisible() && address1->isVisible());
        Replace(address1, QStringLiteral("11"));
        QCOMPARE(address1->text(), QStringLiteral("11"));
        SaveScreenshot(bench.main, "main-natural-control.png");

        Click(takt);
        // Bit 25 is "О/У" = 1, the field from bit 19 is "Поле МО" = 000101 = 5, and the field from
        // bit 8 is "Адрес 1" = 11 = 3. "ЛУ" was left at zero and adds nothing. Together they make
        // 0x2280300.
        const std::uint32_t stored = (1u << 25) | (5u << 19) | (3u << 8);
        QCOMPARE(bench.workbench.machine.MicroMemory[0].Bits(), stored);
        // The step stores the word and moves the address on by one, which is why the entries then
        // show the word at address 1.
        QCOMPARE(bench.workbench.machine.MicroAddress, std::uint8_t{1});
        // The next stored word, all zero, is shown: the operational format again.
        QCOMPARE(ou->text(), QStringLiteral("0"));
        QVERIFY(mo->isVisible() && !lu->isVisible());
        QCOMPARE(mo->text(), QStringLiteral("000000"));
    }

    void seventhCharacterOfMoIsRefused() {
        Bench bench;
        auto* mo = bench.Find<QLineEdit>("Edit24");
        QVERIFY(mo);
        Replace(mo, QStringLiteral("1111111"));
        QCOMPARE(mo->text(), QStringLiteral("111111"));
        // 111111 in binary is 63, so the refused character did not reach the core either.
        QCOMPARE(bench.workbench.machine.MoValueText(), wb::TextView(U"63"));
    }

    void dataEntryShowsTheFilteredTextWithTheCursorKept() {
        Bench bench;
        auto* data = bench.Find<QLineEdit>("Edit30");
        QVERIFY(data);
        // Home and three Rights put the cursor after the third character; Shift+Right then selects
        // just the fourth, so the typed key replaces one digit in the middle of the text.
        QTest::keyClick(data, Qt::Key_Home);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(data, Qt::Key_Right);
        }
        QTest::keyClick(data, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(data, QStringLiteral("x"));
        // The x comes back as 1. It is the fourth of eight digits, with weight 2 to the power 4,
        // hence the value 16. The cursor must stay behind the typed digit although the entry's
        // text was rewritten.
        QCOMPARE(data->text(), QStringLiteral("00010000"));
        QCOMPARE(data->cursorPosition(), 4);
        QCOMPARE(wb::CellsValue(bench.workbench.machine.DataInput), 16u);

        // An emptied entry is rewritten "0" by the core and shows it.
        Replace(data, QString());
        QCOMPARE(data->text(), QStringLiteral("0"));
        QCOMPARE(wb::CellsValue(bench.workbench.machine.DataInput), 0u);
    }

    void boxesShowTheCoreChoiceAndNeverFeedItBack() {
        Bench bench;
        auto* est = bench.Find<QAbstractButton>("est");
        auto* prinud = bench.Find<QAbstractButton>("prinud");
        auto* one = bench.Find<QAbstractButton>("one");
        auto* two = bench.Find<QAbstractButton>("two");
        QVERIFY(est && prinud && one && two);

        // A click on the selected radio button leaves it selected.
        Click(est);
        QVERIFY(est->isChecked() && !prinud->isChecked());

        // The core ticks "с двумя адресами" itself; showing that must not click it.
        Click(prinud);
        QVERIFY(prinud->isChecked() && !est->isChecked());
        QVERIFY(two->isChecked() && two->isEnabled());
        QVERIFY(!one->isChecked() && !one->isEnabled());
        // Were the shown tick to act as a click, the core would toggle its own choice off again,
        // and this flag would be false.
        QVERIFY(bench.workbench.machine.addressing.twoAddress.ticked);
        QVERIFY(!bench.Find("Edit34")->isVisible());
        for (const char* shown : {"Edit24", "Edit31", "Edit32", "Edit33"}) {
            QVERIFY2(bench.Find(shown)->isVisible(), shown);
        }
        SaveScreenshot(bench.main, "main-forced-addressing.png");

        // A second click on the chosen radio button must not start the choice afresh or undo the
        // tick the core made.
        Click(prinud);
        QVERIFY(prinud->isChecked() && two->isChecked());

        // Unticking and ticking again: the boxes follow the rules, one toggle per click.
        Click(two);
        // The two boxes exclude each other: while one is ticked the other is disabled, so two has
        // to be unticked before one can be clicked.
        QVERIFY(!two->isChecked() && one->isEnabled());
        Click(one);
        // With a single address "Адрес 2" has no use and its entry goes away.
        QVERIFY(one->isChecked() && !two->isEnabled() && !bench.Find("Edit33")->isVisible());

        Click(est);
        QVERIFY(est->isChecked() && !prinud->isChecked());
        // Going back to est clears and disables both boxes, the same state as at start-up.
        QVERIFY(!one->isChecked() && !one->isEnabled() && !two->isChecked() && !two->isEnabled());
    }

    void errorWindowGivesTheMainWindowBack_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("byWindowManager");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("buttonWidth");
        QTest::addColumn<QString>("message");
        // Client sizes, without the frame. The OK button starts at x = 8 in both windows: 8 + 185
        // = 193 fits in 202, and 8 + 209 = 217 fits in 227.
        const QSize endless(202, 103);
        const QSize invalid(227, 97);
        const QString loop = QStringLiteral("Бесконечный цикл");
        const QString command = QStringLiteral("неверная команда");
        // A bare literal streamed into a row is stored as a QString, which is the type its column
        // declares and QFETCH asks for.
        QTest::newRow("endless loop, OK") << "TForm5" << false << endless << 185 << loop;
        QTest::newRow("endless loop, close request") << "TForm5" << true << endless << 185 << loop;
        QTest::newRow("invalid command, OK") << "TForm6" << false << invalid << 209 << command;
        QTest::newRow("invalid command, close request")
            << "TForm6" << true << invalid << 209 << command;
    }
    void errorWindowGivesTheMainWindowBack() {
        QFETCH(QString, window);
        QFETCH(bool, byWindowManager);
        QFETCH(QSize, client);
        QFETCH(int, buttonWidth);
        QFETCH(QString, message);
        Bench bench;
        if (window == QLatin1String("TForm6")) {
            // MO 30 has no microoperation: store it at address 0, then execute from there.
            Click(bench.Find<QAbstractButton>("zap"));
            Click(bench.Find<QAbstractButton>("mk0"));
            // 011110 in binary is 30.
            Replace(bench.Find<QLineEdit>("Edit24"), QStringLiteral("011110"));
            Click(bench.Find<QAbstractButton>("takt"));
            // The second click unticks zap, so that the steps from here on execute instead of
            // storing.
            Click(bench.Find<QAbstractButton>("zap"));
            Click(bench.Find<QAbstractButton>("vjp"));
            // Storing moved the address on to 1, where the memory is still zero. sb has to come
            // before the step so that the word at address 0 is the one executed.
            Click(bench.Find<QAbstractButton>("sb"));
            Click(bench.Find<QAbstractButton>("takt"));
        } else {
            // All-zero memory runs from address 0 without end.
            Click(bench.Find<QAbstractButton>("vjp"));
            Click(bench.Find<QAbstractButton>("auto"));
        }
        // There is no wait here: the error window must already be up when the last click returns.
        QWidget* error = findWindow(window);
        QVERIFY(error);
        QVERIFY(error->isVisible());
        QVERIFY(!bench.main.isEnabled());
        QCOMPARE(error->windowTitle(), QStringLiteral("Error"));
        // The title bar offers no close button, yet a close request can still arrive, which is
        // what the byWindowManager rows cover.
        QVERIFY(!(error->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(error->size(), client);
        QVERIFY(CaptionNamed(*error, QStringLiteral("ОШИБКА!")));
        QVERIFY(CaptionNamed(*error, message));
        FIND_REQUIRED(QPushButton, ok, error, QStringLiteral("Button1"));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->geometry(), QRect(8, 64, buttonWidth, 25));
        SaveScreenshot(*error, window == QLatin1String("TForm5") ? "error-endless-loop.png"
                                                                 : "error-invalid-command.png");
        if (window == QLatin1String("TForm6")) {
            // The picture is taken from the screen, so the error window must really be on it
            // first. The area is the smallest rectangle holding both frames.
            QVERIFY(QTest::qWaitForWindowExposed(error));
            SaveScreenArea(bench.main, bench.main.frameGeometry() | error->frameGeometry(),
                           "error-in-front-of-main.png");
        }

        if (byWindowManager) {
            // close() runs the window's close event, as a request from the window manager does,
            // without going through the OK button.
            error->close();
        } else {
            Click(ok);
        }
        QVERIFY(!error->isVisible());
        QVERIFY(bench.main.isEnabled());
        // The main window works again: the reference list opens.
        Click(bench.Find<QAbstractButton>("SpeedButton1"));
        const QWidget* reference = findWindow(QStringLiteral("TForm2"));
        QVERIFY(reference != nullptr && reference->isVisible());
    }

    void exitEndsEverythingAlsoWithWindowsOpen_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Выход") << 0;
        QTest::newRow("Ctrl+Q") << 1;
        QTest::newRow("title bar close") << 2;
    }
    void exitEndsEverythingAlsoWithWindowsOpen() {
        QFETCH(int, way);
        Bench bench;
        for (const char* opener : {"SpeedButton1", "SpeedButton2", "SpeedButton4"}) {
            Click(bench.Find<QAbstractButton>(opener));
        }
        for (const char* name : {"TForm2", "TForm3", "TForm7"}) {
            const QWidget* window = findWindow(QString::fromLatin1(name));
            QVERIFY2(window != nullptr && window->isVisible(), name);
        }
        // The last one opened comes to the front once it is mapped.
        QWidget* about = findWindow(QStringLiteral("TForm7"));
        // Waiting matters for the Ctrl+Q row: if this window's activation arrived late, it could
        // take the keyboard back from the main window after that row has activated it.
        QVERIFY(about != nullptr && QTest::qWaitForWindowActive(about));
        switch (way) {
        case 0:
            Click(bench.Find<QAbstractButton>("Button1"));
            break;
        case 1:
            // A window's shortcut answers only while its window is active, and at this point
            // another window is in front.
            bench.main.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&bench.main));
            QTest::keyClick(&bench.main, Qt::Key_Q, Qt::ControlModifier);
            break;
        default:
            bench.main.close();
            break;
        }
        // All three ways must end in the same core state, not merely hide the main window.
        QVERIFY(bench.workbench.panel.exitRequested);
        // Covers the three windows opened above as well: one left visible would keep the program
        // on the screen after the exit.
        QVERIFY(!AnyWorkbenchWindowVisible());
    }
};

// Makes the QApplication that the widgets need and runs the private slots in the order they are
// declared. The moc output is included after it because the Q_OBJECT class lives in this source
// file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
