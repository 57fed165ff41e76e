#pragma once

// A session as the windows run it: the user's events as data, delivered through Do to a
// workbench and its story.
#include "open_work.h"
#include "story.h"
#include "user_events.h"
#include "work.h"
#include "workbench.h"

#include <gtest/gtest.h>

#include <utility>

namespace wbtest {

inline wb::UserEvent Press(wb::Shortcut shortcut) {
    wb::UserEvent e;
    e.kind = wb::UserEvent::Kind::Shortcut;
    e.shortcut = shortcut;
    return e;
}

inline wb::UserEvent Click(wb::Control control) {
    wb::UserEvent e;
    e.kind = wb::UserEvent::Kind::Click;
    e.control = control;
    return e;
}

inline wb::UserEvent Type(wb::Entry entry, wb::Text text) {
    wb::UserEvent e;
    e.kind = wb::UserEvent::Kind::Edit;
    e.entry = entry;
    e.text = std::move(text);
    return e;
}

// Started as the program starts: the first event is the start-up.
struct StorySession {
    wb::Workbench bench;
    wb::Story story;
    StorySession() { wb::Do(bench, story, {}); }
    void Do(const wb::UserEvent& e) { wb::Do(bench, story, e); }
    // Opens work as the windows do: the work replaces the workbench's, a new story begins.
    void Open(const wb::Work& work) {
        ASSERT_TRUE(wb::OpenWork(bench, work));
        wb::StartStory(story, bench);
    }
    // "Выполнение" and "МК" ticked: ready to run the microprogram a tick at a time.
    void Execute() {
        Do(Click(wb::Control::vjp));
        Do(Click(wb::Control::mk0));
    }
};

} // namespace wbtest
