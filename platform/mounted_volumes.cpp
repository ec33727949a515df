/*
 * Converts the wanted label to a QString and compares it with the name of each ready volume Qt
 * lists, stopping at the first match.
 */
#include "platform/mounted_volumes.h"

#include <QFile>
#include <QStorageInfo>
#include <QString>

#include "platform/text_encoding.h"

namespace platform {

bool FindVolumeByLabel(std::string_view label, std::filesystem::path& mountPoint)
{
    // An empty label would otherwise match a volume that has no name.
    if (label.empty()) {
        return false;
    }
    const std::u16string wanted = Win1252ToUtf16(label);
    const QString wantedLabel = QString::fromUtf16(wanted.data(), static_cast<qsizetype>(wanted.size()));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) {
            continue;
        }
        if (volume.name().compare(wantedLabel, Qt::CaseInsensitive) == 0) {
            // Written only on a match, so a failed search leaves the caller's path untouched.
            mountPoint = QFile::encodeName(volume.rootPath()).toStdString();
            return true;
        }
    }
    return false;
}

} // namespace platform
