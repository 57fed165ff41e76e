/*
 * Carries file names between system bytes and QString without loss. PathOfBytes stores a byte
 * outside UTF-8 as a lone surrogate, and KeptByte is how BytesOfPath and QtNamesIt find it again,
 * so these must change together.
 */
#include "file_path.h"

#include "text.h"

namespace wbui {

namespace {

constexpr char16_t kByteBase = 0xDC00;

// A low surrogate straight after a high one is half of an ordinary character beyond U+FFFF, not a
// kept byte.
bool KeptByte(const QString& path, qsizetype i) {
    const char16_t unit = path[i].unicode();
    return unit >= 0xDC80 && unit <= 0xDCFF && (i == 0 || !path[i - 1].isHighSurrogate());
}

} // namespace

QString PathOfBytes(std::string_view bytes) {
    QString path;
    while (!bytes.empty()) {
        const std::size_t length = wb::Utf8SequenceLength(bytes);
        if (length == 0) {
            // Byte 0xE9 becomes U+DCE9, and BytesOfPath subtracts the same base to get 0xE9 back.
            path += QChar(static_cast<char16_t>(kByteBase + static_cast<unsigned char>(bytes[0])));
            bytes.remove_prefix(1);
            continue;
        }
        path += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
        bytes.remove_prefix(length);
    }
    return path;
}

std::string BytesOfPath(const QString& path) {
    std::string bytes;
    qsizetype plain = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!KeptByte(path, i)) {
            continue;
        }
        // The ordinary text before the kept byte goes out first; between two adjacent kept bytes
        // it is empty.
        bytes += path.mid(plain, i - plain).toUtf8().toStdString();
        bytes += static_cast<char>(path[i].unicode() - kByteBase);
        plain = i + 1;
    }
    return bytes + path.mid(plain).toUtf8().toStdString();
}

QString PathOfFileUrl(const QByteArray& url) {
    QByteArray address = url.trimmed();
    if (!address.startsWith("file://")) {
        return {};
    }
    address.remove(0, 7);
    // "file:///path" or "file://localhost/path"; any other host is not this machine's.
    const qsizetype slash = address.indexOf('/');
    const QByteArray host = address.left(slash);
    if (slash < 0 || (!host.isEmpty() && host != "localhost")) {
        return {};
    }
    // Percent-decoding yields raw bytes that need not be UTF-8, hence PathOfBytes.
    return PathOfBytes(QByteArray::fromPercentEncoding(address.mid(slash)).toStdString());
}

bool QtNamesIt(const QString& path) {
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (KeptByte(path, i)) {
            return false;
        }
    }
    return true;
}

} // namespace wbui
