#pragma once

#include "file_session.h"
#include "save_question.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

namespace wb {
struct Story;
struct Workbench;
} // namespace wb

namespace wbui {

// Where the names of files and the failure messages come from: the standard dialogs and a
// message window, or a test's answers. An empty name is a cancelled dialog.
struct FileDialogs {
    std::function<QString(QWidget* parent, const QString& directory)> openName;
    std::function<QString(QWidget* parent, const QString& suggested)> saveName;
    std::function<void(QWidget* parent, const QString& message)> tell; // Russian
};
FileDialogs StandardFileDialogs();

// The standard dialogs' Qt file dialog, before it is shown: Russian in its formats as in its
// texts whatever the system's locale (sizes "1,7 КБ", "Папка", dates as 24.12.2026 20:12; the
// program's default locale is made Russian here), and wide enough for the Size, Type and Date
// columns at its default size. The Open dialog offers the examples folder and its tasks folder
// in its sidebar.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, bool open, const QString& place);

// The worked examples as seen from a program in `programFolder`: installed beside it in
// <prefix>/share/microprogram-workbench/examples, or, for a program in the build tree, the source
// tree's examples/ (the build links it in the same place); empty when there are none.
QString ExamplesFolder(const QString& programFolder);

inline constexpr const char* kWorkFileFilter = "Микропрограммы (*.mpw)";

// Keeping the student's work in files, for the main window: "Открыть…" (Ctrl+O),
// "Сохранить" (Ctrl+S) and "Сохранить как…" (Ctrl+Shift+S) in its invisible menu, a file
// dropped on it, and its caption, which names the file and marks with "*" work that differs
// from it (a new work: from the empty one). A file from the examples folder opens as a new
// work based on it: the caption names the example, and the first save asks for a name.
// Saving keeps what the file's author wrote (WriteWork). All of it acts only while the main
// window is enabled, as the menu's other keys do.
class WorkFiles : public QObject {
public:
    WorkFiles(wb::Workbench& workbench, wb::Story& story, QWidget& main,
              std::function<void()> afterEvent);
    ~WorkFiles() override;
    WorkFiles(const WorkFiles&) = delete;
    WorkFiles& operator=(const WorkFiles&) = delete;

    void SetDialogs(FileDialogs dialogs) { dialogs_ = std::move(dialogs); }
    void SetExamplesFolder(const QString& folder); // ExamplesFolder's unless a test sets one
    // Called once a file has replaced the work, before the windows are drawn.
    void SetOnOpened(std::function<void()> opened) { opened_ = std::move(opened); }

    void Open();   // asks for a file, then OpenFile
    bool Save();   // to the current file; asks for a name the first time
    bool SaveAs(); // asks for a name
    // Replaces the work with the file's, or says why not and changes nothing at all. While the
    // work differs from its file, "Сохранить изменения в …?" asks first (SaveQuestion, a window
    // of the core's panel); the file waits for the answer, and OpenFile returns false.
    bool OpenFile(const QString& path);
    // What the question's answer says to do with the file that waits.
    void Answered(wb::ReplaceStep step);
    // "Проверить" (F9): the work as it stands, held against the checks of its file in a
    // workbench of its own, the results in the window "Проверка"; this workbench is untouched.
    void SelfCheck();
    // "Задание" (F4): the text of the task the work comes from, modeless.
    void ShowTask();

    // The caption: the program's title until a file is opened or saved.
    void Render();
    const QString& CurrentFile() const { return path_; } // empty for a new work

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ReplaceWith(const QString& path);
    bool WriteTo(const QString& path);
    bool MainEnabled() const;

    wb::Workbench& bench_;
    wb::Story& story_;
    QWidget& main_;
    std::function<void()> afterEvent_;
    std::function<void()> opened_;
    FileDialogs dialogs_;
    QString title_;             // the program's title
    QString path_;              // the current file, absolute; empty for a new work or an example's
    QString examples_;          // the examples folder, canonical; empty when there is none
    wb::FileSession session_{}; // the file the work is based on, and the caption's origin
    QString waiting_;           // the file to open once the question is answered
};

} // namespace wbui
