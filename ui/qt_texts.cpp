/*
 * Adapts the texts Qt brings along: a translator is installed for the whole application, and the
 * actions of a menu handed in are checked against the program's command table.
 */
#include "qt_texts.h"

#include "main_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QMenu>
#include <QTranslator>

namespace wbui {

void LoadQtTexts() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        // Without this the unused translator would live on as a child of the application object.
        delete translator;
    }
}

void DropForeignShortcutHints(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        const QString text = action->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            continue;
        }
        // The hint follows the tab in native spelling; parsed, it compares as keys, not as text.
        const QKeySequence hint =
            QKeySequence::fromString(text.mid(tab + 1), QKeySequence::NativeText);
        for (const wb::CommandRow& row : wb::kCommands) {
            if (std::holds_alternative<wb::Shortcut>(row.action) && hint == SequenceOf(row.keys)) {
                action->setText(text.left(tab));
                break;
            }
        }
    }
}

} // namespace wbui
