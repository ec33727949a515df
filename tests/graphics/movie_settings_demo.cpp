// Shows the movie settings dialog over the program's resources and prints
// the choice: "settings: COMPRESSOR QUALITY FPS KEYFRAMES" after OK,
// "cancelled" otherwise. Run twice, the second run starts from nothing
// saved; within one run, --twice shows it again from the first choice.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "graphics/compression_settings.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"

namespace {

std::string CompressorName(platform::FourCC code)
{
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) {
        name += static_cast<char>((code >> shift) & 0xFF);
    }
    return name;
}

void ShowOnce()
{
    TCompressionSettings settings;
    if (!settings.ShowDialog()) {
        std::printf("cancelled\n");
    } else {
        const platform::MovieSettings& chosen = settings.Settings();
        std::printf("settings: '%s' %u %g %u\n", CompressorName(chosen.compressor).c_str(), chosen.quality,
                    chosen.FramesPerSecond(), chosen.keyFrameInterval);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    platform::EnsureWidgetApplication();
    platform::FileSpec resources;
    resources.path = std::filesystem::path(argv[0]).parent_path() / "Orvanta Data" / "OVData.qtr";
    const platform::FileRef file = platform::OpenResourceFile(resources, 1);
    ShowOnce();
    if (argc > 1 && std::strcmp(argv[1], "--twice") == 0) {
        ShowOnce();
    }
    if (file > 0) {
        platform::CloseResourceFile(file);
    }
    return 0;
}
