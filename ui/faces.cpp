#include "faces.h"

#include <QDir>
#include <QFontDatabase>
#include <QString>

// The faces live in the static library, whose resources a program must pull in by name.
static void InitFaceResources() {
    Q_INIT_RESOURCE(faces);
}

namespace wbui {

void RegisterFaces() {
    InitFaceResources();
    // Every face the build put into the resources (ui/CMakeLists.txt names them).
    const QDir faces(QStringLiteral(":/faces"));
    for (const QString& face : faces.entryList(QDir::Files)) {
        QFontDatabase::addApplicationFont(faces.filePath(face));
    }
}

} // namespace wbui
