#include "windows.h"

#include "accessibility.h"
#include "designer_window.h"
#include "diagram_window.h"
#include "look.h"
#include "main_menu.h"
#include "main_window.h"
#include "plain_window.h"
#include "save_question_window.h"
#include "trace_window.h"
#include "work_files.h"
#include "x11_desktop.h"

#include "story.h"
#include "user_events.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <array>
#include <optional>

namespace wbui {

namespace {

// Gives a window the keyboard. QWidget::activateWindow() does nothing for a window that counts
// as active because a window transient for it has the focus, as the main window does.
void Activate(QWidget& window) {
    if (QWindow* handle = window.windowHandle()) {
        handle->requestActivate();
    } else {
        window.activateWindow();
    }
}

// Shows a window, restored if it was minimized or brought from another workspace, above the
// others and with the keyboard.
void BringToFront(QWidget& window) {
    if (window.isMinimized()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    }
    window.show();
    MoveToCurrentDesktop(window);
    window.raise();
    Activate(window);
}

// While a window holds the disabled main window, the main window passes every activation on
// to it: a click on the grey main window must not bury the one window that answers.
class ActivationRedirect : public QObject {
public:
    ActivationRedirect(const wb::Workbench& workbench, Windows& windows)
        : bench_(workbench), windows_(windows) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            if (const std::optional<wb::Window> holder = wb::WindowHoldingMain(bench_)) {
                BringToFront(windows_.Window(*holder));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const wb::Workbench& bench_;
    Windows& windows_;
};

// The window of the core's window: the designer, the trace and the diagram have classes of their
// own, the others are all their layout table (PlainWindow).
std::unique_ptr<SecondaryWindow> MakeWindow(wb::Workbench& workbench, wb::Story& story,
                                            wb::Window window,
                                            const std::function<void()>& afterEvent) {
    switch (window) {
    case wb::Window::TForm4:
        return std::make_unique<TForm4>(workbench, afterEvent);
    case wb::Window::TForm8:
        return std::make_unique<TForm8>(workbench, story, afterEvent);
    case wb::Window::SaveQuestion:
        return std::make_unique<SaveQuestionWindow>(workbench, afterEvent);
    case wb::Window::TForm11:
        return std::make_unique<TForm11>(workbench, story, afterEvent);
    case wb::Window::TForm2:
    case wb::Window::TForm3:
    case wb::Window::TForm5:
    case wb::Window::TForm6:
    case wb::Window::TForm7:
    case wb::Window::TForm9:
    case wb::Window::TForm10:
        return std::make_unique<PlainWindow>(workbench, window, afterEvent);
    }
    return nullptr;
}

} // namespace

struct Windows::Parts {
    // First, so that every window is made with the screen's colormap.
    ScreenColormap colormap;
    wb::Story story;
    std::unique_ptr<TForm1> main;
    // Indexed by wb::Window: TForm2 to TForm10, SaveQuestion, TForm11; each made the first time
    // it is shown or asked for, so that the start builds and lays out the main window alone.
    std::array<std::unique_ptr<SecondaryWindow>, wb::kWindowCount> secondary;
    std::unique_ptr<WorkFiles> files;
    std::array<unsigned, wb::kWindowCount> seenOpenCount{};
    MenuKeyGuard keyGuard;
    std::unique_ptr<ActivationRedirect> activationRedirect;
    bool exiting = false;
};

Windows::Windows(wb::Workbench& workbench) : bench_(workbench), parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    const auto afterEvent = [this] { RenderAll(); };
    p.main = std::make_unique<TForm1>(workbench, p.story, afterEvent);
    p.files = std::make_unique<WorkFiles>(workbench, p.story, *p.main, afterEvent);
    // An opened file is the first state of a new history.
    p.files->SetOnOpened([this] { wb::StartStory(parts_->story, bench_); });
    p.seenOpenCount = bench_.panel.openCount;
    // No secondary window is transient for the main window: a window manager may minimize a
    // transient window's main window along with it, and the whole program vanishes. Qt marks the
    // designer, the error windows and About transient for the program as a whole, which keeps
    // them above its windows; the main window passes its activation on to the one that holds it.
    // As parentless widgets all stay enabled when the main window is disabled.
    p.activationRedirect = std::make_unique<ActivationRedirect>(bench_, *this);
    p.main->installEventFilter(p.activationRedirect.get());
    qApp->installEventFilter(&p.keyGuard);
    UseApplicationTree();
    p.main->Render();
}

Windows::~Windows() {
    qApp->removeEventFilter(&parts_->keyGuard);
}

TForm1& Windows::Main() {
    return *parts_->main;
}

WorkFiles& Windows::Files() {
    return *parts_->files;
}

wb::Story& Windows::Story() {
    return parts_->story;
}

SecondaryWindow& Windows::Window(wb::Window window) {
    Parts& p = *parts_;
    std::unique_ptr<SecondaryWindow>& made = p.secondary[wb::Index(window)];
    if (made != nullptr) {
        return *made;
    }
    made = MakeWindow(bench_, p.story, window, [this] { RenderAll(); });
    if (window == wb::Window::SaveQuestion) {
        static_cast<SaveQuestionWindow&>(*made).SetOnAnswered(
            [this](wb::ReplaceStep step) { parts_->files->Answered(step); });
    }
    // A window read beside the panel it explains (the trace) opens where it covers least of it.
    if (made->BesideMain()) {
        PlaceClearOf(made.get(), p.main.get());
    }
    made->Render();
    return *made;
}

TForm8& Windows::Trace() {
    return static_cast<TForm8&>(Window(wb::Window::TForm8));
}

PlainWindow& Windows::Check() {
    return static_cast<PlainWindow&>(Window(wb::Window::TForm9));
}

TForm11& Windows::Diagram() {
    return static_cast<TForm11&>(Window(wb::Window::TForm11));
}

void Windows::Show() {
    CentreOnScreen(parts_->main.get());
    parts_->main->show();
    // With no window manager nothing gives a new window the keyboard: asked for here, it is
    // given once the window is mapped.
    Activate(*parts_->main);
}

void Windows::RenderAll() {
    Parts& p = *parts_;
    if (p.exiting) {
        return;
    }
    const wb::Panel& panel = bench_.panel;
    if (panel.exitRequested) {
        Exit();
        return;
    }
    // The events the secondary windows gave the core straight are a step of work once the main
    // window is free again.
    wb::Settle(bench_, p.story);
    TForm1& main = *p.main;
    main.Render();
    p.files->Render();
    for (std::size_t i = 0; i < p.secondary.size(); ++i) {
        const bool reopened = panel.openCount[i] != p.seenOpenCount[i];
        p.seenOpenCount[i] = panel.openCount[i];
        if (p.secondary[i] == nullptr && !panel.windowShown[i]) {
            continue; // never shown yet: nothing to draw
        }
        const bool made = p.secondary[i] != nullptr;
        SecondaryWindow& window = Window(static_cast<wb::Window>(i));
        if (made) {
            window.Render();
        }
        if (!panel.windowShown[i]) {
            if (window.isVisible()) {
                const bool wasActive = window.isActiveWindow();
                window.hide();
                // Nothing else would give the keyboard back to the main window.
                if (wasActive && panel.mainEnabled) {
                    Activate(main);
                }
            }
            continue;
        }
        if (!window.isVisible() || reopened) {
            BringToFront(window);
        }
    }
}

void Windows::Exit() {
    Parts& p = *parts_;
    p.exiting = true;
    for (const std::unique_ptr<SecondaryWindow>& window : p.secondary) {
        if (window != nullptr) {
            window->hide();
        }
    }
    // Hidden, not closed: closing would ask the windows, and the exit asks nobody.
    p.main->hide();
    QApplication::quit();
}

void OpenGivenFile(Windows& windows, const QString& path) {
    windows.Files().OpenFile(path);
}

} // namespace wbui
