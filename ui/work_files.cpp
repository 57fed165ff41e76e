#include "work_files.h"

#include "main_menu.h"
#include "windows.h"

#include "open_work.h"
#include "user_events.h"
#include "work_file.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QSaveFile>
#include <QUrl>
#include <QWidget>

#include <string>
#include <variant>

namespace wbui {

namespace {

const QString kSuggestedName = QStringLiteral("микропрограмма.mpw");

// Why a file could not be read, from what the file system says about it.
QString ReadFailure(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return QStringLiteral("такого файла нет");
    }
    if (info.isDir()) {
        return QStringLiteral("это папка, а не файл");
    }
    if (!info.isReadable()) {
        return QStringLiteral("нет прав на чтение");
    }
    return QStringLiteral("файл не читается");
}

QString WriteFailure(const QSaveFile& file) {
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("нет прав на запись");
    case QFileDevice::ResourceError:
        return QStringLiteral("не хватает места на диске");
    case QFileDevice::WriteError:
        return QStringLiteral("ошибка записи (возможно, диск заполнен)");
    case QFileDevice::OpenError: {
        const QFileInfo info(file.fileName());
        if (info.isDir()) {
            return QStringLiteral("это папка, а не файл");
        }
        if (!info.absoluteDir().exists()) {
            return QStringLiteral("такой папки нет");
        }
        return QStringLiteral("файл не открывается для записи");
    }
    default:
        return QStringLiteral("файл не записан");
    }
}

// The dropped file, when the drag carries exactly one local file.
QString DroppedFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1) {
        return {};
    }
    const QUrl url = mime->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

FileDialogs StandardFileDialogs() {
    const QString filter = QString::fromUtf8(kWorkFileFilter);
    return {
        [filter](QWidget* parent, const QString& directory) {
            QFileDialog dialog(parent, QStringLiteral("Открыть"), directory, filter);
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
            const QString examples = ExamplesFolder(QCoreApplication::applicationDirPath());
            if (!examples.isEmpty()) {
                QList<QUrl> places = dialog.sidebarUrls();
                places.append(QUrl::fromLocalFile(examples));
                dialog.setSidebarUrls(places);
            }
            return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
        },
        [filter](QWidget* parent, const QString& suggested) {
            return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить как"), suggested,
                                                filter);
        },
        [](QWidget* parent, const QString& message) {
            QMessageBox::warning(parent, QStringLiteral("Файл микропрограммы"), message);
        },
    };
}

QString ExamplesFolder(const QString& programFolder) {
    const QFileInfo examples(
        QDir(programFolder).filePath(QStringLiteral(WORKBENCH_EXAMPLES_FROM_BIN)));
    return examples.isDir() ? examples.canonicalFilePath() : QString();
}

WorkFiles::WorkFiles(wb::Workbench& workbench, QWidget& main, std::function<void()> afterEvent)
    : wb_(workbench), main_(main), afterEvent_(std::move(afterEvent)),
      dialogs_(StandardFileDialogs()), title_(main.windowTitle()) {
    for (const FileMenuItem& item : FileMenuItems()) {
        auto* action = new QAction(QString::fromUtf8(item.caption), &main_);
        action->setShortcut(QKeySequence(item.keys));
        action->setShortcutContext(Qt::ApplicationShortcut);
        const FileCommand command = item.command;
        connect(action, &QAction::triggered, this, [this, command] {
            switch (command) {
            case FileCommand::Open:
                Open();
                return;
            case FileCommand::Save:
                Save();
                return;
            case FileCommand::SaveAs:
                SaveAs();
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

bool WorkFiles::MainEnabled() const {
    return wb_.panel.mainEnabled;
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
    const QString name = QFileInfo(path).fileName();
    const QString refused =
        QStringLiteral("Файл «%1» не открыт, работа не изменилась.\n\n").arg(name);
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        dialogs_.tell(&main_, refused + ReadFailure(path));
        return false;
    }
    // One byte past the limit is enough for the reader to refuse a file that is too large.
    const QByteArray bytes = file.read(static_cast<qint64>(wb::kMaxWorkFileBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        dialogs_.tell(&main_, refused + ReadFailure(path));
        return false;
    }
    const auto read =
        wb::ReadWork(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                     name.toStdString());
    if (const auto* error = std::get_if<wb::WorkFileError>(&read)) {
        dialogs_.tell(&main_, refused + QString::fromStdString(wb::Describe(*error)));
        return false;
    }
    const wb::Work& work = std::get<wb::Work>(read);
    if (!wb::OpenWork(wb_, work)) {
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    kept_ = work;
    afterEvent_();
    return true;
}

bool WorkFiles::Save() {
    if (!MainEnabled()) {
        return false;
    }
    return path_.isEmpty() ? SaveAs() : WriteTo(path_);
}

bool WorkFiles::SaveAs() {
    if (!MainEnabled()) {
        return false;
    }
    const QString suggested = path_.isEmpty() ? QDir::current().filePath(kSuggestedName) : path_;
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
    const wb::Work work = wb::TakeWork(wb_);
    const std::string text = wb::WriteWork(work);
    // Written beside the file and renamed over it: a failed save leaves the old file whole.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(text.data(), static_cast<qint64>(text.size())) ==
                             static_cast<qint64>(text.size()) &&
                         file.commit();
    if (!written) {
        dialogs_.tell(&main_, QStringLiteral("Файл «%1» не сохранён: %2.")
                                  .arg(QFileInfo(path).fileName(), WriteFailure(file)));
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    kept_ = work;
    afterEvent_();
    return true;
}

void WorkFiles::Render() {
    if (path_.isEmpty()) {
        return; // the caption stays the program's title
    }
    const QString caption = QStringLiteral("%1[*] — %2").arg(QFileInfo(path_).fileName(), title_);
    if (main_.windowTitle() != caption) {
        main_.setWindowTitle(caption);
    }
    main_.setWindowModified(!(wb::TakeWork(wb_) == kept_));
}

bool WorkFiles::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || (widget != &main_ && !main_.isAncestorOf(widget))) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = DroppedFile(drop->mimeData());
    if (path.isEmpty()) {
        return false; // text dragged into an entry is the entry's
    }
    if (!MainEnabled()) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        OpenFile(path);
    }
    return true;
}

void OpenGivenFile(Windows& windows, const QString& path) {
    windows.Files().OpenFile(path);
}

} // namespace wbui
