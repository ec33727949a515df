#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A native child widget that a pane owns and keeps in step with its frame.
// The window host supplies the real widgets; texts cross this interface in
// Windows-1252 and the widget converts them. Deleting the object cuts the
// link to the widget, hides it and releases it later.
class LNativeChild {
public:
    LNativeChild() = default;
    LNativeChild(const LNativeChild&) = delete;
    LNativeChild& operator=(const LNativeChild&) = delete;
    virtual ~LNativeChild() = default;

    // Places the widget at (left, top) in its window's client area with that
    // size; repaint asks for it to be drawn again at once.
    virtual void SetGeometry(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                             bool repaint) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // At most maxLength characters of the widget's text.
    virtual std::string GetText(std::size_t maxLength) const = 0;
    virtual void SetText(std::string_view text) = 0;
    // The tool tip shown over the widget: text while it is enabled,
    // disabledText (when not empty) while it is disabled. Empty texts remove
    // the tip.
    virtual void SetToolTip(std::string_view text, std::string_view disabledText) = 0;
};
