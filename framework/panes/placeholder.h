#pragma once

#include <cstdint>

#include "framework/panes/view.h"
#include "platform/memory.h"

// A place kept free in a layout for a pane that code puts there later. The
// pane is aligned in the place or stretched to fill it, and when it is
// removed it goes back to the superview, size and location it had before.
// Printing moves a sky view into a printout's placeholder this way and back.
//
// Alignment codes (the low byte counts): bits 2-3 place the pane
// horizontally, bits 0-1 vertically, as the constants below say. W, H are
// the placeholder's frame size, w, h the pane's.
class LPlaceholder : public LView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("plac");

    static constexpr std::int16_t kAlignDefault = -1;         // the placeholder's own
    static constexpr std::int16_t kAlignStretchH = 0x00;      // width W at h = 0
    static constexpr std::int16_t kAlignCentreH = 0x04;       // (W - w) div 2
    static constexpr std::int16_t kAlignLeft = 0x08;          // 0
    static constexpr std::int16_t kAlignRight = 0x0C;         // W - w
    static constexpr std::int16_t kAlignStretchV = 0x00;      // height H at v = 0
    static constexpr std::int16_t kAlignCentreV = 0x01;       // (H - h) div 2
    static constexpr std::int16_t kAlignTop = 0x02;           // 0
    static constexpr std::int16_t kAlignBottom = 0x03;        // H - h

    LPlaceholder(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::int16_t defaultAlignment);
    // The pane and view records, then the default alignment (2 bytes).
    explicit LPlaceholder(LStream& stream);
    // Gives the occupant back to its former superview; it is not destroyed.
    ~LPlaceholder() override;

    // Removes the pane installed before, then moves pane into this place,
    // aligned as alignment says (kAlignDefault: the default alignment). A
    // null pane only removes the one installed.
    virtual void InstallPane(LPane* pane, std::int16_t alignment = kAlignDefault);
    // Puts the occupant back where it was before it was installed and
    // answers it; null when the place is empty.
    virtual LPane* RemovePane();

    LPane* GetInstalledPane() const { return occupant_; }
    std::int16_t GetDefaultAlignment() const { return defaultAlignment_; }

    // One panel and no scrolling when empty; else the occupant's answers.
    void CountPanels(std::int32_t& h, std::int32_t& v) override;
    bool ScrollToPanel(const SPanelSpec& panel) override;

private:
    LPane* occupant_ = nullptr;
    LView* formerSuperView_ = nullptr;
    platform::Handle savedPlace_ = nullptr;   // the occupant's place before it came
    std::int16_t defaultAlignment_ = 0;
};
