/*
 * Checks how Qt drag data is read into a DragOffer and how Qt drag events become DropHandler
 * calls. BeginLiveDrag returns data carrying a token, and ReadDragOffer gives the dragged object
 * back only for that very data with the current token, until EndLiveDrag. DeliverDragEvent finds
 * the handler registered for a window, hands it keys, point and allowed effect, and turns the
 * effect the handler leaves into the event's acceptance. The offer read on enter is kept for a
 * later drop, and a leave discards it.
 */
#include "platform/qt/drag_drop_qt.h"

#include <QDropEvent>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/fonts_qt.h"
#include "platform/toolbox_event_codes.h"

namespace {

const QString kTokenType = QString::fromLatin1(platform::kDragTokenMimeType);

// The live drag is state outside the fixture, so teardown ends it even when an assertion stops a
// test early; otherwise it would carry over into the next test.
class DragOffers : public ::testing::Test {
protected:
    void SetUp() override { platform::EnsureGuiApplication(); }
    void TearDown() override { platform::EndLiveDrag(); }
    // Only the address is used, as the dragged object here and as the window key in DragDelivery;
    // the number itself is never read.
    int dataObject_ = 0;
};

TEST_F(DragOffers, OnlyTheLiveDragsOwnDataAndTokenGiveItsObject)
{
    const std::unique_ptr<QMimeData> live = platform::BeginLiveDrag(&dataObject_);
    EXPECT_EQ(platform::ReadDragOffer(live.get()).liveDragObject, &dataObject_);

    // Another process offering the same type, even with the same token.
    QMimeData foreign;
    // The token is an exact copy, so the refusal can only come from the data being a different
    // object.
    foreign.setData(kTokenType, live->data(kTokenType));
    EXPECT_EQ(platform::ReadDragOffer(&foreign).liveDragObject, nullptr);

    // The live data with an earlier token.
    const QByteArray token = live->data(kTokenType);
    platform::EndLiveDrag();
    const std::unique_ptr<QMimeData> next = platform::BeginLiveDrag(&dataObject_);
    // A new drag needs a new token; with an equal one the check below would prove nothing.
    EXPECT_NE(next->data(kTokenType), token);
    // This is the reverse of the foreign case: the right data object with the wrong token. Both
    // have to match.
    next->setData(kTokenType, token);
    EXPECT_EQ(platform::ReadDragOffer(next.get()).liveDragObject, nullptr);

    // The data of a drag that has ended.
    platform::EndLiveDrag();
    // The first data object still exists and still holds its token, so it is the ended drag alone
    // that makes it worthless.
    EXPECT_EQ(platform::ReadDragOffer(live.get()).liveDragObject, nullptr);
    EXPECT_EQ(platform::ReadDragOffer(nullptr).liveDragObject, nullptr);
}

TEST_F(DragOffers, AUrlListGivesItsFirstLocalFile)
{
    struct Case {
        const char* name;
        std::vector<const char*> urls;
        const char* expected;   // null: none
    };
    // The first row also checks decoding, as %20 has to come back as a space. In the second row
    // the https URL is passed over and the search goes on to the next entry.
    const Case cases[] = {
        {"local", {"file:///tmp/sky%20notes.txt", "file:///tmp/b.txt"}, "/tmp/sky notes.txt"},
        {"remote first", {"https://example.org/a.txt", "file:///tmp/c.txt"}, "/tmp/c.txt"},
        {"remote only", {"https://example.org/a.txt"}, nullptr},
        {"empty", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QUrl> urls;
        for (const char* url : c.urls) {
            urls.append(QUrl(QString::fromLatin1(url)));
        }
        QMimeData data;
        data.setUrls(urls);
        const platform::DragOffer offer = platform::ReadDragOffer(&data);
        EXPECT_EQ(offer.liveDragObject, nullptr);
        if (c.expected == nullptr) {
            EXPECT_FALSE(offer.firstLocalFile.has_value());
        } else {
            ASSERT_TRUE(offer.firstLocalFile.has_value());
            EXPECT_EQ(offer.firstLocalFile->string(), c.expected);
        }
    }
}

// Records the calls and answers copy while `accept` is on.
class FakeDropHandler : public platform::DropHandler {
public:
    void HandleDragEnter(const platform::DragOffer& offer, std::uint16_t keyState, platform::ToolboxPoint point,
                         platform::DropEffect& effect) override
    {
        Record("enter", keyState, point, effect);
        // A copy is kept, so a test can look at the offer after delivery has returned.
        lastOffer = offer;
    }
    void HandleDragOver(std::uint16_t keyState, platform::ToolboxPoint point, platform::DropEffect& effect) override
    {
        Record("over", keyState, point, effect);
    }
    void HandleDragLeave() override { calls.push_back("leave"); }
    void HandleDrop(const platform::DragOffer& offer, std::uint16_t keyState, platform::ToolboxPoint point,
                    platform::DropEffect& effect) override
    {
        Record("drop", keyState, point, effect);
        lastOffer = offer;
    }

    // The effect carries data both ways: on entry it holds what the drag allows, on return the
    // handler's answer. It must be saved to `allowed` before it is overwritten, or the tests could
    // not see what was offered.
    void Record(const char* call, std::uint16_t keyState, platform::ToolboxPoint point, platform::DropEffect& effect)
    {
        calls.push_back(call);
        lastKeyState = keyState;
        lastPoint = point;
        allowed = effect;
        effect = accept ? platform::DropEffect::kCopy : platform::DropEffect::kNone;
    }

    bool accept = true;
    std::vector<std::string> calls;
    std::uint16_t lastKeyState = 0;
    platform::ToolboxPoint lastPoint;
    platform::DropEffect allowed = platform::DropEffect::kNone;
    platform::DragOffer lastOffer;
};

class DragDelivery : public DragOffers {
protected:
    // The registration points at handler_, which ends with the fixture, so it is taken back first.
    // This also runs after a test that has already revoked the handler, so revoking twice has to
    // be allowed.
    void TearDown() override
    {
        platform::RevokeDropHandler(window_, &handler_);
        DragOffers::TearDown();
    }
    // Only the window's address is used as its key.
    const platform::NativeWindow* window_ = reinterpret_cast<const platform::NativeWindow*>(&dataObject_);
    FakeDropHandler handler_;
};

TEST_F(DragDelivery, QtDragEventsBecomeHandlerCallsAndTheAnswerTheirAcceptance)
{
    platform::RegisterDropHandler(window_, &handler_);
    const std::unique_ptr<QMimeData> live = platform::BeginLiveDrag(&dataObject_);

    QDragEnterEvent enter(QPoint(1, 2), Qt::CopyAction | Qt::MoveAction, live.get(), Qt::LeftButton, Qt::ShiftModifier);
    // The point passed here differs from the event's own position (1, 2), which shows which of the
    // two reaches the handler.
    EXPECT_TRUE(platform::DeliverDragEvent(window_, &enter, QPoint(300, 400)));
    EXPECT_TRUE(enter.isAccepted());
    // The source allows copy and move; the handler's answer of copy decides the action.
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    EXPECT_EQ(handler_.lastOffer.liveDragObject, &dataObject_);
    EXPECT_EQ(handler_.lastKeyState, platform::kModifierShift);
    // QPoint takes x first and ToolboxPoint takes v first, so (300, 400) arrives as {400, 300}.
    EXPECT_EQ(handler_.lastPoint, (platform::ToolboxPoint {400, 300}));
    EXPECT_EQ(handler_.allowed, platform::DropEffect::kCopy);

    handler_.accept = false;
    // The source allows only a move, which has no counterpart among the offered effects here, so
    // the handler is told kNone. Its own refusal then leaves the event unaccepted.
    QDragMoveEvent move(QPoint(1, 2), Qt::MoveAction, live.get(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier);
    platform::DeliverDragEvent(window_, &move, QPoint(5, 6));
    EXPECT_FALSE(move.isAccepted());
    EXPECT_EQ(handler_.allowed, platform::DropEffect::kNone) << "a drag that allows no copy";
    EXPECT_EQ(handler_.lastKeyState, platform::kModifierControl | platform::kModifierAlt);

    handler_.accept = true;
    QDropEvent drop(QPointF(1, 2), Qt::CopyAction, live.get(), Qt::NoButton, Qt::NoModifier);
    platform::DeliverDragEvent(window_, &drop, QPoint(7, 8));
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);

    QDragLeaveEvent leave;
    platform::DeliverDragEvent(window_, &leave, QPoint());
    EXPECT_EQ(handler_.calls, (std::vector<std::string> {"enter", "over", "drop", "leave"}));

    // False means that the event is not a drag event at all. A drag that is refused still returns
    // true, so the caller has to read the acceptance separately.
    QEvent other(QEvent::Show);
    EXPECT_FALSE(platform::DeliverDragEvent(window_, &other, QPoint()));
}

TEST_F(DragDelivery, ADropIsOfferedWhatItsEnterReadThoughTheSourceIsGone)
{
    platform::RegisterDropHandler(window_, &handler_);
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("file:///tmp/dropped.ovf"))});
    QDragEnterEvent enter(QPoint(1, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    platform::DeliverDragEvent(window_, &enter, QPoint());
    // Another program's data is gone once that program has ended.
    data.clear();
    // The data is empty by now, so the path the handler gets can only come from the offer read on
    // enter.
    QDropEvent drop(QPointF(1, 2), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    platform::DeliverDragEvent(window_, &drop, QPoint());
    ASSERT_TRUE(handler_.lastOffer.firstLocalFile.has_value());
    EXPECT_EQ(handler_.lastOffer.firstLocalFile->string(), "/tmp/dropped.ovf");

    // A drag that left offers the drop its own data: nothing here.
    QDragEnterEvent again(QPoint(1, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The event was built while the data was empty, but it holds only a pointer to it, so delivery
    // sees the URL set here.
    data.setUrls({QUrl(QStringLiteral("file:///tmp/left.ovf"))});
    platform::DeliverDragEvent(window_, &again, QPoint());
    QDragLeaveEvent leave;
    platform::DeliverDragEvent(window_, &leave, QPoint());
    data.clear();
    // The same drop is delivered a second time. With the kept offer gone after the leave, the
    // cleared data is read, and neither left.ovf nor the earlier dropped.ovf may appear.
    platform::DeliverDragEvent(window_, &drop, QPoint());
    EXPECT_FALSE(handler_.lastOffer.firstLocalFile.has_value());
}

TEST_F(DragDelivery, AWindowWithoutHandlerRefusesDrags)
{
    platform::RegisterDropHandler(window_, &handler_);
    platform::RevokeDropHandler(window_, &handler_);
    QMimeData data;
    QDragEnterEvent enter(QPoint(1, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The event is dealt with even though nobody takes the drag: the return value is true while
    // the event stays unaccepted.
    EXPECT_TRUE(platform::DeliverDragEvent(window_, &enter, QPoint()));
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_TRUE(handler_.calls.empty());
}

} // namespace
