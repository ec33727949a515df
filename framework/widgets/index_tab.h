#pragma once

#include <array>
#include <cstdint>

#include "framework/core/broadcaster.h"
#include "framework/core/pascal_string.h"
#include "framework/panes/view.h"

// A row of file-folder tabs over a bevelled box. Choosing a tab (releasing
// the mouse over it, or SelectTab) scrolls the tabbed view, a subpane whose
// panels lie one vertical scroll unit apart, to that tab's panel and
// broadcasts the index tab's pane id with a pointer to the tab number
// (16-bit, from 0).
//
// Tabs that do not fit the view's width are not drawn and take no click,
// but stay: a wider view shows them again, and SelectTab still reaches them.
//
// Layout record after the view record: the tabbed view's pane id (32-bit, 0
// for none), the titles' text traits id (16-bit), whether the box has a
// bottom line (1 byte).
class LAGAIndexTab : public LView, public LBroadcaster {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("AGAi");
    static constexpr std::int16_t kMaxTabs = 10;

    LAGAIndexTab(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::int32_t tabbedViewID,
                 std::int16_t textTraitsID, bool drawBottomLine);
    explicit LAGAIndexTab(LStream& stream);

    // False, changing nothing, for more than kMaxTabs or fewer than 0.
    virtual bool SetTabCount(std::int16_t count);
    // Only for a tab below the count.
    virtual void SetTabTitle(std::int16_t index, const LPascalString& title);
    // Empty for a tab not below the count.
    virtual void GetTabTitle(std::int16_t index, LPascalString& title) const;
    virtual void SelectTab(std::int16_t index);
    virtual std::int16_t GetSelectedTab() const;
    virtual std::int16_t GetPreviousTab() const;
    virtual void DrawTabTitle(const LPascalString& title, std::int16_t left, std::int16_t width,
                              std::int16_t baseline);
    virtual void CalcTabWidths();
    virtual void ShowSelectedPanel(bool refresh);

    void DrawSelf() override;
    void FinishCreateSelf() override;
    void MouseUp(const platform::ToolboxEvent& event) override;

    std::int16_t GetTabCount() const { return tabCount_; }
    std::int16_t GetTabWidth(std::int16_t index) const { return widths_[static_cast<std::size_t>(index)]; }
    std::int16_t GetTabOffset(std::int16_t index) const { return offsets_[static_cast<std::size_t>(index)]; }
    std::int32_t GetTabbedViewID() const { return tabbedViewID_; }
    std::int16_t GetTextTraitsID() const { return textTraitsID_; }
    bool GetDrawBottomLine() const { return drawBottomLine_; }

private:
    void CalcTabWidthsIfNeeded();
    void InvalidateTabStrip(std::int16_t index, std::int16_t extraRight);
    void DrawBox(const platform::ToolboxRect& box);
    void DrawTab(std::int16_t index, std::int32_t x0, std::int32_t x1, std::int32_t top);
    // How many tabs the click test looks at: those last drawn, or all of
    // them before the first drawing.
    std::int16_t ClickableTabCount() const;

    std::int16_t tabCount_ = 1;
    std::int16_t selectedTab_ = 0;
    std::int16_t previousTab_ = -1;
    std::int16_t drawnTabs_ = -1;
    std::array<LPascalString255, kMaxTabs> titles_;
    std::array<std::int16_t, kMaxTabs> widths_ {};
    std::array<std::int16_t, kMaxTabs> offsets_ {};
    std::int16_t textTraitsID_ = 0;
    std::int32_t tabbedViewID_ = 0;
    bool drawBottomLine_ = true;
};

// An index tab whose titles come from a string list. Layout record: the
// index tab's, then the 'STR#' id (16-bit).
class LSTRxAGAIndexTab : public LAGAIndexTab {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("AGAx");

    LSTRxAGAIndexTab(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::int32_t tabbedViewID,
                     std::int16_t textTraitsID, bool drawBottomLine, std::int16_t listID);
    explicit LSTRxAGAIndexTab(LStream& stream);

    // One tab per item of the list (at most kMaxTabs); a missing list changes
    // nothing.
    void LoadTitles(std::int16_t listID);
};

// Enters the creators of 'AGAi' and 'AGAx' into the class registry.
void RegisterIndexTabClasses();
