#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolbar.h"
#include "platform/toolbox_geometry.h"

namespace platform {

class Bitmap;
class HostWindow;

// A button the toolbar's customisation menu offers: its command, its image
// (a cell of the image strip, -1 none) and its tool tip, which is also the
// menu entry's text (Windows-1252).
struct ToolbarOffer {
    std::int32_t command = 0;
    std::int32_t image = -1;
    std::string toolTip;
};

// A toolbar over a Qt tool bar in a host window's client area: buttons that
// each send a command, and separators. The owner places it (port
// coordinates). Its Qt peer is released later, so the toolbar may go during
// one of its own button's commands.
//
// Buttons show images cut from one strip of square cells (image n is cell n)
// and carry tool tips: a fixed text, or one the owner answers just before
// the tip shows. A context menu lists the offered buttons for the user to
// add (at the end) or remove.
class NativeToolbar final : public ToolbarButtons {
public:
    explicit NativeToolbar(HostWindow& window);
    ~NativeToolbar() override;
    NativeToolbar(const NativeToolbar&) = delete;
    NativeToolbar& operator=(const NativeToolbar&) = delete;

    // The side of one cell of the image strip, in pixels.
    static constexpr std::int32_t kImageSide = 16;

    // The strip the buttons' images are cut from; buttons already added take
    // their cells from it at once. An empty bitmap leaves every image blank.
    void SetImageStrip(const Bitmap& strip);
    // Text is Windows-1252; it shows as the button's text and tool tip.
    void AddButton(std::int32_t command, std::string_view text);
    // A button showing cell `image` of the strip (-1, or a cell the strip
    // lacks: a blank image of the same size) with a fixed tool tip.
    void AddButton(std::int32_t command, std::int32_t image, std::string_view toolTip);
    // Asked for a button's tool tip just before it shows; an empty answer
    // keeps the button's fixed text.
    void SetToolTipAsker(std::function<std::optional<std::string>(std::int32_t command)> asker);
    // Whether tool tips show at all, asked each time one would; without a
    // gate they always show.
    void SetToolTipGate(std::function<bool()> gate);
    // The buttons the context menu offers, in its order.
    void SetCustomisationList(std::vector<ToolbarOffer> offers);
    void AddSeparator();
    // Called with the command of a clicked button (under the host guard).
    void SetCommandHandler(std::function<void(std::int32_t command)> handler);

    std::int32_t ButtonCount() const override;
    std::int32_t ButtonCommand(std::int32_t index) const override;
    void EnableButton(std::int32_t index, bool enabled) override;
    void CheckButton(std::int32_t index, bool checked) override;
    bool IsButtonEnabled(std::int32_t index) const;
    bool IsButtonChecked(std::int32_t index) const;
    // Clicks the button as the user would.
    void ClickButton(std::int32_t index);
    // The strip cell a button shows (-1 none, and for a separator).
    std::int32_t ButtonImage(std::int32_t index) const;
    // The tool tip the button would show now (asked of the owner when it has
    // an asker); empty for a separator.
    std::string ButtonToolTip(std::int32_t index) const;
    // What a tool-tip event over the button shows: its tool tip, or nothing
    // while the gate says no.
    std::optional<std::string> ToolTipToShow(std::int32_t index) const;

    // The context menu's entries (the offers' tool tips) and whether each is
    // checked (its command has a button now).
    std::vector<std::string> CustomisationMenuTexts() const;
    bool IsCustomisationEntryChecked(std::int32_t index) const;
    // Chooses an entry as the user would: removes the first button of its
    // command when there is one, else adds the offered button at the end.
    void ChooseCustomisationEntry(std::int32_t index);

    bool IsVisible() const;
    void SetVisible(bool visible);
    std::int16_t Height() const;
    void SetBounds(const ToolboxRect& rect);

private:
    struct Peer;
    std::unique_ptr<Peer> peer_;
};

} // namespace platform
