#include "faces.h"

#include <QFontDatabase>
#include <QString>

// The faces live in the static library, whose resources a program must pull in by name.
static void InitFaceResources() {
    Q_INIT_RESOURCE(faces);
}

namespace wbui {

void RegisterFaces() {
    InitFaceResources();
    for (const char* face :
         {"LiberationSans-Regular", "LiberationSans-Bold", "LiberationMono-Regular"}) {
        QFontDatabase::addApplicationFont(
            QStringLiteral(":/faces/%1.ttf").arg(QLatin1String(face)));
    }
}

} // namespace wbui
