#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/class_registry.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/text_style.h"
#include "platform/four_cc.h"
#include "platform/rgb_colour.h"

class LStream;
class LView;
class TSkyStateLayersInterface;

// The label colour of every option set until the user picks another: light
// grey.
inline constexpr TRGBColour kDefaultLabelColour{0xCCCC, 0xCCCC, 0xCCCC};
// The group of the sky-wide sets, which the options dialog does not list.
inline constexpr std::uint8_t kSkyWideOptionGroup = 2;
// Option-set names are cut to this many characters.
inline constexpr std::int32_t kOptionSetNameLength = 31;
// STR# 10010: the display names of the layers and their option sets (item 1
// is the options menu's "<no data>(").
inline constexpr std::int16_t kLayerNamesList = 10010;

// The display options of one layer (or of the sky as a whole): shown or
// hidden, less detail while scrolling, labels, the label colour in normal
// and in chart view, the label font, a display name and a group. Each
// layer's set derives from it and appends its own fields to its record.
class TOptionSet : public LRegistrable {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("Opti");

    // Tag 'Opti', id 0, hidden, group 2, default text style; the colours and
    // the name are left to SetDefaults, the stream constructor or the
    // subclass.
    TOptionSet();
    // Reads the base record after its tag, in the version held in
    // gOptionsStreamVersion.
    explicit TOptionSet(LStream& stream);
    TOptionSet& operator=(const TOptionSet&) = delete;
    ~TOptionSet() override;

    // A set of the same class holding every field of this one, its text
    // style a copy of its own.
    virtual std::unique_ptr<TOptionSet> Clone() const;

    // Writes the base record (tag first); subclasses then append theirs.
    virtual void Write(LStream& stream, std::int32_t version) const;
    // The state of a menu command the set owns; the base disables it. The
    // sky state is the one the command goes to, or null.
    virtual void FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* state, bool& enabled,
                                   bool& usesMark, std::uint16_t& mark, LPascalString255& itemText);
    // Carries out a command the set owns; the base handles none.
    virtual bool ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state);
    // Makes the set's settings panel inside the options dialog; the base
    // has none.
    virtual LView* OpenOptionsPanel(LView& dialog);
    // Copies the shared fields; the colours are copied as they are.
    virtual void CopyFrom(const TOptionSet& other);
    virtual void SetDefaults();
    virtual void Reset();
    // True when tag and id are both equal.
    virtual bool IsSameSet(const TOptionSet& other) const;

    // Change the shown flag, refreshing the Toggler palette after a change.
    void Show();
    void Hide();
    void ToggleShown();
    // With Shift held: a shown set flips its labels, has the state broadcast
    // its change, marks it changed and answers true; a hidden set turns its
    // labels on and answers false. Without Shift nothing changes.
    bool ToggleAlternateWithShift(TSkyStateLayersInterface& state);
    // The menu status of the layer's show command: enabled, with a check
    // mark while the set is shown; any other command is disabled.
    void ShowCommandStatus(std::int32_t command, std::int32_t showCommand, bool& enabled, bool& usesMark,
                           std::uint16_t& mark) const;
    // The show command obeyed: without a sky state the shown flag toggles;
    // with Shift the labels toggle; otherwise an undoable layer action with
    // the undo text of showing or hiding is posted and the state marked
    // changed.
    void ObeyShowCommand(TSkyStateLayersInterface* state, std::int16_t showItem, std::int16_t hideItem);
    // Posts the undoable action that shows or hides the set and marks the
    // state changed.
    void PostShowAction(TSkyStateLayersInterface& state, std::int16_t showItem, std::int16_t hideItem);
    void GetName(LPascalString& out) const;
    // Sets the name, cut to kOptionSetNameLength characters.
    void SetName(const LPascalString& text);
    // chartColour := colour with its value inverted.
    void DeriveChartColour();

protected:
    TOptionSet(const TOptionSet& other);

    // A subclass's tag, id and group, and its name: item nameItem of the
    // layer names.
    void Identify(platform::FourCC classId, std::int32_t setId, std::uint8_t setGroup, std::int16_t nameItem);

public:
    platform::FourCC tag = kClassId;
    std::int32_t id = 0;
    bool shown = false;
    bool lessDetailWhileScrolling = false;
    bool labelsShown = false;
    TRGBColour colour = kDefaultLabelColour;
    TRGBColour chartColour;
    std::unique_ptr<LTextStyle> textStyle;
    LPascalString255 name;
    std::uint8_t group = kSkyWideOptionGroup;
};

// The list helpers: the first set that enables the command, the first that
// handles it, and SetDefaults or Reset of every set.
void FindCommandStatus(const std::vector<TOptionSet*>& sets, std::int32_t command, TSkyStateLayersInterface* state,
                       bool& enabled, bool& usesMark, std::uint16_t& mark, LPascalString255& itemText);
bool ObeyCommand(const std::vector<TOptionSet*>& sets, std::int32_t command, TSkyStateLayersInterface* state);
void SetDefaults(const std::vector<TOptionSet*>& sets);
void Reset(const std::vector<TOptionSet*>& sets);
