#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include <QImage>

#include "framework/widgets/repeat_icon_button.h"
#include "graphics/offscreen_image.h"
#include "platform/qt/host_window_qt.h"
#include "platform/screen_depth.h"
#include "tests/palettes/stepper_test_views.h"

namespace {

using StepperDutyFixture = stepper_test::ViewFixture<TStepperView>;
using BufferedStepperFixture = stepper_test::ViewFixture<TBufferedStepperView>;

TEST_F(StepperDutyFixture, ArrowsFollowTheEditingOfTheViewsFields)
{
    TRepeatIconButton* up = view->GetUpArrow();
    TRepeatIconButton* down = view->GetDownArrow();
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    // Built in code, 11 x 10, the down arrow 9 pixels below the up arrow.
    SPoint32 upAt;
    SPoint32 downAt;
    up->GetFrameLocation(upAt);
    down->GetFrameLocation(downAt);
    EXPECT_EQ(downAt.v - upAt.v, 9);
    EXPECT_EQ(up->GetPaneID(), 9000);
    EXPECT_EQ(down->GetPaneID(), 9001);
    EXPECT_TRUE(up->GetWantsRepeats());
    EXPECT_EQ(up->GetNormalIconID(), 5000);
    EXPECT_EQ(up->GetPressedIconID(), 5002);
    EXPECT_EQ(down->GetNormalIconID(), 5001);
    EXPECT_EQ(down->GetPressedIconID(), 5003);

    EXPECT_TRUE(first->IsVisible());
    EXPECT_FALSE(up->IsVisible());

    ClickField(*first);
    EXPECT_TRUE(up->IsVisible());
    EXPECT_TRUE(down->IsVisible());
    ASSERT_TRUE(Press(9));
    EXPECT_EQ(LCommander::GetTarget(), second);
    EXPECT_TRUE(up->IsVisible());

    // A click on the view beside its fields ends editing.
    view->ClickSelf(MouseDownRecord {});
    EXPECT_EQ(LCommander::GetTarget(), Application());
    EXPECT_FALSE(up->IsVisible());
    EXPECT_FALSE(down->IsVisible());
}

TEST_F(StepperDutyFixture, ArrowMessagesStepOnlyTheViewsOwnFieldAndDrawAtOnce)
{
    ClickField(*second);
    ResetCounts();
    view->GetUpArrow()->BroadcastMessage(TStepperView::kMsgStepUp, nullptr);
    view->GetDownArrow()->BroadcastMessage(TStepperView::kMsgStepDown, nullptr);
    EXPECT_EQ(second->increments, 1);
    EXPECT_EQ(second->decrements, 1);
    EXPECT_EQ(first->increments + first->decrements, 0);
    EXPECT_EQ(view->applies, 2);
    EXPECT_EQ(view->loads, 2);
    EXPECT_EQ(view->draws, 2);

    second->stepAnswer = false;
    ResetCounts();
    view->GetUpArrow()->BroadcastMessage(TStepperView::kMsgStepUp, nullptr);
    EXPECT_EQ(second->increments, 1);
    EXPECT_EQ(view->applies, 0);
    EXPECT_EQ(view->loads, 1);

    // Another commander holds the keyboard: the view only reloads and draws.
    LCommander foreign(Application());
    ASSERT_TRUE(LCommander::SwitchTarget(&foreign));
    ResetCounts();
    view->ListenToMessage(TStepperView::kMsgStepUp, nullptr);
    view->ListenToMessage(TStepperView::kMsgStepDown, nullptr);
    EXPECT_EQ(first->increments + first->decrements + second->increments + second->decrements, 0);
    EXPECT_EQ(view->applies, 0);
    EXPECT_EQ(view->loads, 2);
    EXPECT_EQ(view->draws, 2);
    ASSERT_TRUE(LCommander::SwitchTarget(Application()));
}

TEST_F(StepperDutyFixture, UpDownKeysAndCommandsBothReachTheEditedField)
{
    ClickField(*first);
    ResetCounts();
    ASSERT_TRUE(Press(30));
    ASSERT_TRUE(LCommander::GetTarget()->ProcessCommand(TStepperField::kCmdStepUp, nullptr));
    ASSERT_TRUE(Press(31));
    ASSERT_TRUE(LCommander::GetTarget()->ProcessCommand(TStepperField::kCmdStepDown, nullptr));
    EXPECT_EQ(first->increments, 2);
    EXPECT_EQ(first->decrements, 2);
    EXPECT_EQ(view->applies, 4);
}

TEST_F(StepperDutyFixture, WithoutATargetEverythingHides)
{
    ClickField(*first);
    view->SetTarget(nullptr);
    EXPECT_EQ(view->GetShownTarget(), nullptr);
    EXPECT_EQ(LCommander::GetTarget(), Application());
    EXPECT_FALSE(first->IsVisible());
    EXPECT_FALSE(second->IsVisible());
    EXPECT_FALSE(view->GetUpArrow()->IsVisible());

    // A target again shows the fields, not the arrows.
    view->SetTarget(target.get());
    EXPECT_TRUE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    EXPECT_FALSE(view->GetUpArrow()->IsVisible());

    // The same target again changes nothing.
    ResetCounts();
    view->SetTarget(target.get());
    EXPECT_EQ(view->loads, 0);
}

TEST_F(StepperDutyFixture, ANewTargetEndsTheEditWhileTheOldOneStillHearsIt)
{
    ClickField(*first);
    ResetCounts();
    LBroadcaster other;
    view->SetTarget(&other);
    // The arrows hid (where a display records its edit) with the old
    // target still in place, and nothing else was applied.
    ASSERT_EQ(view->targetsWhenArrowsHid.size(), 1u);
    EXPECT_EQ(view->targetsWhenArrowsHid[0], target.get());
    EXPECT_EQ(view->applies, 0);
    EXPECT_EQ(LCommander::GetTarget(), Application());
    EXPECT_EQ(view->GetShownTarget(), &other);

    // The old target is no longer heard: its end leaves the view alone.
    target.reset();
    EXPECT_EQ(view->GetShownTarget(), &other);
    view->SetTarget(nullptr);
}

TEST_F(StepperDutyFixture, ATargetThatEndsWhileEditedIsForgottenWithoutApplying)
{
    ClickField(*first);
    ResetCounts();
    target.reset();
    EXPECT_EQ(view->GetShownTarget(), nullptr);
    EXPECT_EQ(view->applies, 0);
    ASSERT_EQ(view->targetsWhenArrowsHid.size(), 1u);
    EXPECT_EQ(view->targetsWhenArrowsHid[0], nullptr);
    EXPECT_EQ(LCommander::GetTarget(), Application());
    EXPECT_FALSE(first->IsVisible());

    // Keys and arrows that still come find nothing to write into.
    view->ListenToMessage(TStepperView::kMsgStepUp, nullptr);
    EXPECT_EQ(first->increments, 0);
    EXPECT_EQ(view->applies, 0);
}

TEST_F(BufferedStepperFixture, TheImageIsBuiltAtTheFirstDrawingAndForANewDepthOrSize)
{
    EXPECT_EQ(view->GetLastDepth(), TBufferedStepperView::kNoDepth);
    EXPECT_FALSE(view->GetOffscreenImage().IsOn());
    view->Draw(nullptr);
    EXPECT_EQ(view->GetLastDepth(), 32);
    ASSERT_TRUE(view->GetOffscreenImage().IsOn());
    EXPECT_EQ(view->GetOffscreenImage().Width(), 51);
    EXPECT_EQ(view->GetOffscreenImage().Height(), 41);

    platform::SetScreenDepthForTesting(16);
    view->Draw(nullptr);
    platform::SetScreenDepthForTesting(0);
    EXPECT_EQ(view->GetLastDepth(), 16);

    view->ResizeFrameBy(10, 0, false);
    view->Draw(nullptr);
    EXPECT_EQ(view->GetLastDepth(), 32);
    EXPECT_EQ(view->GetOffscreenImage().Width(), 61);
}

TEST_F(BufferedStepperFixture, WithoutAnImageTheViewDrawsStraightIntoTheWindowAndTriesAgain)
{
    TOffscreenImage::FailAllocationsForTesting(1);
    window_->UpdatePort();
    EXPECT_FALSE(view->GetOffscreenImage().IsOn());
    EXPECT_EQ(view->GetLastDepth(), TBufferedStepperView::kNoDepth);
    // The bevelled frame's khaki fill is in the window all the same.
    const QImage& image = platform::BackingImageOf(*window_->GetHostWindow());
    EXPECT_NE(image.pixel(14, 14) & 0xFFFFFF, 0xFFFFFFu);

    view->Draw(nullptr);
    EXPECT_TRUE(view->GetOffscreenImage().IsOn());
    EXPECT_EQ(view->GetLastDepth(), 32);
}

} // namespace
