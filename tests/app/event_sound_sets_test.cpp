#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/event_sounds.h"
#include "app/sound_sets.h"
#include "astro/event_sound_ids.h"
#include "graphics/sound_channels.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"

namespace {

// Every event the program acknowledges with a sound.
const std::vector<std::int16_t> kSoundSetEventIds(kEventSoundIds.begin(), kEventSoundIds.end());

// One shipped sound set of the built data folder, open in the resource chain.
class SoundSetOpen {
public:
    explicit SoundSetOpen(const char* name)
    {
        platform::FileSpec spec;
        spec.path = std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Sounds" / (std::string(name) + ".sss");
        file_ = platform::OpenResourceFile(spec, 1);
        EXPECT_GT(file_, 0) << spec.path;
    }
    SoundSetOpen(const SoundSetOpen&) = delete;
    SoundSetOpen& operator=(const SoundSetOpen&) = delete;
    ~SoundSetOpen()
    {
        if (file_ > 0) {
            platform::CloseResourceFile(file_);
        }
    }

    std::vector<std::int16_t> SoundIds() const
    {
        std::vector<platform::ResourceSummary> resources;
        EXPECT_EQ(platform::ListResources(file_, resources), platform::kNoError);
        std::vector<std::int16_t> ids;
        for (const platform::ResourceSummary& resource : resources) {
            EXPECT_EQ(resource.type, kSoundResourceType);
            ids.push_back(resource.id);
        }
        return ids;
    }

private:
    platform::FileRef file_ = 0;
};

// Both shipped sets hold exactly the event sounds and play every one through
// the program's own pool and audio output; without an audio device (as in CI)
// playing is silent and still succeeds.
TEST(SoundSets, ShippedSetsPlayEveryEventSound)
{
    platform::EnsureWidgetApplication();
    for (const char* name : {"Classic", "Standard"}) {
        SCOPED_TRACE(name);
        const SoundSetOpen set(name);
        EXPECT_EQ(set.SoundIds(), kSoundSetEventIds);

        std::uint8_t loaded = 1;
        TEventSounds sounds(loaded);
        ASSERT_EQ(sounds.OpenChannels(kSoundSetChannelCount), platform::kNoError);
        sounds.SetSoundsAvailable(true);
        for (const std::int16_t id : kSoundSetEventIds) {
            EXPECT_TRUE(sounds.HasEventSound(id)) << id;
            EXPECT_EQ(sounds.PlayEventSound(id), platform::kNoError) << id;
            EXPECT_TRUE(sounds.CurrentSound().has_value()) << id;
            sounds.ServiceSoundChannels();
        }
        EXPECT_EQ(BusySoundChannelCount(), 0);
    }
}

} // namespace
