/*
 * Drives drop targets with hand-built Qt drag events and reads the outcome from the event's
 * accepted flag, the receiver's log and the object the target holds. The fixture's Enter, Move,
 * Drop and Leave build an event, and Deliver hands it to the native window, where the target
 * constructed on that window answers. A live drag has to begin before its mime data can be
 * accepted. The last test leaves events aside and checks how a receiver pane passes hits and focus
 * to its pane.
 */
#include "framework/dragdrop/ole_drop_target.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "framework/dragdrop/drag_receiver_pane.h"
#include "framework/dragdrop/drag_task.h"
#include "framework/panes/pane.h"
#include "platform/qt/drag_drop_qt.h"
#include "platform/qt/fonts_qt.h"
#include "tests/framework/drag_test_support.h"

namespace {

using drag_test::FakeReceiver;
using drag_test::Log;

// Has no device and ignores invalidation, because these tests draw nothing. What counts is its
// address, under which drag events are delivered and the drop handler is looked up.
class FakeNativeWindow : public platform::NativeWindow {
public:
    platform::DrawDevice* Device() override { return nullptr; }
    platform::DeviceColour BackgroundColour() const override { return 0; }
    void Invalidate(platform::RegionHandle) override {}
};

// The top of a pane chain standing for a window: its native window and port.
class FakeWindow : public LPane {
public:
    platform::NativeWindow* GetNativeWindow() override { return &native; }
    platform::Port* GetToolboxPort() override { return &port; }

    FakeNativeWindow native;
    platform::Port port;
};

// Records the first dropped file that each drag offers.
class FileDropTarget : public LOleDropTarget {
public:
    using LOleDropTarget::LOleDropTarget;
    // Recording comes before the base call, so the offer is kept even when the base refuses the
    // drag. The assignment replaces the earlier value, so a drag without a local file empties it.
    void DragEnter(LOleDataObject* data, std::uint16_t keyState, platform::ToolboxPoint point,
                   platform::DropEffect& effect) override
    {
        offeredFile = data->FirstDroppedFile();
        LOleDropTarget::DragEnter(data, keyState, point, effect);
    }
    std::optional<std::filesystem::path> offeredFile;
};

const platform::FourCC kFlavour = platform::MakeFourCC("xLOC");
const QString kTokenType = QString::fromLatin1(platform::kDragTokenMimeType);
constexpr platform::ToolboxRect kArea {0, 0, 100, 100};
// Qt points are x, y. (40, 30) lies within the 100 by 100 area, while (400, 300) is beyond its
// right and bottom edges.
const QPoint kInside(40, 30);
const QPoint kOutside(400, 300);

class DropTargets : public ::testing::Test {
protected:
    // Stores three bytes under the same flavour that the receiver is told to read, so a successful
    // drop can be checked byte by byte in receivedBytes.
    void SetUp() override
    {
        platform::EnsureGuiApplication();
        const std::uint8_t bytes[] = {'s', 'k', 'y'};
        task_.GetDataObject()->SetFlavorData(kFlavour, bytes, 3);
        receiver_.readFlavour = kFlavour;
    }
    // The live drag and the current receiver are not members of the fixture, so they would outlast
    // a test that stops between enter and drop. Ending them here keeps the next test from starting
    // in the middle of a drag.
    void TearDown() override
    {
        platform::EndLiveDrag();
        ClearCurrentDragReceiver();
    }

    // Delivers a Qt drag event to the window as the host does.
    bool Deliver(QEvent& event, QPoint screenPoint)
    {
        // The result travels back in the event itself: the return value is whatever accepted state
        // the delivery left on it.
        platform::DeliverDragEvent(&window_.native, &event, screenPoint);
        return event.isAccepted();
    }
    bool Enter(const QMimeData* data, QPoint point)
    {
        QDragEnterEvent enter(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        return Deliver(enter, point);
    }
    bool Move(const QMimeData* data, QPoint point)
    {
        QDragMoveEvent move(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        return Deliver(move, point);
    }
    bool Drop(const QMimeData* data, QPoint point)
    {
        QDropEvent drop(QPointF(point), Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
        return Deliver(drop, point);
    }
    void Leave()
    {
        // A leave event carries no position, so a default point is passed along with it.
        QDragLeaveEvent leave;
        Deliver(leave, QPoint());
    }

    // Declaration order matters: the receiver is built from the window's port and the log, so both
    // must come before it.
    FakeWindow window_;
    LDragTask task_ {kFlavour};
    Log log_;
    FakeReceiver receiver_ {"receiver", &window_.port, kArea, log_};
};

TEST_F(DropTargets, TheLiveInProcessDragIsAcceptedAndDelivered)
{
    FileDropTarget target(&window_);
    const std::unique_ptr<QMimeData> live = platform::BeginLiveDrag(task_.GetDataObject());
    EXPECT_TRUE(Enter(live.get(), kInside));
    EXPECT_EQ(target.GetHeldDataObject(), task_.GetDataObject());
    EXPECT_FALSE(Move(live.get(), kOutside)) << "no receiver there";
    EXPECT_TRUE(Move(live.get(), kInside));
    EXPECT_TRUE(Drop(live.get(), kInside));
    // Entering logs the first pair, moving outside adds left and hide, and moving back adds
    // entered and show again. The drop adds received alone, with no closing left or hide.
    EXPECT_EQ(log_, (Log {"receiver entered", "receiver show", "receiver left", "receiver hide", "receiver entered",
                          "receiver show", "receiver received"}));
    EXPECT_EQ(receiver_.receivedBytes, (std::vector<std::uint8_t> {'s', 'k', 'y'}));
    EXPECT_EQ(target.GetHeldDataObject(), nullptr);
}

TEST_F(DropTargets, TheSameTypeWithForeignDataOrAStaleTokenIsRefused)
{
    FileDropTarget target(&window_);
    const std::unique_ptr<QMimeData> live = platform::BeginLiveDrag(task_.GetDataObject());

    QMimeData foreign;
    // Same type and same token bytes, but in another QMimeData object: a copied token is not
    // enough to pass for the live drag.
    foreign.setData(kTokenType, live->data(kTokenType));
    EXPECT_FALSE(Enter(&foreign, kInside));
    EXPECT_FALSE(Move(&foreign, kInside));
    EXPECT_FALSE(Drop(&foreign, kInside));

    // Now the object is the live one but its token no longer matches, so it is refused as well.
    live->setData(kTokenType, "1:1");
    EXPECT_FALSE(Enter(live.get(), kInside));
    EXPECT_FALSE(Drop(live.get(), kInside));
    EXPECT_TRUE(log_.empty());
}

TEST_F(DropTargets, LeavingTheWindowLeavesTheReceiver)
{
    LOleDropTarget target(&window_);
    const std::unique_ptr<QMimeData> live = platform::BeginLiveDrag(task_.GetDataObject());
    EXPECT_TRUE(Enter(live.get(), kInside));
    Leave();
    EXPECT_EQ(GetCurrentDragReceiver(), nullptr);
    EXPECT_EQ(target.GetHeldDataObject(), nullptr);
    EXPECT_EQ(log_.back(), "receiver hide");
}

TEST_F(DropTargets, ADragFromElsewhereOffersItsFirstLocalFile)
{
    FileDropTarget target(&window_);
    QMimeData files;
    // The web address comes first on purpose: the search must pass over it and take the local file
    // behind it.
    files.setUrls({QUrl(QStringLiteral("https://example.org/remote.sky")), QUrl::fromLocalFile(QStringLiteral("/tmp/a.sky"))});
    EXPECT_FALSE(Enter(&files, kInside)) << "the base target takes only the private format";
    ASSERT_TRUE(target.offeredFile.has_value());
    EXPECT_EQ(target.offeredFile->string(), "/tmp/a.sky");
    Leave();

    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/remote.sky"))});
    Enter(&remote, kInside);
    // The same target still held /tmp/a.sky from the drag before, so this also shows that an old
    // offer does not linger.
    EXPECT_FALSE(target.offeredFile.has_value());
}

TEST_F(DropTargets, TheWindowForgetsItsTargetWhenItGoes)
{
    {
        // The inner scope destroys the target while the window lives on. A handler left registered
        // would then be a dangling pointer.
        LOleDropTarget target(&window_);
        EXPECT_NE(platform::FindDropHandler(&window_.native), nullptr);
    }
    EXPECT_EQ(platform::FindDropHandler(&window_.native), nullptr);
}

// A pane that answers hits in its frame and logs what the receiver asks.
class HitPane : public LPane {
public:
    void EnableDropTarget() override { dropTargetEnabled = true; }
    void GlobalToPortPoint(platform::ToolboxPoint& point) const override { point.h -= 1000; }
    bool IsHitBy(std::int32_t h, std::int32_t v) override { return h >= 0 && h < 10 && v >= 0 && v < 10; }
    bool FocusDraw() override
    {
        ++focusCount;
        return true;
    }
    bool dropTargetEnabled = false;
    int focusCount = 0;
};

TEST(DragReceiverPanes, HitInPortCoordinatesFocusThePaneAndEnableDrops)
{
    HitPane pane;
    platform::Port port;
    LDragReceiverPane receiver(&port, &pane);
    EXPECT_TRUE(pane.dropTargetEnabled);
    // Points are written v, h. With h 1005 the pane's conversion gives 5, inside its 10 by 10
    // frame; with h 5 it gives -995, a miss.
    EXPECT_TRUE(receiver.PointInReceiver({5, 1005}));
    EXPECT_FALSE(receiver.PointInReceiver({5, 5}));
    receiver.FocusReceiver();
    EXPECT_EQ(pane.focusCount, 1);
    EXPECT_EQ(receiver.GetPane(), &pane);
}

} // namespace
