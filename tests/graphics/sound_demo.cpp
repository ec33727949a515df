// Plays every sound of the standard sound set in id order through the
// sound channel pool, one after the other, printing each id and its name:
// for a person with speakers to hear that the tones are short, distinct and
// free of clicks. Usage: sound_demo [SOUND_SET]

#include <cstdio>
#include <filesystem>
#include <vector>

#include "graphics/sound_channels.h"
#include "platform/event_pump.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "platform/ticks.h"
#include "platform/widget_application.h"

namespace {

constexpr std::uint32_t kLongestWaitTicks = 120;   // 2 s for a sound to finish
constexpr std::uint32_t kPauseTicks = 20;

void Pause(std::uint32_t ticks)
{
    const std::uint32_t start = platform::Ticks();
    while (platform::Ticks() - start < ticks) {
        platform::PumpWaitForEvents(10);
    }
}

} // namespace

int main(int argc, char** argv)
{
    platform::EnsureWidgetApplication();
    platform::FileSpec set;
    set.path = argc > 1 ? std::filesystem::path(argv[1])
                        : std::filesystem::path(argv[0]).parent_path() / "Orvanta Data" / "Sounds" / "Standard.sss";
    const platform::FileRef file = platform::OpenResourceFile(set, 1);
    if (file <= 0) {
        std::fprintf(stderr, "sound_demo: cannot open %s (error %d)\n", set.path.c_str(), platform::LastResourceError());
        return 1;
    }
    std::vector<platform::ResourceSummary> sounds;
    platform::ListResources(file, sounds);
    std::uint8_t finished = 0;
    if (InitSoundChannels(&finished, 6) != platform::kNoError) {
        return 1;
    }
    int failures = 0;
    for (const platform::ResourceSummary& sound : sounds) {
        if (sound.type != platform::MakeFourCC("snd ")) {
            continue;
        }
        const platform::ErrorCode played = PlaySoundResource(sound.id, nullptr);
        std::printf("%d %s: %s\n", sound.id, sound.name.value_or("").c_str(), played == 0 ? "playing" : "failed");
        std::fflush(stdout);
        failures += played != platform::kNoError ? 1 : 0;
        const std::uint32_t start = platform::Ticks();
        while (BusySoundChannelCount() > 0 && platform::Ticks() - start < kLongestWaitTicks) {
            platform::PumpWaitForEvents(10);
            if (finished != 0) {
                IdleSoundChannels();
            }
        }
        Pause(kPauseTicks);
    }
    ShutdownSoundChannels();
    platform::CloseResourceFile(file);
    std::printf("%d sounds, %d failed\n", static_cast<int>(sounds.size()), failures);
    return failures == 0 ? 0 : 1;
}
