#pragma once

#include "work.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace wb {
struct Workbench;
}

namespace wbui {

class Windows;

// Where the names of files and the failure messages come from: the standard dialogs and a
// message window, or a test's answers. An empty name is a cancelled dialog.
struct FileDialogs {
    std::function<QString(QWidget* parent, const QString& directory)> openName;
    std::function<QString(QWidget* parent, const QString& suggested)> saveName;
    std::function<void(QWidget* parent, const QString& message)> tell; // Russian
};
FileDialogs StandardFileDialogs();

// The worked examples installed beside a program in `programFolder` (<prefix>/bin), in
// <prefix>/share/microprogram-workbench/examples; empty when there are none. The Open dialog
// offers the folder in its sidebar.
QString ExamplesFolder(const QString& programFolder);

inline constexpr const char* kWorkFileFilter = "Микропрограммы (*.mpw)";

// Keeping the student's work in files, for the main window: "Открыть…" (Ctrl+O),
// "Сохранить" (Ctrl+S) and "Сохранить как…" (Ctrl+Shift+S) in its invisible menu, a file
// dropped on it, and its caption, which names the file and marks work that differs from it.
// All of it acts only while the main window is enabled, as the menu's other keys do.
class WorkFiles : public QObject {
public:
    WorkFiles(wb::Workbench& workbench, QWidget& main, std::function<void()> afterEvent);
    ~WorkFiles() override;
    WorkFiles(const WorkFiles&) = delete;
    WorkFiles& operator=(const WorkFiles&) = delete;

    void SetDialogs(FileDialogs dialogs) { dialogs_ = std::move(dialogs); }

    void Open();   // asks for a file, then OpenFile
    bool Save();   // to the current file; asks for a name the first time
    bool SaveAs(); // asks for a name
    // Replaces the work with the file's, or says why not and changes nothing at all.
    bool OpenFile(const QString& path);

    // The caption: the program's title alone until a file is opened or saved.
    void Render();
    const QString& CurrentFile() const { return path_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool WriteTo(const QString& path);
    bool MainEnabled() const;

    wb::Workbench& wb_;
    QWidget& main_;
    std::function<void()> afterEvent_;
    FileDialogs dialogs_;
    QString title_;   // the program's title
    QString path_;    // the current file, absolute; empty before the first open or save
    wb::Work kept_{}; // the work as the current file holds it
};

// Opens the file named as the program's only argument, after the windows are shown.
void OpenGivenFile(Windows& windows, const QString& path);

} // namespace wbui
