/*
 * Checks which tool tip the shared ToolTipService gives for a point in a window and how its text
 * reaches Qt. Tools are registered per window with a key, a rectangle and a text, and the latest
 * registration holding the point wins. TextAt is asked directly in one test, while another sends
 * real help events to the window's client widget and reads QToolTip.
 */
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QToolTip>

#include "host_test_support.h"
#include "platform/tool_tips.h"

namespace {

using host_test::HostTest;
using platform::ToolTipService;

class ToolTipsTest : public HostTest {
protected:
    // The service is shared and outlives the fixture, so tools keyed by this fixture's members
    // have to go before the members do. Tests may have removed a tool already, so removing an
    // absent one must be harmless.
    void TearDown() override
    {
        service.RemoveTool(&first);
        service.RemoveTool(&second);
        HostTest::TearDown();
    }

    ToolTipService& service = ToolTipService::Shared();
    // The address of each member is the tool's key; its value plays no part.
    int first = 0;
    int second = 0;
};

TEST_F(ToolTipsTest, LastRegisteredToolHoldingThePointWins)
{
    auto window = MakeWindow();
    auto other = MakeWindow();
    service.AddTool(window.get(), &first, {0, 0, 50, 50}, "first");
    // The numbers are left, top, right and bottom. Were they a width and height, the point (40,
    // 40) would still hit the second tool.
    service.AddTool(window.get(), &second, {20, 20, 40, 40}, "second");
    EXPECT_EQ(service.TextAt(window.get(), {30, 30}), "second");
    EXPECT_EQ(service.TextAt(window.get(), {10, 10}), "first");
    EXPECT_EQ(service.TextAt(window.get(), {40, 40}), "first");   // right and bottom edges are outside
    EXPECT_EQ(service.TextAt(window.get(), {60, 10}), std::nullopt);
    EXPECT_EQ(service.TextAt(other.get(), {30, 30}), std::nullopt);

    // Registering again makes a tool the last one.
    service.AddTool(window.get(), &first, {0, 0, 50, 50}, "first again");
    EXPECT_EQ(service.TextAt(window.get(), {30, 30}), "first again");
    // The first tool now ends at 5, so (30, 30) falls through to the second, which was registered
    // earlier.
    service.SetToolRect(&first, {0, 0, 5, 5});
    EXPECT_EQ(service.TextAt(window.get(), {30, 30}), "second");

    // A disabled tool shows its disabled text when it has one.
    service.AddTool(window.get(), &second, {20, 20, 40, 40}, "on", "off");
    service.SetToolEnabled(&second, false);
    EXPECT_EQ(service.TextAt(window.get(), {30, 30}), "off");
    service.SetToolEnabled(&first, false);
    // The first tool was given no disabled text, so it keeps its normal one when disabled.
    EXPECT_EQ(service.TextAt(window.get(), {1, 1}), "first again");

    service.RemoveTool(&second);
    EXPECT_FALSE(service.HasTool(&second));
    // A destroyed window takes its tools with it.
    window.reset();
    EXPECT_FALSE(service.HasTool(&first));
}

TEST_F(ToolTipsTest, ToolTipEventShowsTheToolsText)
{
    auto window = MakeWindow();
    system.Show(window.get(), true);
    QWidget* client = platform::ClientWidgetOf(*window);
    client->window()->show();
    // The text is Windows-1252, where 0xE9 is é, and has to be converted before Qt shows it.
    service.AddTool(window.get(), &first, {10, 10, 30, 30}, "Caf\xE9");
    // The event carries the position twice, in the widget and on the screen. Both must name the
    // same point, as the first is for finding the tool and the second for placing the tip.
    QHelpEvent help(QEvent::ToolTip, QPoint(15, 20), client->mapToGlobal(QPoint(15, 20)));
    QApplication::sendEvent(client, &help);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Café"));
    QHelpEvent outside(QEvent::ToolTip, QPoint(50, 50), client->mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(client, &outside);
    EXPECT_FALSE(outside.isAccepted());   // no tool there: no tip

    // The resource texts' carriage returns show as line breaks.
    service.AddTool(window.get(), &second, {10, 10, 30, 30}, "Pause Button\r\rTo pause, click here.");
    // The second tool covers the same rectangle and was registered later, so the same event now
    // shows its text.
    QApplication::sendEvent(client, &help);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Pause Button\n\nTo pause, click here."));
}

TEST(ShownToolTipTextTest, CarriageReturnsBecomeLineFeeds)
{
    // A return directly followed by a line feed counts as one break, so "\r\n\r\n" gives two. In
    // the opposite order each character is a break of its own, and a break at the end is kept.
    const struct {
        const char* name;
        std::string_view text;
        std::string_view shown;
    } cases[] = {
        {"no break", "Finish", "Finish"},
        {"empty line between paragraphs", "Finish Button\r\rTo complete", "Finish Button\n\nTo complete"},
        {"CR LF pair is one break", "a\r\nb\r\n\r\nc", "a\nb\n\nc"},
        {"line feed kept", "a\nb", "a\nb"},
        {"trailing return", "a\r", "a\n"},
        {"LF CR is two breaks", "a\n\rb", "a\n\nb"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ShownToolTipText(c.text), c.shown) << c.name;
    }
}

} // namespace
