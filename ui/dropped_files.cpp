#include "ui/dropped_files.h"

#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QUrl>

#include "core/printable.h"
#include "ui/qt_text.h"

namespace pimask::ui {

namespace {

Drop Refused(const QString& why) {
    return {Drop::Kind::Refused, {}, why};
}

// The address as it was written, escaped as check's findings are.
QString Shown(const QUrl& url) {
    return ToQString(Printable(url.toString(QUrl::FullyEncoded).toStdString()));
}

}  // namespace

QString OneFileOnly() {
    return QStringLiteral(
        "pimask opens one FILE: the INI file of a configuration, or one HAL file");
}

Drop ReadDrop(const QMimeData& data, const QString& hostName) {
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty()) {
        if (data.hasText()) {
            return {Drop::Kind::Text, {}, data.text()};
        }
        return Refused(QStringLiteral("only a local file or a text can be dropped"));
    }
    if (urls.size() > 1) {
        return Refused(OneFileOnly());
    }
    const QUrl& url = urls.front();
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) {
        return Refused(Shown(url) + QStringLiteral(" is not a file of this machine"));
    }
    const QString host = url.host(QUrl::FullyDecoded);
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0 &&
        host.compare(hostName, Qt::CaseInsensitive) != 0) {
        return Refused(Shown(url) + QStringLiteral(" is a file of the machine '") +
                       ToQString(Printable(host.toStdString())) +
                       QStringLiteral("', not of this one"));
    }
    // The path's bytes as the address spells them, %FF too: a name need
    // not be UTF-8, and decoding it as text would lose such bytes.
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!path.startsWith('/')) {
        return Refused(Shown(url) + QStringLiteral(" names no file"));
    }
    return {Drop::Kind::File, path.toStdString(), {}};
}

}  // namespace pimask::ui
