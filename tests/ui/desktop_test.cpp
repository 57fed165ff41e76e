// The workbench on a desktop: a window manager that minimizes, raises and frames windows, other
// fonts, keyboard users and their eyes. The same binary runs offscreen, under Xvfb, and under
// Xvfb with a window manager; the behaviours that need a frame check it only where there is one.
#include "faces.h"
#include "look.h"
#include "main_window.h"
#include "qt_texts.h"
#include "windows.h"

#include "find_required.h"
#include "screen_read.h"
#include "shown_desk.h"
#include "user_events.h"
#include "workbench.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <vector>

namespace {

using wb::Control;
using wb::Entry;

// Adds to ShownDesk a lookup of a window by its object name. Every test and table row makes a Desk
// of its own, so ticks, open windows and microprogram words left by one do not reach the next. Key
// is called without naming a window, so a test first waits until the window meant to get the key
// is active.
struct Desk : ShownDesk {
    QWidget* Window(const char* name) { return findWindow(QString::fromLatin1(name)); }
};

// Only the presence of the variable counts, not its value: set to an empty text it still says yes.
bool UnderWindowManager() {
    return qEnvironmentVariableIsSet("WORKBENCH_WINDOW_MANAGER");
}

// Minimizes a window as the window manager's button does, and waits until it is.
bool Minimize(QWidget* window) {
    window->showMinimized();
    // Minimizing is a request that the window system answers later, so the events are run until
    // the state arrives. On a timeout the result is false, and the caller's QVERIFY reports it.
    return QTest::qWaitFor([window] { return window->isMinimized(); });
}

// Counts the times the main window's modified mark is set, each of which Qt hands on to the
// window system with the whole title.
class ModifiedMarks : public QObject {
public:
    // The filter must not outlive its use: made after the Desk, it is destroyed before it, and
    // QObject's destructor takes it off the window.
    explicit ModifiedMarks(QWidget& window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        count += event->type() == QEvent::ModifiedChange ? 1 : 0;
        // The base class returns false, so the event still reaches the window and counting changes
        // nothing in its behaviour.
        return QObject::eventFilter(watched, event);
    }
};

// Activation comes from the window system some time after the click or key, hence the wait. A
// visible window is not enough: it may be minimized, or stand behind another that has the
// keyboard. The window must not be null.
bool InFront(QWidget* window) {
    return QTest::qWaitFor([window] {
        return window->isVisible() && !window->isMinimized() &&
               QApplication::activeWindow() == window;
    });
}

// The frame's middle is the screen's, within a pixel; only a window manager draws a frame.
bool FrameCentred(QWidget* window) {
    return QTest::qWaitFor([window] {
        const QPoint middle = window->screen()->availableGeometry().center();
        const QRect frame = window->frameGeometry();
        // Until the window manager has put its frame on, the frame's size equals the window's.
        // Waiting for them to differ keeps the check from passing on a window that is centred
        // without its title bar.
        const bool framed = !UnderWindowManager() || frame.size() != window->size();
        // The offsets across and down are added: 1 and 1 make 2 and pass, 2 and 1 make 3 and fail.
        // The slack is needed because the centre of an even size falls between two pixels and is
        // rounded.
        return framed && (frame.center() - middle).manhattanLength() <= 2;
    });
}

// The user reaches for the main window: restores it first where the window manager minimized
// it together with a window transient for it (openbox does), then asks for the keyboard.
void ReachFor(Desk& d) {
    // The window manager minimizes the main window in the same turn as the window it was asked
    // to; its requests are carried out by the time the server has answered ours.
    QGuiApplication::sync();
    // The sync only brings the server's answers in. Handling the events is what makes
    // isMinimized() below tell the present state.
    QApplication::processEvents();
    if (d.main.isMinimized()) {
        d.main.showNormal();
        if (!QTest::qWaitFor([&d] { return !d.main.isMinimized(); })) {
            // qFail records the failure but, unlike QVERIFY, does not return, so the request for
            // the keyboard is still made.
            QTest::qFail("the main window stays minimized", __FILE__, __LINE__);
        }
    }
    // This only asks. Who ends up in front is for the caller to check with InFront, and with the
    // designer or an error window open it is not the main window.
    d.main.windowHandle()->requestActivate();
}

// One row of the windowBehaves test. A QVERIFY that fails inside run returns from that function
// only, and QtTest marks the row named by name as failed.
struct Behaviour {
    const char* name;
    std::function<void(Desk&)> run;
};

const std::vector<Behaviour>& Behaviours() {
    // Built once and kept, so that an index stored by windowBehaves_data means the same row when
    // windowBehaves looks it up.
    static const std::vector<Behaviour> table{
        {"a minimized listing comes back with its button and with Ctrl+M",
         [](Desk& d) {
             d.Click("SpeedButton2");
             QWidget* listing = d.Window("TForm3");
             QVERIFY(InFront(listing));
             QVERIFY(Minimize(listing));
             d.Click("SpeedButton2");
             QVERIFY(InFront(listing));
             QVERIFY(Minimize(listing));
             ReachFor(d);
             QVERIFY(InFront(&d.main));
             // The shortcut goes to the active window, which is why the main window had to be
             // brought to the front first. The listing is still open at this point, only
             // minimized, so the key must restore it.
             Desk::Key(Qt::Key_M, Qt::ControlModifier);
             QVERIFY(InFront(listing));
         }},
        {"a minimized reference list comes back with F1",
         [](Desk& d) {
             Desk::Key(Qt::Key_F1);
             QWidget* reference = d.Window("TForm2");
             QVERIFY(InFront(reference));
             QVERIFY(Minimize(reference));
             ReachFor(d);
             QVERIFY(InFront(&d.main));
             Desk::Key(Qt::Key_F1);
             QVERIFY(InFront(reference));
         }},
        {"minimizing a secondary window leaves the main window on the screen",
         [](Desk& d) {
             // The window's object name finds the widget, its wb::Window value closes it through
             // the workbench, and the key with its modifiers opens it.
             struct Opened {
                 const char* name;
                 wb::Window window;
                 Qt::Key key;
                 Qt::KeyboardModifiers modifiers;
             };
             for (const Opened& opened :
                  {Opened{"TForm3", wb::Window::TForm3, Qt::Key_M, Qt::ControlModifier},
                   Opened{"TForm2", wb::Window::TForm2, Qt::Key_F1, Qt::NoModifier},
                   Opened{"TForm4", wb::Window::TForm4, Qt::Key_L, Qt::ControlModifier}}) {
                 // Each round starts with the keyboard back at the main window, since the shortcut
                 // that follows would otherwise go to whichever window was active.
                 d.main.windowHandle()->requestActivate();
                 QVERIFY(QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d.main; }));
                 Desk::Key(opened.key, opened.modifiers);
                 QWidget* window = d.Window(opened.name);
                 QVERIFY(InFront(window));
                 // A window manager minimizes a transient window's main window along with it.
                 QVERIFY2(window->windowHandle()->transientParent() == nullptr, opened.name);
                 QVERIFY2(window->parentWidget() == nullptr, opened.name);
                 // Minimized, and what the window manager did with it known (ReachFor).
                 QVERIFY2(Minimize(window), opened.name);
                 // Without this the check below could run before the window manager's own request
                 // to minimize the main window has arrived, and would pass too early.
                 QGuiApplication::sync();
                 QApplication::processEvents();
                 QVERIFY2(!d.main.isMinimized(), opened.name);
                 QVERIFY2(d.main.isVisible(), opened.name);
                 // The click changes the workbench's state and RenderAll carries it over to the
                 // real windows, so that the next round starts with this one closed.
                 wb::WindowButtonClick(d.workbench, opened.window);
                 d.windows.RenderAll();
             }
         }},
        {"the main window, reached for behind the designer, brings the designer back",
         [](Desk& d) {
             d.Click("SpeedButton3");
             QWidget* designer = d.Window("TForm4");
             QVERIFY(InFront(designer));
             // The main window is asked for, yet the designer must be the one in front: while it
             // is open the main window cannot be used, and a user left there would see a window
             // that does not respond.
             d.main.windowHandle()->requestActivate();
             QVERIFY(InFront(designer));
             QVERIFY(Minimize(designer));
             ReachFor(d);
             QVERIFY(InFront(designer));
             QVERIFY(designer->isEnabled());
         }},
        {"the main window, reached for behind an error window, brings it back",
         [](Desk& d) {
             // The operation code stands in bits 19 to 24 of the word. Code 30 has no
             // microoperation, so running cell 0 ends in the error window TForm6.
             d.workbench.machine.MicroMemory[0] = wb::MicroInstruction::FromBits(30u << 19);
             d.Click("vjp");
             d.Click("auto");
             QWidget* error = d.Window("TForm6");
             QVERIFY(InFront(error));
             QVERIFY(Minimize(error));
             ReachFor(d);
             QVERIFY(InFront(error));
         }},
        {"the title bar's close is refused while the designer waits, then ends the program",
         [](Desk& d) {
             d.Click("SpeedButton3");
             QWidget* designer = d.Window("TForm4");
             QVERIFY(InFront(designer));
             // close() returns false when the window refuses the close event. The two checks after
             // it make sure that the refusal neither hid the window nor left an exit request
             // behind to take effect later.
             QVERIFY(!d.main.close());
             QVERIFY(d.main.isVisible());
             QVERIFY(!d.workbench.panel.exitRequested);
             Desk::Key(Qt::Key_Return);
             QVERIFY(!designer->isVisible());
             // The same call succeeds now that the designer is accepted, which shows that the
             // refusal depended on the open designer alone.
             QVERIFY(d.main.close());
             QVERIFY(d.workbench.panel.exitRequested);
             QVERIFY(!d.main.isVisible());
         }},
        {"the main window and the designer are centred by their frames",
         [](Desk& d) {
             QVERIFY(FrameCentred(&d.main));
             d.Click("SpeedButton3");
             QVERIFY(FrameCentred(d.Window("TForm4")));
         }},
        {"a stop that disables \"Такт\" under the focus leaves Space harmless",
         [](Desk& d) {
             // Code 63, six ones, is the stop. One tick with "takt" performs it, and the button is
             // disabled while it still has the focus.
             d.workbench.machine.MicroMemory[0] = wb::MicroInstruction::FromBits(63u << 19);
             d.Click("vjp");
             d.Click("mk0");
             auto* takt = d.Find<QPushButton>("takt");
             takt->setFocus(Qt::TabFocusReason);
             QVERIFY(takt->hasFocus());
             Desk::Key(Qt::Key_Space);
             QVERIFY(!takt->isEnabled());
             // Qt moves the focus on when the focused widget is disabled. These two keys must not
             // reach a neighbouring box and untick it, so both ticks are checked afterwards.
             Desk::Key(Qt::Key_Space);
             Desk::Key(Qt::Key_Return);
             QVERIFY(d.workbench.panel.vjpTicked);
             QVERIFY(d.workbench.panel.mk0Ticked);
         }},
        {"after \"Принять\" and after \"OK\" the focus is where it was",
         [](Desk& d) {
             auto* data = d.Find<QLineEdit>("Edit26");
             data->setFocus(Qt::TabFocusReason);
             Desk::Key(Qt::Key_L, Qt::ControlModifier);
             QVERIFY(InFront(d.Window("TForm4")));
             Desk::Key(Qt::Key_Return);
             QVERIFY(InFront(&d.main));
             // Compared with the very widget that had the focus before the designer opened, since
             // opening and closing a window may leave the focus elsewhere or nowhere.
             QCOMPARE(QApplication::focusWidget(), data);

             d.workbench.machine.MicroMemory[0] = wb::MicroInstruction::FromBits(30u << 19);
             d.Click("vjp");
             auto* automat = d.Find<QPushButton>("auto");
             automat->setFocus(Qt::TabFocusReason);
             // Space presses the focused button as a keyboard user would, so the error window
             // opens while the focus is on "auto", where it must return.
             Desk::Key(Qt::Key_Space);
             QVERIFY(InFront(d.Window("TForm6")));
             Desk::Key(Qt::Key_Return);
             QVERIFY(InFront(&d.main));
             QCOMPARE(QApplication::focusWidget(), automat);
         }},
    };
    return table;
}

// Keys that close a window as its button does.
struct KeyClose {
    const char* name;
    wb::Window window;
    // The control clicked to open the window. For auto_ the test must first tick vjp and, for
    // TForm6, prepare cell 0, because both error windows open from the same button and the memory
    // decides which one appears.
    Control opener;
    Qt::Key key;
};
constexpr KeyClose kKeyCloses[]{
    {"Enter accepts the designer", wb::Window::TForm4, Control::SpeedButton3, Qt::Key_Return},
    {"Enter on the keypad accepts the designer", wb::Window::TForm4, Control::SpeedButton3,
     Qt::Key_Enter},
    {"Escape closes the listing", wb::Window::TForm3, Control::SpeedButton2, Qt::Key_Escape},
    {"Escape closes the reference list", wb::Window::TForm2, Control::SpeedButton1, Qt::Key_Escape},
    {"Enter closes the About window", wb::Window::TForm7, Control::SpeedButton4, Qt::Key_Return},
    {"Escape closes the About window", wb::Window::TForm7, Control::SpeedButton4, Qt::Key_Escape},
    {"Enter closes the listing", wb::Window::TForm3, Control::SpeedButton2, Qt::Key_Return},
    {"Enter on the keypad closes the listing", wb::Window::TForm3, Control::SpeedButton2,
     Qt::Key_Enter},
    {"Enter closes the reference list", wb::Window::TForm2, Control::SpeedButton1, Qt::Key_Return},
    // The error windows open from "Автомат" with "Выполнение" ticked.
    {"Escape closes \"Бесконечный цикл\"", wb::Window::TForm5, Control::auto_, Qt::Key_Escape},
    {"Enter closes \"Бесконечный цикл\"", wb::Window::TForm5, Control::auto_, Qt::Key_Return},
    {"Escape closes \"неверная команда\"", wb::Window::TForm6, Control::auto_, Qt::Key_Escape},
};

// Looks through the entries by name, relying on their values running from 0 to kEntryCount - 1
// without gaps. An unknown name fails the test, and Edit1 is returned only because the caller
// needs some value.
Entry EntryNamed(const QString& name) {
    for (int i = 0; i < wb::kEntryCount; ++i) {
        const auto entry = static_cast<Entry>(i);
        if (wbui::FromUtf8(wb::InfoOf(entry).name) == name) {
            return entry;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no entry %1").arg(name)), __FILE__, __LINE__);
    return Entry::Edit1;
}

// Where a widget draws its text, in its window's coordinates; empty for widgets without text.
QRect TextArea(const QWidget* widget, QString* text) {
    // The order of the casts below matters: check boxes and radio buttons are also
    // QAbstractButton, so they must be tried before it or their indicator would count as room for
    // text. The caller passes an empty text, which stays empty for a widget of another kind and
    // leads to the empty result.
    QRect area;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        *text = label->text();
        area = label->contentsRect();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        *text = edit->text();
        area = edit->rect().adjusted(3, 3, -3, -3);
    } else if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
        QStyleOptionButton option;
        // initFrom fills in the widget's rectangle, state and font metrics. The text has to be
        // added by hand before the style can be asked about the contents.
        option.initFrom(box);
        option.text = box->text();
        *text = box->text();
        // The contents rectangle is what the style leaves beside the indicator, so it follows the
        // style in use instead of a fixed margin.
        area = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        *text = radio->text();
        area = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        *text = button->text();
        area = button->rect().adjusted(4, 4, -4, -4);
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.textAlignment = group->alignment();
        // The style places the title according to the parts it is told exist, so the frame is
        // named along with the label.
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.lineWidth = 1;
        *text = group->title();
        area = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                              QStyle::SC_GroupBoxLabel, group);
    }
    if (text->isEmpty()) {
        return {};
    }
    // Moves the area from the widget's own coordinates to the window's: a button at x = 100 with
    // an area starting at x = 4 gives 104, however deeply the button is nested.
    return area.translated(widget->mapTo(widget->window(), QPoint()));
}

// Every text widget whose text is wider than the room it has: the fixed layout clips those.
QStringList Clipped(QWidget* window) {
    QStringList clipped;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        QString text;
        const QRect area = TextArea(widget, &text);
        // A line edit scrolls its text, so a long one is not a fault of the layout.
        if (area.isEmpty() || qobject_cast<QLineEdit*>(widget) != nullptr) {
            continue;
        }
        const QFontMetrics metrics(widget->font());
        // Each line is measured alone, as a text with line breaks needs only the width of its
        // longest line.
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            // Equal widths fit: 80 in 80 passes, 81 in 80 is reported.
            if (metrics.horizontalAdvance(line) > area.width()) {
                clipped << QStringLiteral("%1 \"%2\" (%3 > %4)")
                               .arg(widget->objectName(), line)
                               .arg(metrics.horizontalAdvance(line))
                               .arg(area.width());
            }
        }
    }
    return clipped;
}

// Saves a window's picture as the screen shows it and, beside it, where each of its texts
// stands, for the contrast script (scripts/contrast).
void SaveWithTexts(QWidget* window, const QString& folder, const QString& name) {
    // A QVERIFY that fails here leaves this function only. The test is marked as failed, but its
    // caller goes on to the next picture.
    QVERIFY(ScreenPicture(window).save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    QJsonArray texts;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        QString text;
        const QRect area = TextArea(widget, &text);
        // Hidden widgets are left out because the picture does not show them, and the script would
        // look for text where there is none.
        if (area.isEmpty() || !widget->isVisible()) {
            continue;
        }
        // The rectangle is x, y, width and height from the window's top left corner, the corner
        // the picture starts at too.
        QJsonObject entry{
            {QStringLiteral("widget"), widget->objectName()},
            {QStringLiteral("text"), text},
            {QStringLiteral("enabled"), widget->isEnabled()},
            {QStringLiteral("control"), qobject_cast<QAbstractButton*>(widget) != nullptr},
            {QStringLiteral("rect"), QJsonArray{area.x(), area.y(), area.width(), area.height()}}};
        // The error windows' green heading on light red keeps the colours the workbench has
        // always shown; the script reports it apart.
        if (widget->property("keptColours").toBool()) {
            entry.insert(QStringLiteral("keptColours"), true);
        }
        texts.append(entry);
    }
    QFile file(QDir(folder).filePath(name + QStringLiteral(".texts.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(texts).toJson());
}

} // namespace

// QtTest runs the private slots in their order here. A slot whose name ends in _data fills the
// rows for the slot of the same name without it, which then runs once per row.
class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots. The faces and Qt's texts must be in place before the first
    // Desk makes its windows, and the font and context menu tests depend on them.
    void initTestCase() {
        wbui::RegisterFaces();
        wbui::LoadQtTexts();
    }

    // A tick leaves the work as it was: no title goes to the window system for it.
    void ticksSendNoTitle() {
        Desk desk;
        desk.Click("vjp");
        // One tick is made before counting starts, because the first may rightly change the
        // modified mark. The three that follow must not set it again, not even to the value it
        // has.
        desk.Click("takt");
        const bool modified = desk.main.isWindowModified();
        ModifiedMarks marks(desk.main);
        for (int i = 0; i < 3; ++i) {
            desk.Click("takt");
        }
        QCOMPARE(marks.count, 0);
        QCOMPARE(desk.main.isWindowModified(), modified);
    }

    void windowBehaves_data() {
        QTest::addColumn<int>("row");
        const std::vector<Behaviour>& table = Behaviours();
        for (std::size_t i = 0; i < table.size(); ++i) {
            // The row carries an index and not the function itself, since QtTest keeps column
            // values as meta types.
            QTest::newRow(table[i].name) << static_cast<int>(i);
        }
    }
    void windowBehaves() {
        QFETCH(int, row);
        Desk desk;
        Behaviours()[static_cast<std::size_t>(row)].run(desk);
    }

    void keysCloseWindowsAsTheirButtons_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < std::size(kKeyCloses); ++i) {
            QTest::newRow(kKeyCloses[i].name) << static_cast<int>(i);
        }
    }
    void keysCloseWindowsAsTheirButtons() {
        QFETCH(int, row);
        const KeyClose& c = kKeyCloses[row];
        Desk desk;
        // Only the error windows need a prepared machine. The other openers work on a fresh desk.
        if (c.opener == Control::auto_) {
            if (c.window == wb::Window::TForm6) {
                // MO 30 has no microoperation; all-zero memory runs without end.
                desk.workbench.machine.MicroMemory[0] = wb::MicroInstruction::FromBits(30u << 19);
            }
            wb::UserClick(desk.workbench, Control::vjp);
        }
        // UserClick acts on the workbench's state alone. RenderAll then shows the window that this
        // state says is open.
        wb::UserClick(desk.workbench, c.opener);
        desk.windows.RenderAll();
        QWidget* window = findWindow(wbui::FromUtf8(wb::NameOf(c.window)));
        QVERIFY(InFront(window));
        Desk::Key(c.key);
        // The state, the real window and the main window's release are checked separately: a key
        // that merely hid the widget would leave the panel believing it open, with the main window
        // perhaps still disabled.
        QVERIFY(!desk.workbench.panel.IsOpen(c.window));
        QVERIFY(!window->isVisible());
        QVERIFY(desk.workbench.panel.mainEnabled);
    }

    void designerEnterRebuildsTheConditions() {
        Desk desk;
        desk.Click("SpeedButton3");
        QWidget* designer = desk.Window("TForm4");
        QVERIFY(InFront(designer));
        FIND_REQUIRED(QCheckBox, box, designer, QStringLiteral("X2_CT1_2"));
        box->setFocus(Qt::TabFocusReason);
        // Space ticks the focused box, and Return then accepts the designer although the focus is
        // on the box and not on the button. The new condition must appear in the main window's
        // entry.
        Desk::Key(Qt::Key_Space);
        Desk::Key(Qt::Key_Return);
        QCOMPARE(wbui::ToQString(desk.workbench.panel.TextOf(Entry::Edit15)),
                 QStringLiteral("CT1[2]"));
    }

    // Characters outside the basic plane take two UTF-16 units each; the limits count characters.
    void entryLimitsCountCharacters_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // One character, but a QString of size 2. An entry limited by UTF-16 units would keep half
        // of a pair or too few characters.
        const QString smile = QString::fromUtf8("\U0001F600");
        QTest::newRow("one emoji fills \"О/У\"") << "Edit34" << smile + smile << smile;
        QTest::newRow("six emoji fill \"Поле МО\"")
            << "Edit24" << smile.repeated(7) << smile.repeated(6);
        // Five zeros and one emoji are 6 characters but 7 units. A limit of 6 units would cut the
        // emoji in two.
        QTest::newRow("an emoji in the last place of \"Поле МО\" stays whole")
            << "Edit24" << QStringLiteral("00000") + smile + smile
            << QStringLiteral("00000") + smile;
        // Four digits and six emoji are 10 characters. Eight are kept, the digits and four emoji,
        // which take 12 units.
        QTest::newRow("the RG A constant keeps eight of ten")
            << "Edit25" << QStringLiteral("0101") + smile.repeated(6)
            << QStringLiteral("0101") + smile.repeated(4);
    }
    void entryLimitsCountCharacters() {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Desk desk;
        auto* edit = desk.Find<QLineEdit>(qPrintable(entry));
        QVERIFY(edit);
        edit->setFocus(Qt::TabFocusReason);
        // The entry may already hold text, which would use up part of the limit, so it is emptied
        // first.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // One key event per character, each with its whole text, as a keyboard sends them.
        for (const char32_t c : typed.toStdU32String()) {
            // Made from a whole code point, so both halves of a surrogate pair arrive in the same
            // event.
            const QString one = QString::fromUcs4(&c, 1);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
            QApplication::sendEvent(edit, &press);
        }
        QCOMPARE(edit->text(), kept);
        // The panel's copy must be cut at the same place as the widget's, or the next rendering
        // would change what the user sees.
        QCOMPARE(wbui::ToQString(desk.workbench.panel.TextOf(EntryNamed(entry))), kept);
    }

    void contextMenusAreRussianAndAdvertiseNoWorkbenchKey() {
        // A check of the test's own ground: without the translation, the failures further down
        // would point at the menu and not at the missing texts.
        QVERIFY2(QCoreApplication::translate("QLineEdit", "Select All") !=
                     QStringLiteral("Select All"),
                 "Qt's Russian texts are not loaded");
        // As desktops that show the keys in context menus do, where the hint was met.
        QGuiApplication::styleHints()->setShowShortcutsInContextMenus(true);
        Desk desk;
        auto* edit = desk.Find<QLineEdit>("Edit24");
        QVERIFY(edit);
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(4, 4),
                                  edit->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(edit, &request);
        QMenu* menu = nullptr;
        // The menu opens without blocking, so it is waited for as the active popup.
        QVERIFY(QTest::qWaitFor([&menu] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr;
        }));
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            // The texts are copied while the menu is open, because the line edit's menu may be
            // deleted once it closes.
            texts << action->text();
        }
        menu->close();
        QVERIFY2(texts.join(QLatin1Char('|')).contains(QStringLiteral("Выделить")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        for (const QString& text : texts) {
            QVERIFY2(!text.contains(QStringLiteral("Ctrl+A")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("Select")), qPrintable(text));
        }

        // Qt 6.4 shows no key beside "Выделить всё"; other versions and themes do.
        QMenu standard;
        // In a menu text the part after the tab is drawn as the key. In the workbench Ctrl+A has a
        // meaning of its own, so this hint must go, while the Ctrl+C hint and the text without a
        // tab must stay as they are.
        standard.addAction(QStringLiteral("Выделить всё\tCtrl+A"));
        standard.addAction(QStringLiteral("&Копировать\tCtrl+C"));
        standard.addAction(QStringLiteral("Удалить"));
        wbui::DropForeignShortcutHints(standard);
        QCOMPARE(standard.actions().at(0)->text(), QStringLiteral("Выделить всё"));
        QCOMPARE(standard.actions().at(1)->text(), QStringLiteral("&Копировать\tCtrl+C"));
        QCOMPARE(standard.actions().at(2)->text(), QStringLiteral("Удалить"));
    }

    // Also run with fontconfig given no fonts at all: the built-in faces still draw everything.
    void builtInFacesDrawEveryTextUnclipped() {
        // QFontInfo tells the font really found, not the one asked for, so a silent substitute is
        // caught here.
        QCOMPARE(QFontInfo(wbui::UiFont()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(wbui::UiFont(16, true)).family(), QStringLiteral("Liberation Sans"));
        QVERIFY(QFontInfo(wbui::UiFont(16, true)).bold());
        QCOMPARE(QFontInfo(wbui::FixedFont()).family(), QStringLiteral("Liberation Mono"));
        Desk desk;
        // Every field of the microinstruction row, so that none is measured hidden.
        wb::UserClick(desk.workbench, Control::prinud);
        wb::UserClick(desk.workbench, Control::two);
        desk.windows.RenderAll();
        // The secondary windows are made when first shown: all of them, to be measured too.
        for (const wb::WindowRow& row : wb::kWindows) {
            // Called for its effect: asking for the window makes it.
            desk.windows.Window(row.window);
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Other top-level widgets, such as popups left by Qt, are not part of the fixed
            // layout.
            if (window->objectName().startsWith(QLatin1String("TForm"))) {
                const QStringList clipped = Clipped(window);
                QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
            }
        }
    }

    // With WORKBENCH_SCREENSHOTS naming a folder, saves the windows as a student sees them with
    // the main window enabled and disabled, each with its texts' places for scripts/contrast.
    void screenshotsWithTexts() {
        const QString folder = qEnvironmentVariable("WORKBENCH_SCREENSHOTS");
        if (folder.isEmpty()) {
            QSKIP("WORKBENCH_SCREENSHOTS not set");
        }
        QVERIFY(QDir().mkpath(folder));
        Desk desk;
        wb::Workbench& bench = desk.workbench;
        wb::UserClick(bench, Control::SpeedButton3);
        // Ticks four boxes for each condition so that the texts are long. With whole-number
        // division, position 43 gives 43, 21 and 26, and position 0 gives 0, 0 and 40.
        for (int position : {0, 7, 12, 43}) {
            wb::DesignerBoxClick(bench, 0, position);
            wb::DesignerBoxClick(bench, 1, position / 2);
            wb::DesignerBoxClick(bench, 2, 40 - position / 3);
        }
        wb::WindowButtonClick(bench, wb::Window::TForm4);
        wb::UserClick(bench, Control::zap);
        wb::UserClick(bench, Control::mk0);
        // The clicks above changed only the workbench's state, so the windows are brought up to
        // date before the picture is taken.
        desk.windows.RenderAll();
        SaveWithTexts(&desk.main, folder, QStringLiteral("desk-main-enabled"));

        // Opening the designer again is what disables the main window for the second picture.
        wb::UserClick(bench, Control::SpeedButton3);
        desk.windows.RenderAll();
        // Aside, so that the screen shows the whole disabled main window.
        desk.Window("TForm4")->move(0, 0);
        SaveWithTexts(&desk.main, folder, QStringLiteral("desk-main-disabled"));
        SaveWithTexts(desk.Window("TForm4"), folder, QStringLiteral("desk-designer"));
        wb::WindowButtonClick(bench, wb::Window::TForm4);

        bench.machine.MicroMemory[0] = wb::MicroInstruction::FromBits(30u << 19);
        wb::PressShortcut(bench, wb::Shortcut::CtrlA);
        wb::PressShortcut(bench, wb::Shortcut::F1);
        desk.windows.RenderAll();
        SaveWithTexts(desk.Window("TForm6"), folder, QStringLiteral("desk-error"));
        // The error window is closed before the other buttons are used, because it holds the main
        // window while it is open.
        wb::WindowButtonClick(bench, wb::Window::TForm6);
        wb::UserClick(bench, Control::SpeedButton1);
        wb::UserClick(bench, Control::SpeedButton2);
        wb::UserClick(bench, Control::SpeedButton4);
        desk.windows.RenderAll();
        SaveWithTexts(desk.Window("TForm2"), folder, QStringLiteral("desk-reference"));
        SaveWithTexts(desk.Window("TForm3"), folder, QStringLiteral("desk-listing"));
        SaveWithTexts(desk.Window("TForm7"), folder, QStringLiteral("desk-about"));
    }
};

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
