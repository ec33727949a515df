#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/toolbar.h"
#include "platform/toolbox_geometry.h"

namespace platform {

class HostWindow;

// A toolbar over a Qt tool bar in a host window's client area: buttons that
// each send a command, and separators. The owner places it (port
// coordinates). Its Qt peer is released later, so the toolbar may go during
// one of its own button's commands.
class NativeToolbar final : public ToolbarButtons {
public:
    explicit NativeToolbar(HostWindow& window);
    ~NativeToolbar() override;
    NativeToolbar(const NativeToolbar&) = delete;
    NativeToolbar& operator=(const NativeToolbar&) = delete;

    // Text is Windows-1252; it shows as the button's text and tool tip.
    void AddButton(std::int32_t command, std::string_view text);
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

    bool IsVisible() const;
    void SetVisible(bool visible);
    std::int16_t Height() const;
    void SetBounds(const ToolboxRect& rect);

private:
    struct Peer;
    std::unique_ptr<Peer> peer_;
};

} // namespace platform
