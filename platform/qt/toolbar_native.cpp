#include "platform/toolbar_native.h"

#include <QAction>
#include <QPointer>
#include <QToolBar>

#include <string>
#include <vector>

#include "platform/host_guard.h"
#include "platform/qt/host_window_qt.h"
#include "platform/qt/text_encoding_qt.h"

namespace platform {

struct NativeToolbar::Peer {
    QPointer<QToolBar> bar;
    std::vector<QAction*> actions;
    std::vector<std::int32_t> commands;
    std::function<void(std::int32_t)> handler;
    bool visible = true;
};

NativeToolbar::NativeToolbar(HostWindow& window) : peer_(std::make_unique<Peer>())
{
    peer_->bar = new QToolBar(ClientWidgetOf(window));
    peer_->bar->setMovable(false);
    peer_->bar->setFloatable(false);
    peer_->bar->show();
}

NativeToolbar::~NativeToolbar()
{
    if (!peer_->bar.isNull()) {
        peer_->bar->hide();
        peer_->bar->deleteLater();
    }
}

void NativeToolbar::AddButton(std::int32_t command, std::string_view text)
{
    if (peer_->bar.isNull()) {
        return;
    }
    const QString label = QtText(text);
    QAction* action = peer_->bar->addAction(label);
    action->setToolTip(label);
    Peer* peer = peer_.get();
    QObject::connect(action, &QAction::triggered, peer_->bar, [peer, command] {
        if (peer->handler) {
            const auto handler = peer->handler;
            GuardedCall("toolbar button", [&] { handler(command); });
        }
    });
    peer_->actions.push_back(action);
    peer_->commands.push_back(command);
}

void NativeToolbar::AddSeparator()
{
    if (peer_->bar.isNull()) {
        return;
    }
    peer_->actions.push_back(peer_->bar->addSeparator());
    peer_->commands.push_back(0);
}

void NativeToolbar::SetCommandHandler(std::function<void(std::int32_t)> handler)
{
    peer_->handler = std::move(handler);
}

std::int32_t NativeToolbar::ButtonCount() const
{
    return static_cast<std::int32_t>(peer_->actions.size());
}

std::int32_t NativeToolbar::ButtonCommand(std::int32_t index) const
{
    if (index < 0 || index >= ButtonCount()) {
        return 0;
    }
    return peer_->commands[static_cast<std::size_t>(index)];
}

void NativeToolbar::EnableButton(std::int32_t index, bool enabled)
{
    if (index >= 0 && index < ButtonCount() && !peer_->bar.isNull()) {
        peer_->actions[static_cast<std::size_t>(index)]->setEnabled(enabled);
    }
}

void NativeToolbar::CheckButton(std::int32_t index, bool checked)
{
    if (index >= 0 && index < ButtonCount() && !peer_->bar.isNull()) {
        QAction* action = peer_->actions[static_cast<std::size_t>(index)];
        action->setCheckable(checked || action->isCheckable());
        action->setChecked(checked);
    }
}

bool NativeToolbar::IsButtonEnabled(std::int32_t index) const
{
    return index >= 0 && index < ButtonCount() && !peer_->bar.isNull()
        && peer_->actions[static_cast<std::size_t>(index)]->isEnabled();
}

bool NativeToolbar::IsButtonChecked(std::int32_t index) const
{
    return index >= 0 && index < ButtonCount() && !peer_->bar.isNull()
        && peer_->actions[static_cast<std::size_t>(index)]->isChecked();
}

void NativeToolbar::ClickButton(std::int32_t index)
{
    if (index >= 0 && index < ButtonCount() && !peer_->bar.isNull()) {
        peer_->actions[static_cast<std::size_t>(index)]->trigger();
    }
}

bool NativeToolbar::IsVisible() const
{
    return peer_->visible;
}

void NativeToolbar::SetVisible(bool visible)
{
    peer_->visible = visible;
    if (!peer_->bar.isNull()) {
        peer_->bar->setVisible(visible);
    }
}

std::int16_t NativeToolbar::Height() const
{
    return peer_->bar.isNull() ? 0 : static_cast<std::int16_t>(peer_->bar->sizeHint().height());
}

void NativeToolbar::SetBounds(const ToolboxRect& rect)
{
    if (!peer_->bar.isNull()) {
        peer_->bar->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
}

} // namespace platform
