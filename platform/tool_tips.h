#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolbox_geometry.h"

namespace platform {

class HostWindow;

// A tool-tip text as it is shown: the resource texts end their lines with a
// carriage return ("\r\r" leaves an empty line between paragraphs), and each
// one, or a carriage return and line feed pair, becomes the line feed that
// starts a new line of the tip. Every tip the program shows goes through it.
std::string ShownToolTipText(std::string_view text);

// The one tool-tip service of the program. A tool is a rectangle of a
// window (port coordinates) with its text; a tool-tip event over a window's
// client area shows the text of the last registered tool whose rectangle
// holds the point. Texts are Windows-1252.
class ToolTipService {
public:
    // Names a tool; the framework uses its pane's address.
    using ToolId = const void*;

    static ToolTipService& Shared();

    // Registers the tool, or replaces it (it then counts as registered last).
    // The disabled text, when given, shows while the tool is disabled.
    void AddTool(const HostWindow* window, ToolId tool, const ToolboxRect& rect, std::string_view text,
            std::optional<std::string_view> disabledText = std::nullopt);
    void SetToolRect(ToolId tool, const ToolboxRect& rect);
    void SetToolEnabled(ToolId tool, bool enabled);
    void RemoveTool(ToolId tool);
    void RemoveToolsOf(const HostWindow* window);
    bool HasTool(ToolId tool) const;

    // The text to show at the point of the window, if any tool holds it.
    std::optional<std::string> TextAt(const HostWindow* window, ToolboxPoint portPoint) const;

private:
    struct Tool {
        const HostWindow* window = nullptr;
        ToolId id = nullptr;
        ToolboxRect rect;
        std::string text;
        std::optional<std::string> disabledText;
        bool enabled = true;
    };
    Tool* Find(ToolId tool);

    std::vector<Tool> tools_;   // in registration order
};

} // namespace platform
