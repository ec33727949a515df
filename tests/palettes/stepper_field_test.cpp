#include <gtest/gtest.h>

#include "palettes/stepper_field.h"
#include "palettes/stepper_view.h"

TEST(StepperFieldTest, ArrowMessagesAreTheViewsOwn)
{
    EXPECT_EQ(TStepperView::kMsgStepUp, 9000);
    EXPECT_EQ(TStepperView::kMsgStepDown, 9001);
    EXPECT_EQ(TStepperField::kCmdStepUp, 6107);
}
