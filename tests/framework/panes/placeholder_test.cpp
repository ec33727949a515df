/*
 * Checks that a placeholder can borrow a pane from its superview, align or stretch it in its own
 * frame, and later give it back as it was. The fixture builds the placeholder from a byte record,
 * and PlaceIn turns frames into places relative to it, so the expected numbers do not depend on
 * where it sits in the window. The tests install a pane and then follow one way back: RemovePane,
 * a second install, or deletion of the placeholder. The last test asks for panels instead, which
 * the placeholder answers from its occupant.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/io/memory_stream.h"
#include "framework/panes/placeholder.h"
#include "tests/framework/pane_test_support.h"

using namespace pane_test;

namespace {

class Placeholders : public WindowPaneTest {
protected:
    // A 100 x 50 placeholder at (10, 20) of the window, built from its record.
    LPlaceholder* MakePlaceholder(std::int16_t defaultAlignment)
    {
        RecordBytes bytes;
        bytes.Pane(5, 100, 50, true, true, {}, 10, 20, 0, -1).View(100, 50, 0, 0, 1, 1, 0).Short(defaultAlignment);
        LMemoryStream stream(bytes.Data().data(), static_cast<std::int32_t>(bytes.Data().size()));
        // The stream constructor takes no superview argument, so the window has to be the default
        // before the placeholder is built.
        gDefaultSuperView = window_.get();
        auto* placeholder = new LPlaceholder(stream);
        // Marker and length agree only when the constructor has read exactly the whole record, so
        // a field read at the wrong width shows up here.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength());
        placeholder->FinishCreate();
        return placeholder;
    }

    // A pane's frame relative to the placeholder's frame.
    struct Place {
        std::int32_t h;
        std::int32_t v;
        std::int16_t width;
        std::int16_t height;
        friend bool operator==(const Place&, const Place&) = default;
    };
    static Place PlaceIn(const LPane& pane, const LPane& placeholder)
    {
        SPoint32 location;
        pane.GetFrameLocation(location);
        SPoint32 origin;
        placeholder.GetFrameLocation(origin);
        SDimension16 size;
        pane.GetFrameSize(size);
        return {location.h - origin.h, location.v - origin.v, size.width, size.height};
    }
};

TEST_F(Placeholders, AlignmentCodesPlaceOrStretchThePane)
{
    struct Case {
        std::int16_t alignment;
        Place expected;
    };
    // The low two bits place the pane vertically and the next two horizontally: 0 stretches, 1
    // centres, 2 means top or left, 3 means bottom or right. For 0x06 that is centred across, (100
    // - 40) / 2 = 30, and at the top, 0.
    const Case cases[] = {
        {0x0F, {60, 30, 40, 20}},                       // right, bottom
        {0x05, {30, 15, 40, 20}},                       // centred both ways
        {0x00, {0, 0, 100, 50}},                        // stretched both ways
        {0x0A, {0, 0, 40, 20}},                         // left, top
        {0x03, {0, 30, 100, 20}},                       // stretched across, bottom
        {0x0C, {60, 0, 40, 50}},                        // right, stretched down
        {0x10F, {60, 30, 40, 20}},                      // only the low byte counts
        {LPlaceholder::kAlignDefault, {30, 0, 40, 20}}, // the record's 0x06
    };
    LPlaceholder* placeholder = MakePlaceholder(0x06);
    EXPECT_EQ(placeholder->GetDefaultAlignment(), 0x06);
    for (const Case& test : cases) {
        TestPane* pane = MakePane(window_.get(), 40, 20, 200, 200);
        placeholder->InstallPane(pane, test.alignment);
        EXPECT_EQ(pane->GetSuperView(), placeholder) << test.alignment;
        EXPECT_EQ(PlaceIn(*pane, *placeholder), test.expected) << test.alignment;
        // Removal empties the placeholder before the next case, and the pane is back in the window
        // when it is deleted.
        EXPECT_EQ(placeholder->RemovePane(), pane);
        delete pane;
    }
}

TEST_F(Placeholders, RemovalRestoresSuperviewSizeAndPlaceExactly)
{
    LPlaceholder* placeholder = MakePlaceholder(0x00);
    TestView* home = MakeView(window_.get(), 200, 150, 150, 100, 400, 300);
    // With the home view scrolled, a restore that mixed up image and frame coordinates would put
    // the occupant 30 and 10 pixels off.
    home->ScrollImageTo(30, 10, false);
    // A view whose subpane follows its right and bottom edges, so that
    // stretching moves the subpane too.
    TestView* occupant = MakeView(home, 60, 40, 7, 9, 60, 40);
    TestPane* inner = MakePane(occupant, 10, 10, 45, 25, {false, false, true, true});
    MakePane(home, 5, 5, 0, 0);   // a sibling after it

    const auto snapshot = [&] {
        SPoint32 location;
        SPoint32 innerLocation;
        SDimension16 size;
        SDimension16 innerSize;
        occupant->GetFrameLocation(location);
        occupant->GetFrameSize(size);
        inner->GetFrameLocation(innerLocation);
        inner->GetFrameSize(innerSize);
        return std::make_tuple(location, size, innerLocation, innerSize, occupant->GetRevealedRect());
    };
    const auto before = snapshot();

    placeholder->InstallPane(occupant, LPlaceholder::kAlignDefault);
    EXPECT_EQ(PlaceIn(*occupant, *placeholder), (Place {0, 0, 100, 50}));
    // The occupant grows from 60 x 40 to 100 x 50, so the subpane moves by 40 and 10: 45 + 40 = 85
    // and 25 + 10 = 35.
    EXPECT_EQ(PlaceIn(*inner, *placeholder), (Place {85, 35, 10, 10})) << "the subpane followed the stretch";
    EXPECT_EQ(home->GetSubPanes().Count(), 1);

    EXPECT_EQ(placeholder->RemovePane(), occupant);
    EXPECT_EQ(occupant->GetSuperView(), home);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(placeholder->GetInstalledPane(), nullptr);
    EXPECT_EQ(placeholder->GetSubPanes().Count(), 0);
    EXPECT_EQ(placeholder->RemovePane(), nullptr) << "an empty place gives nothing back";
}

TEST_F(Placeholders, ASecondInstallGivesTheFirstPaneBack)
{
    LPlaceholder* placeholder = MakePlaceholder(0x0F);
    TestPane* first = MakePane(window_.get(), 40, 20, 300, 200);
    TestPane* second = MakePane(window_.get(), 30, 10, 250, 250);
    placeholder->InstallPane(first);
    placeholder->InstallPane(second);
    EXPECT_EQ(placeholder->GetInstalledPane(), second);
    EXPECT_EQ(second->GetSuperView(), placeholder);
    EXPECT_EQ(first->GetSuperView(), window_.get());
    EXPECT_EQ(PlaceIn(*first, *window_), (Place {300, 200, 40, 20}));
    // No alignment was passed, so the record's 0x0F applies: 100 - 30 = 70 and 50 - 10 = 40.
    EXPECT_EQ(PlaceIn(*second, *placeholder), (Place {70, 40, 30, 10}));
}

TEST_F(Placeholders, DestroyingThePlaceholderKeepsItsOccupant)
{
    LPlaceholder* placeholder = MakePlaceholder(0x00);
    TestPane* pane = MakePane(window_.get(), 40, 20, 300, 200);
    placeholder->InstallPane(pane);
    // Counted after the install, so the number stays equal only if deleting the placeholder does
    // not take the occupant with it.
    const int alive = gLivePanes;
    delete placeholder;
    EXPECT_EQ(gLivePanes, alive);
    EXPECT_EQ(pane->GetSuperView(), window_.get());
    EXPECT_EQ(PlaceIn(*pane, *window_), (Place {300, 200, 40, 20}));
}

TEST_F(Placeholders, PanelsAreTheOccupantsOrOneWhenEmpty)
{
    LPlaceholder* placeholder = MakePlaceholder(0x0A);
    std::int32_t h = 0;
    std::int32_t v = 0;
    placeholder->CountPanels(h, v);
    EXPECT_EQ(std::make_pair(h, v), std::make_pair(1, 1));
    EXPECT_FALSE(placeholder->ScrollToPanel({1, 1}));

    TestView* occupant = MakeView(window_.get(), 40, 20, 0, 0, 100, 50);
    placeholder->InstallPane(occupant);
    placeholder->CountPanels(h, v);
    // Part panels count as whole ones: 100 / 40 and 50 / 20 are both 2.5, giving 3 each way.
    EXPECT_EQ(std::make_pair(h, v), std::make_pair(3, 3));
    EXPECT_TRUE(placeholder->ScrollToPanel({2, 3}));
    SPoint32 scroll;
    occupant->GetScrollPosition(scroll);
    // Panels are numbered from 1, so {2, 3} is (2 - 1) * 40 across and (3 - 1) * 20 down. The 40
    // down lies beyond 50 - 20 = 30, where the image ends flush with the frame, so the position is
    // not clamped.
    EXPECT_EQ(scroll, (SPoint32 {40, 40}));
}

} // namespace
