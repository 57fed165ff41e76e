#include "work_files.h"

#include "file_path.h"
#include "look.h"
#include "main_menu.h"

#include "file_bytes.h"
#include "file_session.h"
#include "open_work.h"
#include "self_check.h"
#include "story.h"
#include "task.h"
#include "text.h"
#include "user_events.h"
#include "work_caption.h"
#include "work_file.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QSaveFile>
#include <QStyle>
#include <QTreeView>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

#include <string>
#include <variant>

namespace wbui {

namespace {

// Text from a file or a file name, with its control characters made visible.
std::string FileName(const QString& path) {
    return BytesOfPath(QFileInfo(path).fileName());
}

const QLocale& Russian() {
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian;
}

// A size as Russian file managers write it: "870 Б", "1,7 КБ", "1,2 МБ".
QString SizeText(qint64 bytes) {
    constexpr double kKilo = 1024.0;
    // Each unit is used up to 1024 of it: 1023 bytes stay in bytes, and 1741 bytes are 1.70
    // kilobytes, shown as "1,7 КБ".
    if (bytes < 1024) {
        return QStringLiteral("%1 Б").arg(bytes);
    }
    const double kilobytes = static_cast<double>(bytes) / kKilo;
    if (kilobytes < kKilo) {
        return Russian().toString(kilobytes, 'f', 1) + QStringLiteral(" КБ");
    }
    const double megabytes = kilobytes / kKilo;
    if (megabytes < kKilo) {
        return Russian().toString(megabytes, 'f', 1) + QStringLiteral(" МБ");
    }
    return Russian().toString(megabytes / kKilo, 'f', 1) + QStringLiteral(" ГБ");
}

// The file dialog's model writes its sizes and dates in the system's locale and calls a folder
// "Folder" where Qt's translation lacks the word: the columns the dialog shows, in Russian.
class RussianColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only the displayed text is replaced; icons, alignment and other roles pass through, as
        // does everything when the source is not a file system model.
        if (role != Qt::DisplayRole || files == nullptr) {
            return QIdentityProxyModel::data(index, role);
        }
        // The view's index belongs to this proxy, while the file system model accepts only its own
        // indexes.
        const QModelIndex file = mapToSource(index);
        const bool folder = files->isDir(file);
        // QFileSystemModel's columns are name, size, type and date, counted from 0. The name takes
        // the default branch.
        switch (index.column()) {
        case 1:
            return folder ? QString() : SizeText(files->size(file));
        case 2:
            return folder ? QStringLiteral("Папка") : QIdentityProxyModel::data(index, role);
        case 3:
            return Russian().toString(files->lastModified(file), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

// Widens the dialog, as it is first shown, until its Size, Type and Date columns hold the
// longest texts they usually show and the name column keeps room for a long name: only then is
// its layout known, and it is still before the window is mapped and centred.
class ColumnsFit : public QObject {
public:
    ColumnsFit(QFileDialog& dialog, QTreeView& view)
        : QObject(&dialog), dialog_(dialog), view_(view) {
        // The dialog is also this object's parent, so the filter lives exactly as long as the
        // dialog it refers to.
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The result is false on every path, so the dialog still handles its own events; done_
        // keeps a later showing from resizing it again.
        if (watched != &dialog_ || event->type() != QEvent::Show || done_) {
            return false;
        }
        done_ = true;
        const QFontMetrics metrics = view_.fontMetrics();
        // The samples stand in the order of columns 1 to 3. The size is 1048552 bytes, or 1023.98
        // kilobytes: still short of the step to megabytes, so it has four digits before the comma.
        const QString samples[] = {
            SizeText(1023 * 1024 + 1000),
            QStringLiteral("Файл микропрограммного автомата"),
            Russian().toString(QDateTime(QDate(2026, 12, 28), QTime(20, 58)), QLocale::ShortFormat),
        };
        QHeaderView* header = view_.header();
        const int padding =
            3 * view_.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
            metrics.horizontalAdvance(QLatin1Char('M'));
        int columns = 0;
        for (int c = 1; c <= 3; ++c) {
            const int width = std::max(metrics.horizontalAdvance(samples[c - 1]) + padding,
                                       header->sectionSizeHint(c));
            // Interactive leaves the user free to drag these columns, while the name column,
            // stretched below, takes whatever width remains.
            header->setSectionResizeMode(c, QHeaderView::Interactive);
            header->resizeSection(c, width);
            columns += width;
        }
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        const int nameRoom =
            metrics.horizontalAdvance(QStringLiteral("микропрограмма-студента.mpw")) + padding;
        const int scrollBar =
            view_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view_);
        // Columns of 400, a name of 220 and a scroll bar of 15 need 635 pixels; in a viewport of
        // 500 the dialog grows by 135. A dialog already wide enough is never narrowed.
        const int shortfall = columns + nameRoom + scrollBar - view_.viewport()->width();
        if (shortfall > 0) {
            dialog_.resize(dialog_.width() + shortfall, dialog_.height());
        }
        return false;
    }

private:
    QFileDialog& dialog_;
    QTreeView& view_;
    bool done_ = false;
};

wb::WriteFailure WriteFailureOf(const QSaveFile& file) {
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return wb::WriteFailure::NoPermission;
    case QFileDevice::ResourceError:
        return wb::WriteFailure::NoSpace;
    case QFileDevice::WriteError:
        return wb::WriteFailure::WriteError;
    case QFileDevice::OpenError: {
        const QFileInfo info(file.fileName());
        if (info.isDir()) {
            return wb::WriteFailure::IsFolder;
        }
        if (!info.absoluteDir().exists()) {
            return wb::WriteFailure::NoFolder;
        }
        return wb::WriteFailure::NotOpened;
    }
    default:
        return wb::WriteFailure::Other;
    }
}

// The dropped file, when the drag carries exactly one local file. Read from the addresses'
// own bytes: a name that is not UTF-8 would lose its bytes through QUrl.
QString DroppedFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1) {
        return {};
    }
    for (const QByteArray& line : mime->data(QStringLiteral("text/uri-list")).split('\n')) {
        if (!line.trimmed().isEmpty() && !line.startsWith('#')) {
            return PathOfFileUrl(line);
        }
    }
    const QUrl url = mime->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, bool open, const QString& place) {
    // Qt's dialog names file types in the default locale; the program is Russian throughout.
    QLocale::setDefault(Russian());
    auto dialog = std::make_unique<QFileDialog>(
        parent, open ? QStringLiteral("Открыть") : QStringLiteral("Сохранить как"), place,
        QString::fromUtf8(kWorkFileFilter));
    // The proxy model and the search for a QTreeView below work on Qt's own dialog; a native one
    // has no such widgets.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setLocale(Russian());
    dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setProxyModel(new RussianColumns(dialog.get()));
    if (auto* view = dialog->findChild<QTreeView*>()) {
        new ColumnsFit(*dialog, *view);
    }
    const QString examples = ExamplesFolder(QCoreApplication::applicationDirPath());
    if (open && !examples.isEmpty()) {
        // setSidebarUrls replaces the whole list, so the standard places are read first and the
        // examples added to them.
        QList<QUrl> places = dialog->sidebarUrls();
        places.append(QUrl::fromLocalFile(examples));
        // The assignments made of the examples, handed out to be solved.
        if (const QFileInfo tasks(QDir(examples).filePath(QStringLiteral("tasks")));
            tasks.isDir()) {
            places.append(QUrl::fromLocalFile(tasks.canonicalFilePath()));
        }
        dialog->setSidebarUrls(places);
    }
    return dialog;
}

namespace {

// Gives the keyboard back to the window a dialog was opened over: with no window manager the
// focus would stay on the closed dialog's place, the root window.
void GiveKeyboardBack(QWidget* parent) {
    if (parent != nullptr && parent->window()->windowHandle() != nullptr) {
        parent->window()->windowHandle()->requestActivate();
    }
}

} // namespace

FileDialogs StandardFileDialogs() {
    const auto ask = [](QWidget* parent, bool open, const QString& place) {
        const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(parent, open, place);
        const bool accepted = dialog->exec() == QDialog::Accepted;
        GiveKeyboardBack(parent);
        return accepted ? dialog->selectedFiles().value(0) : QString();
    };
    return {
        [ask](QWidget* parent, const QString& directory) { return ask(parent, true, directory); },
        [ask](QWidget* parent, const QString& suggested) { return ask(parent, false, suggested); },
        [](QWidget* parent, const QString& message) {
            QMessageBox::warning(parent, QStringLiteral("Файл микропрограммы"), message);
            GiveKeyboardBack(parent);
        },
    };
}

QString ExamplesFolder(const QString& programFolder) {
    const QFileInfo examples(
        QDir(programFolder).filePath(QStringLiteral(WORKBENCH_EXAMPLES_FROM_BIN)));
    // The canonical path has its symbolic links resolved, so that OpenFile can compare it with a
    // file's canonical folder as plain text.
    return examples.isDir() ? examples.canonicalFilePath() : QString();
}

WorkFiles::WorkFiles(wb::Workbench& workbench, wb::Story& story, QWidget& main,
                     std::function<void()> afterEvent)
    : bench_(workbench), story_(story), main_(main), afterEvent_(std::move(afterEvent)),
      dialogs_(StandardFileDialogs()), title_(main.windowTitle()),
      examples_(ExamplesFolder(QCoreApplication::applicationDirPath())) {
    for (const wb::CommandRow& row : wb::kCommands) {
        const auto* command = std::get_if<wb::FileCommand>(&row.action);
        if (command == nullptr) {
            continue; // the main window's own (main_window.cpp)
        }
        auto* action = new QAction(FromUtf8(row.caption), &main_);
        action->setShortcuts(SequencesOf(row));
        action->setShortcutContext(Qt::ApplicationShortcut);
        connect(action, &QAction::triggered, this, [this, command] {
            switch (*command) {
            case wb::FileCommand::Open:
                Open();
                return;
            case wb::FileCommand::Save:
                Save();
                return;
            case wb::FileCommand::SaveAs:
                SaveAs();
                return;
            case wb::FileCommand::Check:
                SelfCheck();
                return;
            case wb::FileCommand::Task:
                ShowTask();
                return;
            }
        });
        main_.addAction(action);
    }
    main_.setAcceptDrops(true);
    qApp->installEventFilter(this);
}

WorkFiles::~WorkFiles() {
    qApp->removeEventFilter(this);
}

void WorkFiles::SetExamplesFolder(const QString& folder) {
    const QFileInfo info(folder);
    examples_ = info.isDir() ? info.canonicalFilePath() : QString();
}

bool WorkFiles::MainEnabled() const {
    return bench_.panel.mainEnabled;
}

void WorkFiles::Open() {
    if (!MainEnabled()) {
        return;
    }
    const QString directory =
        path_.isEmpty() ? QDir::currentPath() : QFileInfo(path_).absolutePath();
    const QString path = dialogs_.openName(&main_, directory);
    if (!path.isEmpty()) {
        OpenFile(path);
    }
}

bool WorkFiles::OpenFile(const QString& path) {
    if (!MainEnabled()) {
        return false;
    }
    switch (wb::AskBeforeReplacing(bench_, session_)) {
    case wb::ReplaceStep::Replace:
        return ReplaceWith(path);
    case wb::ReplaceStep::Wait:
        waiting_ = path;
        afterEvent_();
        return false;
    case wb::ReplaceStep::SaveThenReplace:
    case wb::ReplaceStep::Keep:
        return false;
    }
    return false;
}

void WorkFiles::Answered(wb::ReplaceStep step) {
    const QString path = std::exchange(waiting_, QString());
    switch (step) {
    case wb::ReplaceStep::Replace:
        ReplaceWith(path);
        return;
    case wb::ReplaceStep::SaveThenReplace:
        // A save cancelled or failed keeps the work, and the file is not opened.
        if (Save()) {
            ReplaceWith(path);
        }
        return;
    case wb::ReplaceStep::Keep:
    case wb::ReplaceStep::Wait:
        return;
    }
}

bool WorkFiles::ReplaceWith(const QString& path) {
    if (path.isEmpty() || !MainEnabled()) {
        return false;
    }
    // Regular files only, and never waiting: a FIFO would hold the window until a writer came.
    const auto bytes = wb::ReadFileBytes(BytesOfPath(path), wb::kMaxWorkFileBytes);
    if (const auto* failure = std::get_if<wb::FileReadError>(&bytes)) {
        dialogs_.tell(&main_,
                      QString::fromStdString(wb::OpenFailure(FileName(path), failure->reason)));
        return false;
    }
    const QFileInfo info(path);
    // An example stays as it is: the work based on it is a new one until saved under a name.
    const bool example =
        !examples_.isEmpty() && (info.canonicalPath() == examples_ ||
                                 info.canonicalPath() == QDir(examples_).filePath("tasks"));
    const wb::OpenResult result =
        wb::OpenFileText(bench_, session_, std::get<std::string>(bytes), FileName(path), example);
    if (!result.opened) {
        if (!result.message.empty()) {
            dialogs_.tell(&main_, QString::fromStdString(result.message));
        }
        return false;
    }
    if (opened_) {
        opened_();
    }
    // A name Qt cannot write to is saved under a name asked for, as a new work is.
    path_ = example || !QtNamesIt(path) ? QString() : info.absoluteFilePath();
    afterEvent_();
    return true;
}

void WorkFiles::ShowTask() {
    wb::EndTyping(story_);
    if (wb::ShowTask(bench_, session_)) {
        afterEvent_();
    }
}

void WorkFiles::SelfCheck() {
    wb::EndTyping(story_);
    if (wb::SelfCheck(bench_, session_.basis)) {
        afterEvent_();
    }
}

bool WorkFiles::Save() {
    if (!MainEnabled()) {
        return false;
    }
    // A file whose name Qt cannot write to (file_path.h) has no path_: its name is asked for.
    return wb::SaveAsksName(session_.origin) || path_.isEmpty() ? SaveAs() : WriteTo(path_);
}

bool WorkFiles::SaveAs() {
    if (!MainEnabled()) {
        return false;
    }
    const QString suggested = !path_.isEmpty()
                                  ? path_
                                  : QDir::current().filePath(QFile::decodeName(
                                        QByteArray::fromStdString(wb::SuggestedName(session_))));
    QString path = dialogs_.saveName(&main_, suggested);
    if (path.isEmpty()) {
        return false;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".mpw");
    }
    return WriteTo(path);
}

bool WorkFiles::WriteTo(const QString& path) {
    const std::string text = wb::TextToSave(session_, bench_);
    // Written beside the file and renamed over it: a failed save leaves the old file whole.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(text.data(), static_cast<qint64>(text.size())) ==
                             static_cast<qint64>(text.size()) &&
                         file.commit();
    if (!written) {
        dialogs_.tell(
            &main_, QString::fromStdString(wb::SaveFailure(FileName(path), WriteFailureOf(file))));
        return false;
    }
    wb::Saved(session_, bench_, text, FileName(path));
    path_ = QFileInfo(path).absoluteFilePath();
    afterEvent_();
    return true;
}

void WorkFiles::Render() {
    const QString caption =
        QString::fromStdString(wb::WorkCaption(title_.toStdString(), session_.origin));
    if (main_.windowTitle() != caption) {
        main_.setWindowTitle(caption);
    }
    // Qt sends the title to the window system again on every call, changed or not.
    const bool modified = wb::Differs(session_, bench_);
    if (main_.isWindowModified() != modified) {
        main_.setWindowModified(modified);
    }
}

bool WorkFiles::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // isAncestorOf stops at window borders, so a dialog that has the main window as its parent
    // keeps its own drags.
    if (widget == nullptr || (widget != &main_ && !main_.isAncestorOf(widget))) {
        return false;
    }
    // Qt's drag-enter and drag-move events derive from QDropEvent, so the cast holds for all three
    // types let through above.
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = DroppedFile(drop->mimeData());
    if (path.isEmpty()) {
        return false; // text dragged into an entry is the entry's
    }
    if (!MainEnabled()) {
        // Returning true after ignoring the drag keeps the widget under the pointer from taking
        // the file while the main window is disabled.
        drop->ignore();
        return true;
    }
    // Enter and move must be accepted as well, or Qt would not deliver the drop; only the drop
    // itself opens the file.
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        OpenFile(path);
    }
    return true;
}

} // namespace wbui
