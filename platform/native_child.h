#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class HostWindow;

// Whether a frame (port coordinates) can be given to a native child: every
// edge inside -32767..32766.
bool FrameFitsSixteenBits(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

// A pane's native child: a Qt child widget of a host window's client area
// (made by native_child_qt.h). Destroying the handle hides the widget and
// releases it later, so it may happen inside a call from the widget itself.
class NativeChild {
public:
    ~NativeChild();
    NativeChild(const NativeChild&) = delete;
    NativeChild& operator=(const NativeChild&) = delete;

    // Places the widget at the frame (port coordinates). A frame that does
    // not fit 16 bits parks it instead: hidden and placed at
    // (-32768, -32768), until a frame that fits comes.
    void SetFrame(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    bool IsParked() const { return parked_; }
    // Whether the pane wants it shown; a parked child stays hidden.
    void SetShown(bool shown);
    bool IsShown() const { return shown_; }
    void SetEnabled(bool enabled);
    // Gives the widget the keyboard focus; a widget still hidden takes it
    // when it is shown.
    void TakeFocus();

    // The widget's text (its "text" property, else its window title),
    // converted from and to Windows-1252.
    std::string Descriptor() const;
    void SetDescriptor(std::string_view text);
    // The tool-tip text shown over the widget (Windows-1252); empty removes it.
    void SetToolTipText(std::string_view text);

    struct Peer;
    Peer& peer() { return *peer_; }

private:
    friend std::unique_ptr<NativeChild> MakeNativeChild(std::unique_ptr<Peer> peer);
    explicit NativeChild(std::unique_ptr<Peer> peer);
    void ApplyVisibility();

    std::unique_ptr<Peer> peer_;
    bool parked_ = false;
    bool shown_ = false;
    bool focusWhenShown_ = false;
};

} // namespace platform
