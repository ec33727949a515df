#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QUrl>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/qt/drag_drop_qt.h"
#include "platform/qt/fonts_qt.h"
#include "platform/qt/input_events_qt.h"

namespace platform {

namespace {

// The one drag of this process that is running: its data object, the data
// Qt carries for it, and its token.
struct LiveDrag {
    void* dataObject = nullptr;
    const QMimeData* data = nullptr;
    QByteArray token;
};

LiveDrag& Live()
{
    static LiveDrag live;
    return live;
}

std::unordered_map<const NativeWindow*, DropHandler*>& Handlers()
{
    static std::unordered_map<const NativeWindow*, DropHandler*> handlers;
    return handlers;
}

// The offer each window read at its drag-enter, until the drag leaves it
// or drops. A drop takes the offer from here: another program's data is
// fetched from that program, which may be gone by the time the drop is
// handled (its drag ends as the drop is sent), so a fetch at the drop can
// find no file.
std::unordered_map<const NativeWindow*, DragOffer>& EnteredOffers()
{
    static std::unordered_map<const NativeWindow*, DragOffer> offers;
    return offers;
}

// The drop's offer: the one read at the drag-enter, else the drop's data.
DragOffer TakeDropOffer(const NativeWindow* window, const QMimeData* data)
{
    const auto entered = EnteredOffers().find(window);
    if (entered == EnteredOffers().end()) {
        return ReadDragOffer(data);
    }
    DragOffer offer = std::move(entered->second);
    EnteredOffers().erase(entered);
    return offer;
}

QByteArray NewToken()
{
    static std::uint64_t counter = 0;
    ++counter;
    return QByteArray::number(static_cast<qint64>(::getpid())) + ':' + QByteArray::number(static_cast<qulonglong>(counter));
}

ToolboxPoint ToolboxPointOf(QPoint point)
{
    const auto clamp = [](int value) { return static_cast<std::int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value); };
    return {clamp(point.y()), clamp(point.x())};
}

DropEffect AllowedEffect(const QDropEvent& event)
{
    return (event.possibleActions() & Qt::CopyAction) != 0 ? DropEffect::kCopy : DropEffect::kNone;
}

void Answer(QDropEvent& event, DropEffect effect)
{
    if (effect == DropEffect::kCopy) {
        event.setDropAction(Qt::CopyAction);
        event.accept();
    } else {
        event.setDropAction(Qt::IgnoreAction);
        event.ignore();
    }
}

} // namespace

void RegisterDropHandler(const NativeWindow* window, DropHandler* handler)
{
    Handlers()[window] = handler;
}

void RevokeDropHandler(const NativeWindow* window, DropHandler* handler)
{
    const auto found = Handlers().find(window);
    if (found != Handlers().end() && found->second == handler) {
        Handlers().erase(found);
        EnteredOffers().erase(window);
    }
}

DropHandler* FindDropHandler(const NativeWindow* window)
{
    const auto found = Handlers().find(window);
    return found == Handlers().end() ? nullptr : found->second;
}

std::unique_ptr<QMimeData> BeginLiveDrag(void* dataObject)
{
    auto data = std::make_unique<QMimeData>();
    LiveDrag& live = Live();
    live.dataObject = dataObject;
    live.data = data.get();
    live.token = NewToken();
    data->setData(QString::fromLatin1(kDragTokenMimeType), live.token);
    return data;
}

void EndLiveDrag()
{
    Live() = LiveDrag {};
}

DragOffer ReadDragOffer(const QMimeData* data)
{
    DragOffer offer;
    if (data == nullptr) {
        return offer;
    }
    const LiveDrag& live = Live();
    const QString type = QString::fromLatin1(kDragTokenMimeType);
    if (live.data != nullptr && data == live.data && data->hasFormat(type) && data->data(type) == live.token) {
        offer.liveDragObject = live.dataObject;
    }
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                offer.firstLocalFile = std::filesystem::path(QFile::encodeName(url.toLocalFile()).toStdString());
                break;
            }
        }
    }
    return offer;
}

bool DeliverDragEvent(const NativeWindow* window, QEvent* event, QPoint screenPoint)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave && type != QEvent::Drop) {
        return false;
    }
    DropHandler* handler = FindDropHandler(window);
    if (type == QEvent::DragLeave) {
        EnteredOffers().erase(window);
        if (handler != nullptr) {
            handler->HandleDragLeave();
        }
        return true;
    }
    auto& dropEvent = *static_cast<QDropEvent*>(event);
    if (handler == nullptr) {
        Answer(dropEvent, DropEffect::kNone);
        return true;
    }
    const std::uint16_t keyState = ModifierBitsOf(dropEvent.modifiers());
    const ToolboxPoint point = ToolboxPointOf(screenPoint);
    DropEffect effect = AllowedEffect(dropEvent);
    if (type == QEvent::DragMove) {
        handler->HandleDragOver(keyState, point, effect);
    } else if (type == QEvent::DragEnter) {
        const DragOffer offer = ReadDragOffer(dropEvent.mimeData());
        EnteredOffers()[window] = offer;
        handler->HandleDragEnter(offer, keyState, point, effect);
    } else {
        handler->HandleDrop(TakeDropOffer(window, dropEvent.mimeData()), keyState, point, effect);
    }
    Answer(dropEvent, effect);
    return true;
}

std::int16_t StartDragDistance()
{
    // The window system's setting, through the style hints of a running
    // application; Qt's own default without one.
    constexpr int kDefaultStartDragDistance = 10;
    const int distance = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                             ? QGuiApplication::styleHints()->startDragDistance()
                             : kDefaultStartDragDistance;
    return static_cast<std::int16_t>(std::clamp(distance, 1, 1000));
}

bool RunCopyDrag(void* dataObject)
{
    if (QCoreApplication::instance() == nullptr) {
        return false;
    }
    EnsureGuiApplication();
    static QObject* const source = new QObject(QCoreApplication::instance());
    QPointer<QDrag> drag = new QDrag(source);
    drag->setMimeData(BeginLiveDrag(dataObject).release());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    EndLiveDrag();
    if (drag != nullptr) {
        drag->deleteLater();
    }
    return true;
}

} // namespace platform
