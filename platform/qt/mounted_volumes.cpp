#include "platform/mounted_volumes.h"

#include <QFile>
#include <QStorageInfo>

#include <utility>

#include "platform/qt/text_encoding_qt.h"

namespace platform {

namespace {

VolumeFinder& InstalledVolumeFinder()
{
    static VolumeFinder finder;
    return finder;
}

} // namespace

void SetVolumeFinder(VolumeFinder finder)
{
    InstalledVolumeFinder() = std::move(finder);
}

bool FindVolumeByLabel(std::string_view label, std::filesystem::path& mountPoint)
{
    if (label.empty()) {
        return false;
    }
    if (InstalledVolumeFinder()) {
        return InstalledVolumeFinder()(label, mountPoint);
    }
    const QString wantedLabel = QtText(label);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) {
            continue;
        }
        if (volume.name().compare(wantedLabel, Qt::CaseInsensitive) == 0) {
            mountPoint = QFile::encodeName(volume.rootPath()).toStdString();
            return true;
        }
    }
    return false;
}

} // namespace platform
