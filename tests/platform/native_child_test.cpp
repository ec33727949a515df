#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

#include "host_test_support.h"
#include "platform/native_child.h"
#include "platform/qt/native_child_qt.h"

namespace {

using host_test::HostTest;

TEST(NativeChildFitTest, FramesMustFitSixteenBits)
{
    struct Case {
        std::int32_t left, top, width, height;
        bool fits;
    };
    const Case cases[] = {
        {-32767, 0, 10, 10, true},
        {-32768, 0, 10, 10, false},
        {32757, 0, 10, 10, false},   // left + width = 32767
        {32756, 0, 10, 10, true},
        {0, -32768, 10, 10, false},
        {0, 32700, 10, 67, false},
        {0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FrameFitsSixteenBits(c.left, c.top, c.width, c.height), c.fits)
            << c.left << " " << c.top << " " << c.width << " " << c.height;
    }
}

TEST_F(HostTest, NativeChildIsParkedWhileItsFrameDoesNotFit)
{
    auto window = MakeWindow();
    auto* label = new QLabel;
    std::unique_ptr<platform::NativeChild> child = platform::AdoptNativeChild(*window, label);
    EXPECT_EQ(label->parentWidget(), platform::ClientWidgetOf(*window));
    EXPECT_TRUE(child->IsParked());

    child->SetShown(true);
    EXPECT_TRUE(label->isHidden());   // parked until it has a frame
    child->SetFrame(10, 20, 30, 40);
    EXPECT_FALSE(child->IsParked());
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->geometry(), QRect(10, 20, 30, 40));

    child->SetFrame(-32768, 20, 30, 40);
    EXPECT_TRUE(child->IsParked());
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(label->pos(), QPoint(-32768, -32768));

    child->SetFrame(5, 5, 10, 10);
    EXPECT_FALSE(label->isHidden());
    child->SetShown(false);
    EXPECT_TRUE(label->isHidden());
}

TEST_F(HostTest, NativeChildTextIsConvertedAndTheWidgetReleasedLater)
{
    auto window = MakeWindow();
    QPointer<QLabel> label = new QLabel;
    std::unique_ptr<platform::NativeChild> child = platform::AdoptNativeChild(*window, label);
    child->SetDescriptor("Caf\xE9 \x80");
    EXPECT_EQ(label->text(), QString::fromUtf8("Café €"));
    label->setText(QString::fromUtf8("Ωmega"));
    EXPECT_EQ(child->Descriptor(), "?mega");   // outside Windows-1252
    child->SetToolTipText("tip \xE9");
    EXPECT_EQ(label->toolTip(), QString::fromUtf8("tip é"));

    // A widget without a text property keeps its text as its title.
    auto plain = platform::AdoptNativeChild(*window, new QWidget);
    plain->SetDescriptor("plain");
    EXPECT_EQ(plain->Descriptor(), "plain");

    child.reset();
    ASSERT_FALSE(label.isNull());
    EXPECT_TRUE(label->isHidden());
    platform::FlushDeferredReleases();
    EXPECT_TRUE(label.isNull());
}

} // namespace
