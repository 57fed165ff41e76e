#include "windows.h"

#include "main_window.h"

#include "workbench.h"

namespace wbui {

struct Windows::Parts {
    std::unique_ptr<TForm1> main;
};

Windows::Windows(wb::Workbench& workbench) : parts_(std::make_unique<Parts>()) {
    parts_->main = std::make_unique<TForm1>(workbench, [this] { RenderAll(); });
}

Windows::~Windows() = default;

TForm1& Windows::Main() { return *parts_->main; }

void Windows::Show() { parts_->main->show(); }

void Windows::RenderAll() { parts_->main->Render(); }

} // namespace wbui
