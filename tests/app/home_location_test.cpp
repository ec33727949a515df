/*
 * Tests the home location's life: read from the preferences at start, made anew from the system's
 * zone when the stored one cannot be used, written back, and cloned into a sky. The fixtures
 * install a real item file, a time zone chosen by the test and dialogs that count their calls. The
 * tests then look at gHomeLocation, the global that the functions under test share, so each
 * fixture deletes it at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "astro/ports/preferences_file.h"
#include "astro/calendar.h"
#include "astro/elements_kess.h"
#include "astro/event_sound_ids.h"
#include "astro/home_location.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_record_classes.h"
#include "framework/io/layout_presence.h"
#include "app/item_file.h"
#include "framework/io/stream.h"
#include "platform/file_spec.h"
#include "platform/error_codes.h"
#include "platform/system_time.h"
#include "platform/time_zone.h"
#include "tests/app/fixture_resources.h"
#include "tests/astro/counting_engine_dialogs.h"
#include "tests/astro/surface_location_fixture.h"
#include "tests/support/code_of.h"
#include "tests/astro/astro_test_values.h"
#include "tests/support/scratch_folder.h"

namespace {

// 16 * pi / 180, in radians.
constexpr double kHomeSixteenDegrees = 0.2792526803190927;
constexpr platform::FourCC kHomeItemType = platform::MakeFourCC("gPRF");
constexpr std::int32_t kHomeItemId = 130;

// A preferences file: a real item file in a scratch folder, installed for
// the lower folders while it lives.
class HomePreferences {
public:
    HomePreferences() { Open(); }
    HomePreferences(const HomePreferences&) = delete;
    HomePreferences& operator=(const HomePreferences&) = delete;
    // The destructor body runs before file_ is destroyed, so the installed pointer does not
    // outlive its object.
    ~HomePreferences() { platform::Installed<TItemFileInterface>::Install(nullptr); }

    TItemFile& File() { return *file_; }
    // Saves the file and opens it again, as a new run of the program would.
    void Reopen()
    {
        // Open builds the new TItemFile before the assignment destroys the old one, so without
        // this save it would read the file as it was before the latest items.
        file_->Save();
        Open();
    }

private:
    void Open()
    {
        platform::FileSpec spec;
        platform::MakeFileSpec(scratch_ / "OV Meridane Prefs", spec);
        file_ = std::make_unique<TItemFile>(spec);
        // On a reopen the assignment above has just destroyed the object installed before, so the
        // pointer must be replaced here.
        platform::Installed<TItemFileInterface>::Install(file_.get());
    }

    // Declared before file_ and so destroyed after it: a TItemFile that was not saved yet saves
    // when it closes, and needs the folder then.
    ScratchFolder scratch_;
    std::unique_ptr<TItemFile> file_;
};

// The system's zone for the life of the object.
class HomeZone {
public:
    HomeZone(std::int32_t offsetSeconds, bool daylightSaving)
    {
        // The source holds this and reads state at each call, so the object must stay where it is;
        // hence no copying.
        platform::SetTimeZoneSourceForTesting([this] { return state; });
        state = {offsetSeconds, daylightSaving};
    }
    HomeZone(const HomeZone&) = delete;
    HomeZone& operator=(const HomeZone&) = delete;
    ~HomeZone() { platform::SetTimeZoneSourceForTesting({}); }

    platform::TimeZoneState state;
};

// The home location, reset around each test, with dialogs that only count.
class HomeLocation : public SurfaceSky {
protected:
    HomeLocation() { RegisterSkyRecordClasses(); }
    ~HomeLocation() override { DeleteHomeLocation(); }

    // Stores a home location in the preferences as the program would.
    void StoreHome(std::int32_t bodyId, bool daylightSaving)
    {
        TPlanetSurfaceLocation stored(nullptr, bodyId);
        stored.SetDaylightSaving(daylightSaving);
        // Differs from the offset a fresh home would take from the zones set by the tests that
        // check it, so 3600 shows that the stored record was read.
        stored.SetZoneOffset(3600);
        // The record stays in the open file's memory, where ReadHomeLocation finds it without a
        // save.
        LStream* item = preferences_.File().GetItemStream(kHomeItemType, kHomeItemId);
        stored.WriteToStream(*item);
    }

    HomePreferences preferences_;
    CountingEngineDialogs dialogs_;
};

// The same with the Home Location dialog's layout in the resource chain, so
// that a home made anew is asked for.
class HomeLocationAsked : public HomeLocation {
protected:
    // The layout's presence is what separates these tests from the plain HomeLocation ones, where
    // the same fresh start asks for nothing.
    HomeLocationAsked() { layouts_.Add(kLayoutResourceType, kHomeLocationLayout, ResourceBytes().Short(2).Bytes()); }

    FixtureResourceFile layouts_;
};

} // namespace

TEST(TimeZoneBias, TheBiasIsTheStandardOffsetNegatedInMinutes)
{
    // The offset includes summer time, so an hour comes off first when it is on: -14400 becomes
    // -18000, which negated and divided by 60 is 300. 19800 without summer time gives -330, a zone
    // that is not on a whole hour.
    const struct {
        std::int32_t offset;
        bool daylightSaving;
        std::int32_t bias;
    } cases[] = {{-14400, true, 300}, {-18000, false, 300}, {0, false, 0}, {39600, true, -600}, {19800, false, -330}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        HomeZone zone(c.offset, c.daylightSaving);
        EXPECT_EQ(platform::TimeZoneBiasMinutes(), c.bias);
        EXPECT_EQ(IsDaylightSavingNow(), c.daylightSaving);
    }
}

TEST_F(HomeLocationAsked, AFreshStartMakesAHomeInTheSystemsZoneAndAsksForIt)
{
    HomeZone zone(-14400, true);  // five hours west with summer time
    ReadHomeLocation();
    ASSERT_NE(gHomeLocation, nullptr);
    // The zone is kept as standard time with summer time as a separate flag: -14400 - 3600 =
    // -18000.
    EXPECT_EQ(gHomeLocation->GetZoneOffset(), -18000);
    EXPECT_TRUE(gHomeLocation->GetDaylightSaving());
    EXPECT_TRUE(IsHomeDaylightSaving());
    EXPECT_TRUE(gHomeLocation->IsOnEarth());
    EXPECT_EQ(gHomeLocation->GetSceneryId(), 1);
    EXPECT_DOUBLE_EQ(gHomeLocation->GetElevation(), 3.0);
    EXPECT_EQ(dialogs_.homeLocationDialogs, 1);
}

TEST_F(HomeLocation, AStoredHomesSummerTimeFollowsTheSystemAtStart)
{
    // The system is set to the opposite of the stored flag in both passes, so neither keeping the
    // stored value nor a fixed answer would pass.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        HomeZone zone(0, !stored);
        StoreHome(4, stored);
        ReadHomeLocation();
        ASSERT_NE(gHomeLocation, nullptr);
        EXPECT_EQ(gHomeLocation->GetDaylightSaving(), !stored);
        // Just the flag follows the system; the stored offset stays, although the system's
        // standard offset is 0 or -3600 here.
        EXPECT_EQ(gHomeLocation->GetZoneOffset(), 3600);
        EXPECT_EQ(dialogs_.homeLocationDialogs, 0);
    }
}

TEST_F(HomeLocationAsked, AStoredHomeOffTheEarthOrDamagedIsMadeAnew)
{
    // Body 6 is not the Earth, so a record that is otherwise whole is still turned down.
    StoreHome(6, false);
    ReadHomeLocation();
    ASSERT_NE(gHomeLocation, nullptr);
    EXPECT_TRUE(gHomeLocation->IsOnEarth());
    EXPECT_EQ(dialogs_.homeLocationDialogs, 1);

    StoreHome(4, false);
    std::int32_t offset = 0;
    std::int32_t length = 0;
    // The item was written in this session, so FindItem returns its memory stream, and shortening
    // that stream damages the stored record itself.
    LStream* item = preferences_.File().FindItem(kHomeItemType, kHomeItemId, offset, length);
    item->SetLength(20);
    ReadHomeLocation();
    EXPECT_TRUE(gHomeLocation->IsOnEarth());
    EXPECT_EQ(dialogs_.homeLocationDialogs, 2);
}

// The stored home cut inside its record and followed by an item that holds
// exactly the missing bytes: a reader that strayed past the item's end would
// find a whole home there.
TEST_F(HomeLocationAsked, AHomeItemCutShortIsReadNoFurtherThanItsEnd)
{
    StoreHome(4, false);
    preferences_.Reopen();
    std::int32_t offset = 0;
    std::int32_t length = 0;
    LStream* item = preferences_.File().FindItem(kHomeItemType, kHomeItemId, offset, length);
    ASSERT_NE(item, nullptr);
    // The split below needs bytes on both sides of position 20.
    ASSERT_GT(length, 20);
    std::string whole(static_cast<std::size_t>(length), '\0');
    item->SetMarker(offset, platform::PositionMode::FromStart);
    item->ReadBlock(whole.data(), length);

    // Asking for the stream starts the item afresh, so it ends up holding these 20 bytes alone.
    preferences_.File().GetItemStream(kHomeItemType, kHomeItemId)->WriteBlock(whole.data(), 20);
    // A new key goes to the end of the directory, and saving packs the data in directory order, so
    // these bytes land right behind the first 20.
    preferences_.File().GetItemStream(kHomeItemType, kHomeItemId + 1)->WriteBlock(whole.data() + 20, length - 20);
    preferences_.Reopen();
    HomeZone zone(-14400, true);
    ReadHomeLocation();
    ASSERT_NE(gHomeLocation, nullptr);
    EXPECT_TRUE(gHomeLocation->IsOnEarth());
    // The system's zone, not the stored 3600: the record was given up rather than completed from
    // the next item.
    EXPECT_EQ(gHomeLocation->GetZoneOffset(), -18000);
    EXPECT_EQ(dialogs_.homeLocationDialogs, 1);
}

// Until the Home Location dialog exists, a first start keeps the default
// home without asking.
TEST_F(HomeLocation, WithoutTheDialogsLayoutTheDefaultHomeStaysUnasked)
{
    ASSERT_FALSE(LayoutExists(kHomeLocationLayout));
    HomeZone zone(-14400, true);
    ReadHomeLocation();
    ASSERT_NE(gHomeLocation, nullptr);
    EXPECT_TRUE(gHomeLocation->IsOnEarth());
    EXPECT_EQ(gHomeLocation->GetZoneOffset(), -18000);
    EXPECT_EQ(dialogs_.homeLocationDialogs, 0);
}

// Without a preferences file the program runs on the default home; reading
// writes nothing, and writing warns and goes on.
TEST_F(HomeLocationAsked, WithoutPreferencesTheDefaultHomeIsMadeAndWritingWarnsButGoesOn)
{
    platform::Installed<TItemFileInterface>::Install(nullptr);
    HomeZone zone(3600, false);
    ReadHomeLocation();
    ASSERT_NE(gHomeLocation, nullptr);
    EXPECT_TRUE(gHomeLocation->IsOnEarth());
    EXPECT_EQ(gHomeLocation->GetZoneOffset(), 3600);
    EXPECT_EQ(dialogs_.preferencesAlerts, 0);
    TPlanetSurfaceLocation place(nullptr, 4);
    // The result is true although nothing could be stored, so a caller cannot tell a failed write
    // from it; the alert is the sign.
    EXPECT_TRUE(WriteHomeLocation(place));
    EXPECT_EQ(dialogs_.preferencesAlerts, 1);
    ASSERT_NE(gHomeLocation, nullptr);
    // The home becomes a separate object, so the local place may go out of scope while
    // gHomeLocation lives on.
    EXPECT_NE(gHomeLocation, &place);
    platform::Installed<TItemFileInterface>::Install(&preferences_.File());

    // A saved item file hands out no more items.
    preferences_.File().Save();
    EXPECT_TRUE(WriteHomeLocation(place));
    EXPECT_EQ(dialogs_.preferencesAlerts, 2);
}

TEST_F(HomeLocation, ANewHomeIsStoredAtMostTenMetresUpAndKeptWithoutOwner)
{
    TPlanetSurfaceLocation& place = Place(4);
    place.SetElevation(2000.0);
    place.SetName("Zermatt");
    EXPECT_TRUE(WriteHomeLocation(place));
    EXPECT_EQ(application_.sounds, (std::vector<std::int16_t>{kSoundConfirm}));
    EXPECT_EQ(dialogs_.preferencesAlerts, 0);
    ASSERT_NE(gHomeLocation, nullptr);
    EXPECT_NE(gHomeLocation, &place);
    EXPECT_EQ(gHomeLocation->GetOwner(), nullptr);
    EXPECT_EQ(gHomeLocation->GetBody(), nullptr);
    EXPECT_FALSE(state_.HasListener(gHomeLocation));

    // Dropping the home in memory makes the checks that follow see what was stored: 2000 metres
    // came back as 10.
    DeleteHomeLocation();
    ReadHomeLocation();
    ASSERT_NE(gHomeLocation, nullptr);
    EXPECT_EQ(gHomeLocation->GetName(), "Zermatt");
    EXPECT_DOUBLE_EQ(gHomeLocation->GetElevation(), 10.0);
    EXPECT_EQ(dialogs_.homeLocationDialogs, 0);

    // The kept home has neither owner nor body; a clone gets both from the sky it is made for.
    const std::unique_ptr<TPlanetSurfaceLocation> copy = CloneHomeLocation(&state_);
    EXPECT_EQ(copy->GetOwner(), &state_);
    EXPECT_EQ(copy->GetBody(), earth_);
    EXPECT_EQ(copy->GetName(), "Zermatt");
}

TEST_F(HomeLocation, NowIsTheSystemsUtcWhateverTheHomeZone)
{
    HomeZone zone(0, false);
    TPlanetSurfaceLocation home(nullptr, 4);
    // Eleven hours from UTC with summer time, far outside the bracket below if the home's zone
    // crept into the result.
    home.SetZoneOffset(10 * 3600);
    home.SetDaylightSaving(true);
    gHomeLocation = new TPlanetSurfaceLocation(home, nullptr);

    // The clock is read on both sides of the call, so the test needs no fixed time.
    const double before = JulianDayFromDate(DateFromSystemTime(platform::CurrentUtcTime()));
    const double now = CurrentJulianDay();
    const double after = JulianDayFromDate(DateFromSystemTime(platform::CurrentUtcTime()));
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);

    TPlanetSurfaceLocation& location = Place(4);
    location.SetClockTimeToNow();
    // Julian days count in days, so this allows two seconds between the two readings.
    EXPECT_NEAR(state_.GetTimeFlow()->GetJulianDay(), now, 2.0 / 86400.0);
}

TEST_F(HomeLocation, CloningNeedsAHomeAndTheEarthInTheSky)
{
    // The first failure is for want of a home, the second, once one is set, for a sky without the
    // Earth.
    EXPECT_EQ(CodeOf([this] { CloneHomeLocation(&state_); }), platform::kCodeNilObject);
    EXPECT_FALSE(IsHomeDaylightSaving());
    gHomeLocation = new TPlanetSurfaceLocation(nullptr, 4);
    NamedBodySkyState empty;
    EXPECT_EQ(CodeOf([&empty] { CloneHomeLocation(&empty); }), platform::kCodeNilObject);
}

TEST_F(HomeLocation, FactoriesHoverAboveTheBodyAtSixteenDegrees)
{
    const auto aboveSun = MakeDefaultSurfaceLocation(&state_, nullptr, nullptr);
    ASSERT_NE(aboveSun, nullptr);
    EXPECT_EQ(aboveSun->GetBody(), state_.GetRootBody());
    EXPECT_DOUBLE_EQ(aboveSun->GetElevation(), 65.0 * kAu);
    EXPECT_TRUE(aboveSun->IsFixedInSpace());
    EXPECT_EQ(aboveSun->GetName(), "Sun");

    KessCoefficients orbit;
    // The height is twice the orbit's a0: 2 * 1.524 = 3.048 astronomical units.
    orbit.a0 = 1.524;
    records_[1]->SetElements(std::make_unique<TElementsKESS>(0.0, 0, orbit));
    const auto aboveMarsOrbit = MakeDefaultSurfaceLocation(&state_, nullptr, mars_);
    ASSERT_NE(aboveMarsOrbit, nullptr);
    EXPECT_DOUBLE_EQ(aboveMarsOrbit->GetElevation(), 2.0 * 1.524 * kAu);

    std::unique_ptr<TPlanetSurfaceLocation> made = MakeSurfaceLocationOnBody(&state_, *mars_);
    // Taken before the move, since state_ owns the location afterwards.
    TPlanetSurfaceLocation* onMars = made.get();
    state_.SetLocation(std::move(made));
    EXPECT_EQ(onMars->GetBody(), mars_);
    EXPECT_DOUBLE_EQ(onMars->GetElevation(), 5.0 * kMarsRadius * kAu);
    EXPECT_TRUE(onMars->IsFixedInSpace());
    SphericalPosition position;
    onMars->GetSurfacePosition(position);
    EXPECT_NEAR(position.longitude, 0.0, 1e-6);
    EXPECT_NEAR(position.latitude, kHomeSixteenDegrees, 1e-6);

    // A sky without a root body gives null here, where CloneHomeLocation throws.
    NamedBodySkyState noSun;
    EXPECT_EQ(MakeDefaultSurfaceLocation(&noSun, nullptr, nullptr), nullptr);
}
