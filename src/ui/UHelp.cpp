#include "ui/UHelp.h"

#include "ui/UDialogService.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace THelp {

QString TopicFile(const QString &topic) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/help/") + topic;
}

void Open(const QString &topic) {
    const QString file = TopicFile(topic);
    if (!QFileInfo::exists(file)) {
        TDialogService::Instance().ShowMessage(
            QStringLiteral("The help page %1 is not installed.").arg(file));
        return;
    }
    TDialogService::Instance().OpenUrl(QUrl::fromLocalFile(file));
}

} // namespace THelp
