/*
 * Builds a toolbar from a QToolBar inside a host window's client area. The shared state is in
 * Peer, whose button list follows the order of the bar's actions, separators included. A click
 * goes from the QAction to the command handler, a tool-tip event goes through the filter to
 * TipToShow, and a context menu request opens the list of offers, where a choice adds or removes a
 * button. The bar belongs to the client widget and can be deleted before the NativeToolbar, which
 * is why it is held by a QPointer.
 */
#include "platform/toolbar_native.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QToolBar>
#include <QToolTip>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/host_guard.h"
#include "platform/qt/bitmap_qt.h"
#include "platform/qt/host_window_qt.h"
#include "platform/qt/text_encoding_qt.h"
#include "platform/tool_tips.h"

namespace platform {

// What a tool-tip event over one of the bar's buttons shows; the toolbar
// answers it through its peer, which cuts the link when it goes.
class ToolbarToolTipFilter final : public QObject {
public:
    ToolbarToolTipFilter(QObject* parent, std::function<bool(QObject*, const QHelpEvent&)> show)
        : QObject(parent), show_(std::move(show))
    {
    }

    // The callback holds a raw Peer pointer, so it is emptied before the Peer goes; the filter
    // itself lives on until the bar is deleted.
    void Detach() { show_ = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || !show_) {
            return false;
        }
        return show_(watched, *static_cast<QHelpEvent*>(event));
    }

private:
    std::function<bool(QObject*, const QHelpEvent&)> show_;
};

struct NativeToolbar::Peer {
    struct Button {
        // Owned by the bar, so it must not be used once the bar is gone.
        QAction* action = nullptr;
        std::int32_t command = 0;   // 0 for a separator
        // -1 for separators and text buttons, which SetImageStrip passes over.
        std::int32_t image = -1;
        std::string toolTip;
    };

    QPointer<QToolBar> bar;
    QPointer<ToolbarToolTipFilter> tipFilter;
    std::vector<Button> buttons;
    std::function<void(std::int32_t)> handler;
    std::function<std::optional<std::string>(std::int32_t)> asker;
    // Asked before each tool tip; false holds the tip back, and an unset gate lets it through.
    std::function<bool()> gate;
    std::vector<ToolbarOffer> offers;
    QImage strip;
    // The state last asked for. The widget's own visibility would also be false while its window
    // is hidden.
    bool visible = true;
    // False once the toolbar is gone; kept by the context menu across its
    // own event loop.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    bool InRange(std::int32_t index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < buttons.size();
    }

    QIcon IconFor(std::int32_t image) const
    {
        // The strip is one row of square images, and an image counts only when it fits whole. If
        // the side were 16 and the strip 40 wide, image 1 would end at 32 and be used, while image
        // 2 would end at 48 and come out blank. The 64-bit product keeps a huge image number from
        // overflowing.
        const bool inStrip = image >= 0 && strip.height() >= kImageSide
                && (static_cast<std::int64_t>(image) + 1) * kImageSide <= strip.width();
        if (inStrip) {
            return QIcon(QPixmap::fromImage(strip.copy(image * kImageSide, 0, kImageSide, kImageSide)));
        }
        // A null icon would make the tool button show its text, so a missing image gets a
        // transparent one of full size.
        QPixmap blank(kImageSide, kImageSide);
        blank.fill(Qt::transparent);
        return QIcon(blank);
    }

    std::int32_t IndexOfCommand(std::int32_t command) const
    {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i].command == command) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }

    std::int32_t IndexOfWidget(const QObject* widget) const
    {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i].command != 0 && bar->widgetForAction(buttons[i].action) == widget) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }

    void AddAction(QAction* action, std::int32_t command, std::int32_t image, std::string toolTip)
    {
        // The command is captured rather than the index, because indexes shift when a button is
        // removed. With the bar as context, the connection ends when the bar does.
        QObject::connect(action, &QAction::triggered, bar, [this, command] {
            if (handler) {
                // The handler may replace itself or destroy the toolbar while it runs; the local
                // copy keeps the running function and its captures alive.
                const auto call = handler;
                GuardedCall("toolbar button", [&] { call(command); });
            }
        });
        // The bar has a widget only for an action already added to it, so callers add the action
        // first.
        if (QWidget* widget = bar->widgetForAction(action); widget != nullptr && !tipFilter.isNull()) {
            widget->installEventFilter(tipFilter);
        }
        buttons.push_back({action, command, image, std::move(toolTip)});
    }

    void AddImageButton(std::int32_t command, std::int32_t image, std::string_view toolTip)
    {
        AddAction(bar->addAction(IconFor(image), QtText(toolTip)), command, image, std::string(toolTip));
    }

    void RemoveButton(std::int32_t index)
    {
        QAction* action = buttons[static_cast<std::size_t>(index)].action;
        bar->removeAction(action);
        // Deferred, because the removal can be started by a command handler that this very action
        // is still calling.
        action->deleteLater();
        // The buttons behind it move down by one, so an index taken earlier may now mean another
        // button.
        buttons.erase(buttons.begin() + index);
    }

    // The offer's button goes when there is one, else comes at the end.
    void Choose(const ToolbarOffer& offer)
    {
        if (const std::int32_t index = IndexOfCommand(offer.command); index >= 0) {
            RemoveButton(index);
        } else {
            AddImageButton(offer.command, offer.image, offer.toolTip);
        }
    }

    std::string TipOf(std::int32_t index) const
    {
        const Button& button = buttons[static_cast<std::size_t>(index)];
        if (button.command == 0) {
            return {};
        }
        if (asker) {
            // An answer replaces the stored text even when it is empty, and TipToShow then shows
            // no tip; only nullopt falls back to the button's own text.
            if (std::optional<std::string> asked = asker(button.command)) {
                return *std::move(asked);
            }
        }
        return button.toolTip;
    }

    std::optional<std::string> TipToShow(std::int32_t index) const
    {
        // Checked before TipOf, so the asker is not called for a separator or while the gate
        // refuses.
        if (buttons[static_cast<std::size_t>(index)].command == 0 || (gate && !gate())) {
            return std::nullopt;
        }
        std::string text = TipOf(index);
        if (text.empty()) {
            return std::nullopt;
        }
        return text;
    }

    void ShowMenu(const QPoint& barPoint);
};

NativeToolbar::NativeToolbar(HostWindow& window) : peer_(std::make_unique<Peer>())
{
    // The lambdas below hold this raw pointer; the destructor disconnects or detaches them before
    // the Peer is freed.
    Peer* peer = peer_.get();
    peer->bar = new QToolBar(ClientWidgetOf(window));
    // The bar paints its own background, as a child window does: what the
    // window draws into its backing image under the bar (the sky, while
    // the bar was hidden) never shows through it.
    peer->bar->setAutoFillBackground(true);
    peer->bar->setMovable(false);
    peer->bar->setFloatable(false);
    peer->bar->setIconSize(QSize(kImageSide, kImageSide));
    peer->bar->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(peer->bar, &QWidget::customContextMenuRequested, peer->bar,
            [peer](const QPoint& point) { peer->ShowMenu(point); });
    peer->tipFilter = new ToolbarToolTipFilter(peer->bar, [peer](QObject* widget, const QHelpEvent& event) {
        const std::int32_t index = peer->IndexOfWidget(widget);
        if (index < 0) {
            return false;
        }
        std::optional<std::string> text;
        GuardedCall("toolbar tool tip", [&] { text = peer->TipToShow(index); });
        if (text) {
            QToolTip::showText(event.globalPos(), QtText(ShownToolTipText(*text)), static_cast<QWidget*>(widget));
        } else {
            // Takes down a tip that may still be showing from another button.
            QToolTip::hideText();
        }
        // True even without a text, since the button would otherwise handle the event itself and
        // show the action's own tool tip.
        return true;
    });
    // A child created after its parent was shown stays hidden until it is shown explicitly.
    peer->bar->show();
}

NativeToolbar::~NativeToolbar()
{
    *peer_->alive = false;
    if (!peer_->tipFilter.isNull()) {
        peer_->tipFilter->Detach();
    }
    if (!peer_->bar.isNull()) {
        peer_->bar->disconnect();
        for (const Peer::Button& button : peer_->buttons) {
            // The actions live as long as the bar, which outlasts the Peer that their lambdas
            // read.
            button.action->disconnect();
        }
        peer_->bar->hide();
        // Hidden at once but deleted later, as the toolbar may be destroyed from within one of the
        // bar's own signals.
        peer_->bar->deleteLater();
    }
}

void NativeToolbar::Peer::ShowMenu(const QPoint& barPoint)
{
    if (offers.empty() || bar.isNull()) {
        return;
    }
    QMenu menu(bar);
    // Runs parallel to offers, so the position of the chosen entry is the index of its offer.
    std::vector<QAction*> entries;
    for (const ToolbarOffer& offer : offers) {
        QAction* entry = menu.addAction(QtText(offer.toolTip));
        entry->setCheckable(true);
        entry->setChecked(IndexOfCommand(offer.command) >= 0);
        entries.push_back(entry);
    }
    const std::weak_ptr<bool> living = alive;
    // The menu runs its own event loop, in which the toolbar can be destroyed. Afterwards the
    // local weak pointer is tested before any member is read.
    QAction* chosen = menu.exec(bar->mapToGlobal(barPoint));
    const std::shared_ptr<bool> stillAlive = living.lock();
    if (chosen == nullptr || !stillAlive || !*stillAlive) {
        return;
    }
    const auto found = std::find(entries.begin(), entries.end(), chosen);
    if (found == entries.end()) {
        return;
    }
    Choose(offers[static_cast<std::size_t>(found - entries.begin())]);
}

void NativeToolbar::SetImageStrip(const Bitmap& strip)
{
    peer_->strip = QtImageOf(strip);
    for (const Peer::Button& button : peer_->buttons) {
        if (button.command != 0 && button.image >= 0) {
            button.action->setIcon(peer_->IconFor(button.image));
        }
    }
}

void NativeToolbar::AddButton(std::int32_t command, std::string_view text)
{
    if (peer_->bar.isNull()) {
        return;
    }
    const QString label = QtText(text);
    // With no icon set, the tool button shows its label; the image of -1 passed below keeps it
    // that way when a strip is set.
    QAction* action = peer_->bar->addAction(label);
    action->setToolTip(label);
    peer_->AddAction(action, command, -1, std::string(text));
}

void NativeToolbar::AddButton(std::int32_t command, std::int32_t image, std::string_view toolTip)
{
    if (!peer_->bar.isNull()) {
        peer_->AddImageButton(command, image, toolTip);
    }
}

void NativeToolbar::AddSeparator()
{
    if (peer_->bar.isNull()) {
        return;
    }
    // A separator takes an index of its own, so ButtonCount and the index-based calls count it
    // too.
    peer_->buttons.push_back({peer_->bar->addSeparator(), 0, -1, {}});
}

void NativeToolbar::SetCommandHandler(std::function<void(std::int32_t)> handler)
{
    peer_->handler = std::move(handler);
}

void NativeToolbar::SetToolTipAsker(std::function<std::optional<std::string>(std::int32_t)> asker)
{
    peer_->asker = std::move(asker);
}

void NativeToolbar::SetToolTipGate(std::function<bool()> gate)
{
    peer_->gate = std::move(gate);
}

void NativeToolbar::SetCustomisationList(std::vector<ToolbarOffer> offers)
{
    // Buttons already on the bar stay as they are; the list only decides what the menu offers.
    peer_->offers = std::move(offers);
}

std::int32_t NativeToolbar::ButtonCount() const
{
    return static_cast<std::int32_t>(peer_->buttons.size());
}

std::int32_t NativeToolbar::ButtonCommand(std::int32_t index) const
{
    // An index out of range gives 0, the same answer as a separator.
    return peer_->InRange(index) ? peer_->buttons[static_cast<std::size_t>(index)].command : 0;
}

void NativeToolbar::EnableButton(std::int32_t index, bool enabled)
{
    if (peer_->InRange(index) && !peer_->bar.isNull()) {
        peer_->buttons[static_cast<std::size_t>(index)].action->setEnabled(enabled);
    }
}

void NativeToolbar::CheckButton(std::int32_t index, bool checked)
{
    if (peer_->InRange(index) && !peer_->bar.isNull()) {
        QAction* action = peer_->buttons[static_cast<std::size_t>(index)].action;
        // setChecked has no effect on an action that is not checkable, so this comes first. A
        // button becomes checkable when it is first checked and stays so; unchecking a plain
        // button leaves it plain.
        action->setCheckable(checked || action->isCheckable());
        action->setChecked(checked);
    }
}

bool NativeToolbar::IsButtonEnabled(std::int32_t index) const
{
    return peer_->InRange(index) && !peer_->bar.isNull()
        && peer_->buttons[static_cast<std::size_t>(index)].action->isEnabled();
}

bool NativeToolbar::IsButtonChecked(std::int32_t index) const
{
    return peer_->InRange(index) && !peer_->bar.isNull()
        && peer_->buttons[static_cast<std::size_t>(index)].action->isChecked();
}

void NativeToolbar::ClickButton(std::int32_t index)
{
    if (peer_->InRange(index) && !peer_->bar.isNull()) {
        // Acts like a real click: a disabled action ignores it, and a checkable one flips its
        // state before the handler is called.
        peer_->buttons[static_cast<std::size_t>(index)].action->trigger();
    }
}

std::int32_t NativeToolbar::ButtonImage(std::int32_t index) const
{
    return peer_->InRange(index) ? peer_->buttons[static_cast<std::size_t>(index)].image : -1;
}

std::string NativeToolbar::ButtonToolTip(std::int32_t index) const
{
    // Asks the asker but not the gate, so the text can differ from what ToolTipToShow returns.
    return peer_->InRange(index) ? peer_->TipOf(index) : std::string();
}

std::optional<std::string> NativeToolbar::ToolTipToShow(std::int32_t index) const
{
    return peer_->InRange(index) ? peer_->TipToShow(index) : std::nullopt;
}

std::vector<std::string> NativeToolbar::CustomisationMenuTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(peer_->offers.size());
    for (const ToolbarOffer& offer : peer_->offers) {
        texts.push_back(offer.toolTip);
    }
    return texts;
}

bool NativeToolbar::IsCustomisationEntryChecked(std::int32_t index) const
{
    // An entry counts as checked while any button with its command is on the bar, whether or not
    // the menu added it.
    return index >= 0 && static_cast<std::size_t>(index) < peer_->offers.size()
        && peer_->IndexOfCommand(peer_->offers[static_cast<std::size_t>(index)].command) >= 0;
}

void NativeToolbar::ChooseCustomisationEntry(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= peer_->offers.size() || peer_->bar.isNull()) {
        return;
    }
    // Takes the same path as a choice in the context menu, so choosing an entry twice removes the
    // button again or brings it back at the end.
    peer_->Choose(peer_->offers[static_cast<std::size_t>(index)]);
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
    // The height the bar would like to have, not the one last given by SetBounds.
    return peer_->bar.isNull() ? 0 : static_cast<std::int16_t>(peer_->bar->sizeHint().height());
}

void NativeToolbar::SetBounds(const ToolboxRect& rect)
{
    if (!peer_->bar.isNull()) {
        // Right and bottom are exclusive: left 10 and right 110 give a width of 100.
        peer_->bar->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
}

} // namespace platform
