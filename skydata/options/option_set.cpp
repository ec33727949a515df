/*
 * Holds the state common to the option sets, its versioned record, and the path of a show command.
 * Reading and writing must keep the same field order and version limits, since the record carries
 * no field markers. The shown flag changes through Show and Hide, which refresh the palette, while
 * a command with a sky state is posted as an action instead. The free functions at the end offer a
 * command to a list of sets in order, until one takes it.
 */
#include "skydata/options/option_set.h"

#include "framework/core/hsv_colour.h"
#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "platform/input_events.h"
#include "framework/windows/window.h"
#include "skydata/ports/layer_action.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/toggler_palette.h"

namespace {

// The first stream versions that hold the font, the colour and the labels
// flag of the base record.
constexpr std::int32_t kVersionWithFont = 3;
constexpr std::int32_t kVersionWithColour = 6;
constexpr std::int32_t kVersionWithLabels = 8;

// The font numbers that name the system and the application font; any other
// number depends on the machine and is resolved again by name.
constexpr std::int16_t kSystemFontNumber = 0;
constexpr std::int16_t kApplicationFontNumber = 1;

// The font of a style from a stored or copied number and name.
void TakeFont(LTextStyle& style, const LPascalString& fontName, std::int16_t fontNumber, bool resolveOtherByName)
{
    // Numbers 0 and 1 mean the same font everywhere, so the name is ignored for them.
    if (fontNumber == kApplicationFontNumber) {
        style.UseApplicationFont();
    } else if (fontNumber == kSystemFontNumber) {
        style.UseSystemFont();
    } else if (!resolveOtherByName) {
        // A copy within the running program can keep the number, which is still valid here.
        style.SetFontName(fontName);
        style.SetFontNumber(fontNumber);
    } else if (fontName.Length() == 0) {
        // Without a name there is nothing to look up, so the application font stands in.
        style.UseApplicationFont();
    } else {
        std::int16_t number = 0;
        GetFontNumber(fontName, number);
        style.SetFontName(fontName);
        style.SetFontNumber(number);
    }
}

} // namespace

TOptionSet::TOptionSet() : textStyle(std::make_unique<LTextStyle>()) {}

// The tag is not read here although Write puts it first; the stream must already stand behind it.
TOptionSet::TOptionSet(LStream& stream) : textStyle(std::make_unique<LTextStyle>())
{
    const std::int32_t version = gOptionsStreamVersion;
    // The flag starts out false, so a record of a shown set refreshes the palette once and a
    // hidden one not at all.
    if (stream.ReadUInt8() != 0) {
        Show();
    } else {
        Hide();
    }
    lessDetailWhileScrolling = stream.ReadUInt8() != 0;
    if (version >= kVersionWithFont) {
        LPascalString255 fontName;
        stream.ReadPString(fontName);
        const std::int32_t size = stream.ReadSInt32();
        const std::int16_t fontNumber = stream.ReadSInt16();
        textStyle->SetSize(size);
        TakeFont(*textStyle, fontName, fontNumber, true);
    }
    if (version >= kVersionWithColour) {
        colour.red = stream.ReadInt16();
        colour.green = stream.ReadInt16();
        colour.blue = stream.ReadInt16();
    } else {
        colour = kDefaultLabelColour;
    }
    // The version test comes first so that an older record gives up no byte here. In version 7 the
    // next byte already belongs to the subclass, which may read its own labels flag from it.
    labelsShown = version >= kVersionWithLabels && stream.ReadUInt8() != 0;
    // The chart colour is not part of the record and is worked out from the colour just read.
    DeriveChartColour();
}

// Sets the shown flag directly, so cloning does not refresh the palette. The text style is
// duplicated because each set owns its own.
TOptionSet::TOptionSet(const TOptionSet& other)
    : LRegistrable(), tag(other.tag), id(other.id), shown(other.shown),
      lessDetailWhileScrolling(other.lessDetailWhileScrolling), labelsShown(other.labelsShown),
      colour(other.colour), chartColour(other.chartColour), textStyle(std::make_unique<LTextStyle>(*other.textStyle)),
      name(other.name), group(other.group)
{
}

TOptionSet::~TOptionSet() = default;

std::unique_ptr<TOptionSet> TOptionSet::Clone() const
{
    // Uses new because the copy constructor is protected and out of reach for std::make_unique.
    return std::unique_ptr<TOptionSet>(new TOptionSet(*this));
}

void TOptionSet::Write(LStream& stream, std::int32_t version) const
{
    stream.WriteInt32(tag);
    stream.WriteBoolean(shown);
    stream.WriteBoolean(lessDetailWhileScrolling);
    if (version >= kVersionWithFont) {
        LPascalString255 fontName;
        textStyle->GetFontName(fontName);
        stream.WritePString(fontName);
        stream.WriteSInt32(textStyle->GetSize());
        stream.WriteSInt16(textStyle->GetFontNumber());
    }
    if (version >= kVersionWithColour) {
        stream.WriteInt16(colour.red);
        stream.WriteInt16(colour.green);
        stream.WriteInt16(colour.blue);
    }
    if (version >= kVersionWithLabels) {
        stream.WriteBoolean(labelsShown);
    }
}

void TOptionSet::FindCommandStatus(std::int32_t /*command*/, TSkyStateLayersInterface* /*state*/, bool& enabled,
                                   bool& /*usesMark*/, std::uint16_t& /*mark*/, LPascalString255& /*itemText*/)
{
    // The mark and the text stay as the caller passed them.
    enabled = false;
}

bool TOptionSet::ObeyCommand(std::int32_t /*command*/, TSkyStateLayersInterface* /*state*/)
{
    return false;
}

LView* TOptionSet::OpenOptionsPanel(LView& /*dialog*/)
{
    return nullptr;
}

// Tag, id, name and group are left alone, so the target keeps its identity. The shown flag goes
// through Show or Hide to keep the palette in step.
void TOptionSet::CopyFrom(const TOptionSet& other)
{
    if (other.shown) {
        Show();
    } else {
        Hide();
    }
    lessDetailWhileScrolling = other.lessDetailWhileScrolling;
    labelsShown = other.labelsShown;
    LPascalString255 fontName;
    other.textStyle->GetFontName(fontName);
    textStyle->SetSize(other.textStyle->GetSize());
    TakeFont(*textStyle, fontName, other.textStyle->GetFontNumber(), false);
    colour = other.colour;
    chartColour = other.chartColour;
}

void TOptionSet::SetDefaults()
{
    Show();
    lessDetailWhileScrolling = false;
    labelsShown = false;
    textStyle->SetDefaults();
    colour = kDefaultLabelColour;
    DeriveChartColour();
}

void TOptionSet::Reset()
{
    // This call reaches the subclass's defaults. The lines after it then put labels, font and
    // colour back to the common values, whatever the subclass chose; its shown flag and its own
    // fields stay.
    SetDefaults();
    labelsShown = false;
    textStyle->SetDefaults();
    colour = kDefaultLabelColour;
    DeriveChartColour();
}

bool TOptionSet::IsSameSet(const TOptionSet& other) const
{
    return tag == other.tag && id == other.id;
}

void TOptionSet::Show()
{
    if (!shown) {
        shown = true;
        RefreshTogglerPalette();
    }
}

void TOptionSet::Hide()
{
    if (shown) {
        shown = false;
        RefreshTogglerPalette();
    }
}

void TOptionSet::ToggleShown()
{
    if (shown) {
        Hide();
    } else {
        Show();
    }
}

bool TOptionSet::ToggleAlternateWithShift(TSkyStateLayersInterface& state)
{
    if (!platform::IsShiftKeyDown()) {
        return false;
    }
    // Answering false for a hidden set lets ObeyShowCommand go on to post the show action, so the
    // set appears with its labels on.
    if (!shown) {
        labelsShown = true;
        return false;
    }
    labelsShown = !labelsShown;
    state.BroadcastChanged();
    state.SetChanged(true);
    return true;
}

void TOptionSet::GetName(LPascalString& out) const
{
    out = name;
}

void TOptionSet::SetName(const LPascalString& text)
{
    // Counts characters from 1, as Pascal strings do; a name of 40 characters keeps its first 31.
    name.AssignSubstring(text, 1, kOptionSetNameLength);
}

void TOptionSet::Identify(platform::FourCC classId, std::int32_t setId, std::uint8_t setGroup, std::int16_t nameItem)
{
    tag = classId;
    id = setId;
    group = setGroup;
    SetName(LPascalString255(kLayerNamesList, nameItem));
}

void TOptionSet::DeriveChartColour()
{
    chartColour = WithInvertedValue(colour);
}

void FindCommandStatus(const std::vector<TOptionSet*>& sets, std::int32_t command, TSkyStateLayersInterface* state,
                       bool& enabled, bool& usesMark, std::uint16_t& mark, LPascalString255& itemText)
{
    // Stops at the first set that enables the command, so later sets cannot overwrite its answer.
    // With an empty list the outputs stay untouched.
    for (TOptionSet* set : sets) {
        set->FindCommandStatus(command, state, enabled, usesMark, mark, itemText);
        if (enabled) {
            return;
        }
    }
}

bool ObeyCommand(const std::vector<TOptionSet*>& sets, std::int32_t command, TSkyStateLayersInterface* state)
{
    // The order of the list decides who gets a command that two sets would accept.
    for (TOptionSet* set : sets) {
        if (set->ObeyCommand(command, state)) {
            return true;
        }
    }
    return false;
}

void SetDefaults(const std::vector<TOptionSet*>& sets)
{
    for (TOptionSet* set : sets) {
        set->SetDefaults();
    }
}

void Reset(const std::vector<TOptionSet*>& sets)
{
    for (TOptionSet* set : sets) {
        set->Reset();
    }
}

void TOptionSet::ShowCommandStatus(std::int32_t command, std::int32_t showCommand, bool& enabled, bool& usesMark,
                                   std::uint16_t& mark) const
{
    if (command != showCommand) {
        enabled = false;
        return;
    }
    enabled = true;
    usesMark = true;
    mark = shown ? LWindow::kCheckMark : 0;
}

void TOptionSet::ObeyShowCommand(TSkyStateLayersInterface* state, std::int16_t showItem, std::int16_t hideItem)
{
    if (state == nullptr) {
        ToggleShown();
        return;
    }
    // True means Shift has already turned the labels over, and the set must then stay shown.
    if (ToggleAlternateWithShift(*state)) {
        return;
    }
    PostShowAction(*state, showItem, hideItem);
}

void TOptionSet::PostShowAction(TSkyStateLayersInterface& state, std::int16_t showItem, std::int16_t hideItem)
{
    // The undo text is picked from the flag as it stands before the action: a set now shown is
    // about to be hidden and takes hideItem.
    state.PostAction(MakeLayerAction(state, *this, shown ? hideItem : showItem));
    state.SetChanged(true);
}
