#pragma once

// File names as the system has them, bytes, in the QString the windows pass around. A name
// that is not UTF-8 keeps its bytes: each byte that is no part of a UTF-8 sequence stands as a
// lone surrogate U+DC80..U+DCFF, which no name decoded from UTF-8 holds, and comes back as that
// byte when the file is opened. Qt's own decoding would turn such a byte into U+FFFD and lose
// the file.

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace wbui {

QString PathOfBytes(std::string_view bytes);
std::string BytesOfPath(const QString& path);

// The path a file:// address names, from the address's bytes as a drop delivers them
// (percent-encoded), or empty when it names no local file.
QString PathOfFileUrl(const QByteArray& url);

// Whether Qt's file classes name the same file by this path (it holds no byte kept so).
bool QtNamesIt(const QString& path);

} // namespace wbui
