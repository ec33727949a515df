/*
 * Checks that cursor resources become cursors with the right hot spot, and that a chosen cursor
 * reaches the widget under the mouse. A payload built in memory is written to a resource file,
 * opened through the fixture and read back by id. The fixture keeps a recording window system
 * installed while a test runs. Its teardown has a fixed order: the arrow comes back and deferred
 * releases run while that window system is still there.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QMouseEvent>

#include "host_test_support.h"
#include "platform/cursors.h"
#include "resource_test_support.h"

namespace {

using resource_test::Bytes;

// The hot spot comes first as two big-endian 16-bit numbers, vertical before horizontal, and the
// PNG follows from byte 4. A call with v 5 and h 7 starts with the bytes 0, 5, 0, 7.
Bytes CursorPayload(std::int16_t v, std::int16_t h, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Bytes bytes {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(h >> 8),
            static_cast<std::uint8_t>(h)};
    bytes.insert(bytes.end(), png.begin(), png.end());
    return bytes;
}

class CursorsTest : public resource_test::ResourceFileTest {
protected:
    void SetUp() override
    {
        ResourceFileTest::SetUp();
        platform::SetWindowSystem(&system);
    }
    void TearDown() override
    {
        platform::InitCursor();
        platform::FlushDeferredReleases();
        platform::SetWindowSystem(nullptr);
        ResourceFileTest::TearDown();
    }

    platform::StackingRecord system;
};

TEST_F(CursorsTest, CursorResourcesAreReadWithTheirHotSpot)
{
    // 9128 is whole, 9129 has text where the PNG belongs, and 9130 ends inside the hot spot.
    WriteResources("cursors", {resource_test::Entry(platform::kCursorResourceType, 9128, CursorPayload(5, 7, {16, 16})),
            resource_test::Entry(platform::kCursorResourceType, 9129, resource_test::BytesOf("\0\1\0\2not a png")),
            resource_test::Entry(platform::kCursorResourceType, 9130, Bytes {0, 1})});
    ASSERT_GT(Open("cursors"), 0);
    platform::CursorHandle cursor = platform::GetCursorResource(9128);
    ASSERT_NE(cursor, nullptr);
    // The payload stores v 5 before h 7, but a DevicePoint lists the horizontal part first, hence
    // {7, 5}.
    EXPECT_EQ(platform::CursorHotSpot(cursor), (platform::DevicePoint {7, 5}));
    EXPECT_EQ(platform::GetCursorResource(9128), cursor);   // read once
    // Missing, undecodable or too short: the arrow.
    EXPECT_EQ(platform::GetCursorResource(9127), nullptr);
    EXPECT_EQ(platform::GetCursorResource(9129), nullptr);
    EXPECT_EQ(platform::GetCursorResource(9130), nullptr);
    EXPECT_EQ(platform::CursorHotSpot(nullptr), (platform::DevicePoint {0, 0}));

    // SetCursor reaches the client area under the mouse; InitCursor brings the arrow back.
    platform::HostWindow window(host_test::DocumentSpec());
    QWidget* client = platform::ClientWidgetOf(window);
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), client->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The made-up move makes this window the one under the mouse; SetCursor below depends on that.
    QApplication::sendEvent(client, &move);
    ASSERT_EQ(platform::HostUnderMouse(), &window);
    platform::SetCursor(cursor);
    EXPECT_EQ(platform::CurrentCursor(), cursor);
    EXPECT_EQ(client->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(client->cursor().hotSpot(), QPoint(7, 5));
    platform::InitCursor();
    EXPECT_EQ(platform::CurrentCursor(), nullptr);
    EXPECT_EQ(client->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
