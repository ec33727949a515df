/*
 * Converts stored line ends for display and keeps the list of window rectangles that have tips.
 * New tools go to the back of the list and the lookup walks from the back, so list order decides
 * which of two overlapping tools answers. Registering an id again removes its old entry first, so
 * an id occurs at most once.
 */
#include "platform/tool_tips.h"

#include <algorithm>

namespace platform {

std::string ShownToolTipText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r') {
            shown.push_back(text[at]);
            continue;
        }
        shown.push_back('\n');
        // Skipping the line feed of a pair keeps it from counting twice: "a\r\r\nb" becomes
        // "a\n\nb". A line feed on its own is copied unchanged.
        if (at + 1 < text.size() && text[at + 1] == '\n') {
            ++at;
        }
    }
    return shown;
}

ToolTipService& ToolTipService::Shared()
{
    static ToolTipService service;
    return service;
}

// The pointer leads into the vector, so it holds only until the next tool is added or removed.
ToolTipService::Tool* ToolTipService::Find(ToolId tool)
{
    const auto found = std::find_if(tools_.begin(), tools_.end(), [&](const Tool& each) { return each.id == tool; });
    return found != tools_.end() ? &*found : nullptr;
}

void ToolTipService::AddTool(const HostWindow* window, ToolId tool, const ToolboxRect& rect, std::string_view text,
        std::optional<std::string_view> disabledText)
{
    bool enabled = true;
    if (const Tool* old = Find(tool)) {
        // The state must be copied before RemoveTool destroys the entry that old points to. It
        // carries over, so a disabled tool stays disabled when its text or rectangle is replaced.
        enabled = old->enabled;
        RemoveTool(tool);
    }
    tools_.push_back({window, tool, rect, std::string(text),
            disabledText ? std::optional<std::string>(std::string(*disabledText)) : std::nullopt, enabled});
}

void ToolTipService::SetToolRect(ToolId tool, const ToolboxRect& rect)
{
    if (Tool* found = Find(tool)) {
        found->rect = rect;
    }
}

void ToolTipService::SetToolEnabled(ToolId tool, bool enabled)
{
    if (Tool* found = Find(tool)) {
        found->enabled = enabled;
    }
}

void ToolTipService::RemoveTool(ToolId tool)
{
    std::erase_if(tools_, [&](const Tool& each) { return each.id == tool; });
}

void ToolTipService::RemoveToolsOf(const HostWindow* window)
{
    std::erase_if(tools_, [&](const Tool& each) { return each.window == window; });
}

bool ToolTipService::HasTool(ToolId tool) const
{
    return std::any_of(tools_.begin(), tools_.end(), [&](const Tool& each) { return each.id == tool; });
}

std::optional<std::string> ToolTipService::TextAt(const HostWindow* window, ToolboxPoint portPoint) const
{
    for (auto each = tools_.rbegin(); each != tools_.rend(); ++each) {
        const ToolboxRect& rect = each->rect;
        // Right and bottom edges are outside: a rectangle from 10 to 20 holds 10 to 19, so
        // neighbours sharing an edge never both match.
        if (each->window == window && portPoint.h >= rect.left && portPoint.h < rect.right && portPoint.v >= rect.top
                && portPoint.v < rect.bottom) {
            // A disabled tool without a disabled text shows its ordinary one. A disabled text that
            // is empty still counts as given and is returned.
            if (!each->enabled && each->disabledText) {
                return each->disabledText;
            }
            return each->text;
        }
    }
    return std::nullopt;
}

} // namespace platform
