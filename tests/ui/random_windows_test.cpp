// Random sessions on the real windows: clicks, typed keys, pastes, shortcuts and window closes
// on the widgets themselves. After every event every widget must show the panel state, the
// workbench must be where a twin driven through the core alone is, only the widget aimed at may
// have reported a user action, and every rule of the workbench must hold. This is what catches
// a render that feeds back into the core, or a widget that acts on its own. Beside the twin, the
// reference model gets the event as it was drawn, wherever its delivery can be foretold, so a
// widget that mangles a text (a character outside the BMP, a paste past the limit) shows too.
#include "random_windows_harness.h"

#include "shell.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace randomwindows;

// Sessions that random draws reach only rarely, kept so that every run makes them.
struct Recorded {
    const char* name;
    std::vector<Step> steps;
};

const std::vector<Recorded>& RecordedSessions() {
    // MO 30 has no microoperation: written at address 0, then run.
    const std::vector<Step> invalidCommand{
        {ClickEvent{Control::zap}},
        {ClickEvent{Control::mk0}},
        {EditEvent{Entry::Edit24, U"011110"}, Way::Typed},
        {ClickEvent{Control::takt}},
        {ClickEvent{Control::zap}},
        {ClickEvent{Control::vjp}},
        {ShortcutEvent{Shortcut::CtrlR}},
    };
    const auto then = [](std::vector<Step> steps, std::initializer_list<Step> more) {
        steps.insert(steps.end(), more);
        return steps;
    };
    static const std::vector<Recorded> sessions{
        {"edits typed and pasted into every kind of entry",
         {
             {EditEvent{Entry::Edit24, U"000101"}, Way::Typed},
             {EditEvent{Entry::Edit30, U"1x0\U0001F600"}, Way::Usual},
             {EditEvent{Entry::Edit2, U"Привет"}, Way::Typed},
             {EditEvent{Entry::Edit14, U"1"}, Way::Usual},
             {EditEvent{Entry::Edit25, U"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"},
              Way::Usual},
             {EditEvent{Entry::Edit34, U"1"}, Way::Typed},
             {EditEvent{Entry::Edit33, U"\xD800"
                                       U"1"},
              Way::Usual},
         }},
        {"a double click on \"Автомат\" whose run ends in \"неверная команда\"",
         then(invalidCommand, {{ClickEvent{Control::auto_}, Way::Double},
                               {ShortcutEvent{Shortcut::CtrlT}},
                               {WindowButtonEvent{Window::TForm6}, Way::Keyboard}})},
        {"the main window closed from its title bar behind an error window",
         then(invalidCommand, {{ShortcutEvent{Shortcut::CtrlA}},
                               {ClickEvent{Control::Button1}, Way::TitleBar},
                               {ClickEvent{Control::SpeedButton3}},
                               {DesignerBoxEvent{0, 3}, Way::Keyboard}})},
        {"the main window closed from its title bar behind the designer",
         {
             {ClickEvent{Control::SpeedButton3}},
             {DesignerBoxEvent{1, 8}, Way::Double},
             {ClickEvent{Control::Button1}, Way::TitleBar},
             {ShortcutEvent{Shortcut::CtrlL}},
             {WindowCloseEvent{Window::TForm4}},
         }},
    };
    return sessions;
}

} // namespace

class RandomWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void randomSessionsKeepEveryWidgetOnThePanel() {
        const QuietNotes quiet;
        const auto start = Clock::now();
        std::size_t events = 0;
        wb::reference::Depth depth;
        for (const std::uint64_t seed : kSeeds) {
            const SessionRun run = RunSeed(seed, kSessionEvents, start + kSessionsTime);
            events += run.events;
            depth.Add(run.depth);
            QVERIFY2(run.failure.empty(), run.failure.c_str());
        }
        for (const std::uint64_t seed : kLessonSeeds) {
            const SessionRun run = RunSeed(seed, kLessonEvents, start + kSessionsTime);
            events += run.events;
            depth.Add(run.depth);
            QVERIFY2(run.failure.empty(), run.failure.c_str());
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        qInfo("%zu events on the windows in %.2f s", events, seconds);
        qInfo("%s", wb::robust::DescribeDepth(depth).c_str());
        QVERIFY(events > 0);
    }

    // Replays the one session a failure report names; a longer one for a deeper search.
    void replaySeed() {
        const QByteArray seed = qgetenv("WORKBENCH_RANDOM_WINDOWS_SEED");
        if (seed.isEmpty()) {
            QSKIP("set WORKBENCH_RANDOM_WINDOWS_SEED (and WORKBENCH_RANDOM_WINDOWS_EVENTS) to "
                  "replay a session");
        }
        const QByteArray events = qgetenv("WORKBENCH_RANDOM_WINDOWS_EVENTS");
        const std::size_t count = events.isEmpty() ? kSessionEvents : events.toULongLong();
        const QuietNotes quiet;
        const SessionRun run = RunSeed(seed.toULongLong(), count, Clock::time_point::max());
        QVERIFY2(run.failure.empty(), run.failure.c_str());
    }

    void recordedSessionsPass_data() {
        QTest::addColumn<int>("session");
        for (std::size_t i = 0; i < RecordedSessions().size(); ++i) {
            QTest::newRow(RecordedSessions()[i].name) << static_cast<int>(i);
        }
    }
    void recordedSessionsPass() {
        QFETCH(int, session);
        const QuietNotes quiet;
        const std::vector<Step>& steps =
            RecordedSessions()[static_cast<std::size_t>(session)].steps;
        const std::optional<Failure> failure = Replay(steps);
        QVERIFY2(!failure,
                 failure ? (failure->message + "\n" + Dump(steps, 0, steps.size())).c_str() : "");
    }

    // The checks have teeth: a widget off the panel, a click that does more than its handler,
    // and an entry that reports an edit nobody made are all caught.
    void checksNoticeWindowsThatGoTheirOwnWay() {
        {
            Bench bench;
            QVERIFY2(bench.Broken().empty(), bench.Broken().c_str());
            bench.EntryOf(Entry::Edit25)->setText(QStringLiteral("11"));
            QVERIFY(!bench.Check().empty());
        }
        {
            Bench bench;
            QVERIFY2(bench.Broken().empty(), bench.Broken().c_str());
            wb::Workbench& core = bench.MutableCore();
            QObject::connect(bench.ButtonOf(Control::SpeedButton4), &QAbstractButton::clicked,
                             [&core] { wb::SpeedButton1Click(core); });
            QVERIFY(!bench.Do({ClickEvent{Control::SpeedButton4}}).empty());
        }
        {
            Bench bench;
            QVERIFY2(bench.Broken().empty(), bench.Broken().c_str());
            QLineEdit* entry = bench.EntryOf(Entry::Edit26);
            QObject::connect(bench.ButtonOf(Control::SpeedButton4), &QAbstractButton::clicked,
                             entry, [entry] { emit entry->textEdited(QStringLiteral("1")); });
            QVERIFY(!bench.Do({ClickEvent{Control::SpeedButton4}}).empty());
        }
    }
};

QTEST_MAIN(RandomWindowsTest)
#include "random_windows_test.moc"
