/*
 * Checks how a view's magnitude limits follow from its scale, the mode, the offsets and the
 * cut-offs, and how those settings are stored. The fixture joins a sky state, a projection and a
 * fake view, and keeps the index of the screen scale as the base the limits are measured from.
 * Asking for a limit gives three numbers: the drawing limit as the result, and the base and the
 * scrolling limit through reference parameters. Later tests feed settings in from byte streams,
 * and reach the same limits through the answer installed for the astronomy engine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "astro/ports/magnitude_limits.h"
#include "astro/standard_projection.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/installed.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/options/view_magnitude_limits.h"
#include "tests/skydata/options/test_option_sets.h"
#include "tests/support/code_of.h"
#include "tests/support/sky_fakes.h"

namespace {

// The magnitude index of the screen scale and of the printing reference
// scale of the view below.
constexpr std::int16_t kScreenBase = 746;
constexpr std::int16_t kPrintingBase = 419;

// A view zoomed in from a printing reference scale of 100 pixels per radian,
// on a sky with the shell's defaults.
class MagnitudeLimitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        application_.fullSkyZoom = true;
        projection_ = std::make_unique<TStandardProjection>(SkyViewSize {400, 400}, 0.0, 0.0, 100.0,
                                                             state_.GetReferenceFrames());
        // Gives the view two scales, 1400 for the screen and 100 as the printing reference, so the
        // two bases differ and a mix-up shows.
        projection_->SetScaleWithReference(1400.0, 100.0);
        base_ = projection_->GetMagnitudeLimitIndex(false);
        view_ = std::make_unique<FakeSkyView>(&state_, projection_.get());
    }

    // The projection takes the state's reference frames and the view takes pointers to the state
    // and the projection. Members are destroyed in reverse, so this order takes the view down
    // first.
    FakeSkyApplication application_;
    FakeSkyState state_;
    std::unique_ptr<TStandardProjection> projection_;
    std::unique_ptr<FakeSkyView> view_;
    std::int16_t base_ = 0;
};

// A view of the astronomy engine that shows no sky layers.
class EngineOnlyView : public TSkyViewInterface {
public:
    bool IsRedrawPending() const override { return false; }
    LWindow* GetSkyWindow() const override { return nullptr; }
    bool IsDrawingDirectly() const override { return false; }
    // Writes nothing, so the rectangle keeps what the caller put in it.
    void GetFrameRect(LongRect&) const override {}
    TSkyProjection* GetProjection() const override { return nullptr; }
    TSkyClock* GetClock() const override { return nullptr; }
    double GetMarginScale() const override { return 1.0; }
};

std::vector<std::uint8_t> WrittenLimits(const MagnitudeLimits& limits, std::int32_t version)
{
    LHandleStream stream;
    limits.Write(stream, version);
    return StreamBytes(stream);
}

} // namespace

// The table follows one rule: the drawing limit is the base plus the offset, then capped by the
// cut-off, and the scrolling limit is the smaller of that and the base. With base 746 and offset
// 100, drawing gives 846 and scrolling 746; a cut-off of 600 brings both to 600.
TEST_F(MagnitudeLimitsTest, LimitsFollowTheModeTheOffsetAndTheCutOff)
{
    // The rows rely on this base. A cut-off of 600 caps only because it lies below 746, and 1900
    // caps nothing because it lies above.
    ASSERT_EQ(base_, kScreenBase);
    constexpr std::int32_t kMostFaint = std::numeric_limits<std::int32_t>::max();
    // The expected lower end is -32767, not the -32768 that 16 bits could hold.
    constexpr std::int32_t kMostBright = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* what;
        bool basicMode;
        std::int32_t offset;
        bool cutOffOn;
        std::int32_t cutOff;
        std::int32_t drawing;    // relative to the base when relative
        std::int32_t scrolling;
        bool relative;
    };
    const Case cases[] = {
        {"basic mode ignores the offset", true, 100, false, 600, 0, 0, true},
        {"a fainter offset leaves scrolling at the base", false, 100, false, 600, 100, 0, true},
        {"a brighter offset takes scrolling along", false, -100, false, 600, -100, -100, true},
        {"the cut-off caps both", true, 0, true, 600, 600, 600, false},
        {"the cut-off caps a fainter offset", false, 100, true, 600, 600, 600, false},
        {"a fainter cut-off caps nothing", false, -100, true, 1900, -100, -100, true},
        {"the largest offset is clamped, not wrapped", false, kMostFaint, false, 600, 32767, base_, false},
        {"the smallest offset is clamped, not wrapped", false, kMostBright, false, 600, -32767, -32767, false},
        {"a cut-off beyond 16 bits is clamped", false, kMostFaint, true, kMostFaint, 32767, base_, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row runs once for stars and once for deep sky objects, as both kinds must obey the
        // same rule.
        for (const bool deepSky : {false, true}) {
            MagnitudeLimits limits;
            limits.basicMode = c.basicMode;
            limits.cutOffOn = c.cutOffOn;
            // The other kind's fields must not matter.
            limits.starOffset = deepSky ? 50 : c.offset;
            limits.deepSkyOffset = deepSky ? c.offset : 50;
            // The unused kind gets a cut-off of 0, so a limit that read the wrong field would be
            // capped at 0 in the rows with the cut-off on.
            limits.starCutOff = deepSky ? 0 : c.cutOff;
            limits.deepSkyCutOff = deepSky ? c.cutOff : 0;
            std::int16_t base = 0;
            std::int16_t scrolling = 0;
            const std::int16_t drawing = deepSky ? limits.DeepSkyLimitsForView(*view_, base, scrolling)
                                                 : limits.StarLimitsForView(*view_, base, scrolling);
            // Relative rows are moved by the base, so 100 becomes 846; absolute rows such as 600
            // or 32767 stand as they are.
            const std::int32_t shift = c.relative ? base_ : 0;
            EXPECT_EQ(base, base_) << deepSky;
            EXPECT_EQ(drawing, c.drawing + shift) << deepSky;
            EXPECT_EQ(scrolling, c.scrolling + shift) << deepSky;
        }
    }
}

TEST_F(MagnitudeLimitsTest, APrintingViewTakesTheReferenceScale)
{
    // The view's projection is unchanged; this flag alone must switch the base from the screen
    // scale to the reference scale.
    view_->printing = true;
    MagnitudeLimits limits;
    std::int16_t base = 0;
    std::int16_t scrolling = 0;
    EXPECT_EQ(limits.StarLimitsForView(*view_, base, scrolling), kPrintingBase);
    EXPECT_EQ(base, kPrintingBase);
}

TEST_F(MagnitudeLimitsTest, RecordsRoundTripWithTheCutOffsFromVersion6)
{
    MagnitudeLimits written;
    written.basicMode = false;
    written.starOffset = -150;
    written.deepSkyOffset = 250;
    written.cutOffOn = true;
    written.starCutOff = 800;
    written.deepSkyCutOff = 1500;
    struct Case {
        std::int32_t version;
        std::size_t bytes;
        bool cutOffs;
    };
    // A version 5 record is one byte for the mode and two offsets of four bytes, 9 in all. From
    // version 6 another flag byte and two cut-offs of four bytes follow, which makes 18.
    for (const Case& c : {Case {5, 9, false}, Case {6, 18, true}, Case {20, 18, true}}) {
        SCOPED_TRACE(c.version);
        std::vector<std::uint8_t> bytes = WrittenLimits(written, c.version);
        ASSERT_EQ(bytes.size(), c.bytes);
        LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        MagnitudeLimits read;
        // Set away from the defaults first, so a version 5 record passes only if reading resets
        // the cut-offs it does not hold.
        read.cutOffOn = true;
        read.starCutOff = 1;
        read.Read(stream, c.version);
        EXPECT_EQ(stream.GetMarker(), stream.GetLength());
        EXPECT_FALSE(read.basicMode);
        EXPECT_EQ(read.starOffset, -150);
        EXPECT_EQ(read.deepSkyOffset, 250);
        EXPECT_EQ(read.cutOffOn, c.cutOffs);
        EXPECT_EQ(read.starCutOff, c.cutOffs ? 800 : MagnitudeLimits::kDefaultStarCutOff);
        EXPECT_EQ(read.deepSkyCutOff, c.cutOffs ? 1500 : MagnitudeLimits::kDefaultDeepSkyCutOff);

        // With the last byte gone the final number is incomplete, and reading must fail with the
        // assertion code in either layout.
        bytes.pop_back();
        LMemoryStream shorter(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        EXPECT_EQ(CodeOf([&] { read.Read(shorter, c.version); }), platform::kCodeAssertion);
    }
}

TEST_F(MagnitudeLimitsTest, AnOffsetReadFromAStreamCannotWrapTheLimit)
{
    // Basic mode off, then a star offset of 0x7FFFFFFF with its high byte first, then a deep sky
    // offset of 0. Adding 746 to that star offset would not fit in 32 bits, so the sum must be
    // held at 32767.
    std::vector<std::uint8_t> bytes {0, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    MagnitudeLimits limits;
    limits.Read(stream, 5);
    std::int16_t base = 0;
    std::int16_t scrolling = 0;
    EXPECT_EQ(limits.StarLimitsForView(*view_, base, scrolling), 32767);
    EXPECT_EQ(scrolling, base_);
}

TEST_F(MagnitudeLimitsTest, TheEngineAsksTheSkyOptionsOfTheView)
{
    TViewMagnitudeLimits answer;
    // Declared after the answer it points to, so the installation ends before the answer is
    // destroyed.
    const platform::ScopedInstall<TMagnitudeLimits> installed(&answer);
    state_.magnitudeLimits.basicMode = false;
    state_.magnitudeLimits.starOffset = -120;
    // The settings come from the view's sky state: 746 - 120 gives 626.
    EXPECT_EQ(StarLimitForView(*view_), base_ - 120);

    // This view has no sky options to ask, which must end in the nil object code and not in a
    // made-up limit.
    EngineOnlyView engineView;
    EXPECT_EQ(CodeOf([&] { StarLimitForView(engineView); }), platform::kCodeNilObject);
}
