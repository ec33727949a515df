#include "skydata/stars/sao_star_selection.h"

#include <algorithm>
#include <iterator>

#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/layers/label_text.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "skydata/stars/sao_catalogue.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/stars/star_name_fields.h"
#include "skydata/stars/star_options.h"

namespace {

// Streams from this version carry the entry text; older ones a zero length
// byte and 64 zero bytes.
constexpr std::int32_t kVersionWithEntryText = 6;
constexpr std::int32_t kOldEntryBytes = 65;
// A symbol letter's code less this is its item in the letters' names, which
// have a slot for each letter 'a' to 'z'.
constexpr int kBayerLetterBase = 96;
constexpr int kBayerLetterSlots = 26;

// The star options of the state's star layer; null without one.
const TStarOptions* SAOLayerStarOptions(TSkyStateLayersInterface& state, std::int32_t layerId)
{
    const TSkyLayer* layer = state.FindLayerEntry(layerId);
    return layer == nullptr ? nullptr : dynamic_cast<const TStarOptions*>(layer->options.get());
}

// The name of the Greek letter of a symbol letter; empty for other codes.
void BayerLetterName(unsigned char letter, LPascalString& out)
{
    const int item = letter - kBayerLetterBase;
    if (item < 1 || item > kBayerLetterSlots) {
        out = "";
        return;
    }
    out.AssignFromResource(kBayerLetterNames, static_cast<std::int16_t>(item));
}

// Spells out the Bayer letter a name begins with.
void SpellOutBayerLetter(LPascalString& name)
{
    LPascalString255 letterName;
    BayerLetterName(name.TextPtr()[0], letterName);
    name.Replace(1, 1, letterName.TextPtr(), letterName.Length());
}

// The entry text of a record from the bright-star catalogues of the star
// layer type; empty when none of them has an entry at its offset.
void EntryFromStarCatalogues(const SAOStarRecord& star, LPascalString& entry)
{
    entry = "";
    const TSkyLayerTypeList* types = InstalledSkyLayerTypes();
    const auto* type =
        types == nullptr ? nullptr : dynamic_cast<const TStarLayerType*>(types->FindLayerType(kStarLayerId));
    if (type == nullptr) {
        return;
    }
    for (const auto& catalogue : type->catalogues) {
        if (const auto* bright = dynamic_cast<const TSAOCatalogue*>(catalogue.get())) {
            star.GetNameEntry(bright->NameTable(), entry);
            if (entry.Length() != 0) {
                return;
            }
        }
    }
}

} // namespace

TSAOStarSelection::TSAOStarSelection(const SAOStarRecord& star, const LPascalString& entry)
    : TStarSelection(TStarLayerType::kObjectKind, kStarLayerId, kDefaultSelectionDrawOrder), star_(star), entry_(entry)
{
    tag = kClassId;
}

TSAOStarSelection::TSAOStarSelection(const TSAOStarSelection& other) = default;

TSAOStarSelection::TSAOStarSelection(LStream& stream) : TStarSelection(stream)
{
    tag = kClassId;
    stream.CheckBytesLeft(SAOStarRecord::kSize);
    stream.ReadBlock(star_.bytes.data(), static_cast<std::int32_t>(SAOStarRecord::kSize));
    if (gOptionsStreamVersion >= kVersionWithEntryText) {
        stream.ReadPString(entry_);
        return;
    }
    std::uint8_t blank[kOldEntryBytes];
    stream.CheckBytesLeft(kOldEntryBytes);
    stream.ReadBlock(blank, kOldEntryBytes);
    if (std::any_of(std::begin(blank), std::end(blank), [](std::uint8_t b) { return b != 0; })) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    EntryFromStarCatalogues(star_, entry_);
}

std::unique_ptr<TSkyObjectSelection> TSAOStarSelection::Clone() const
{
    return std::make_unique<TSAOStarSelection>(*this);
}

void TSAOStarSelection::Write(LStream& stream) const
{
    TStarSelection::Write(stream);
    stream.WriteBlock(star_.bytes.data(), static_cast<std::int32_t>(SAOStarRecord::kSize));
    if (gOptionsStreamVersion >= kVersionWithEntryText) {
        stream.WritePString(entry_);
        return;
    }
    const std::uint8_t blank[kOldEntryBytes] = {};
    stream.WriteBlock(blank, kOldEntryBytes);
}

bool TSAOStarSelection::FormatWithLayerOptions(LPascalString& out, TSkyStateLayersInterface& state, bool genitive,
                                               bool forceConstellation) const
{
    const TStarOptions* layerOptions = SAOLayerStarOptions(state, layerId);
    if (layerOptions == nullptr) {
        return star_.FormatName(out, nullptr, entry_, genitive);
    }
    TStarOptions options;
    options.CopyFrom(*layerOptions);
    if (forceConstellation) {
        options.includeConstellation = true;
    }
    return star_.FormatName(out, &options, entry_, genitive);
}

void TSAOStarSelection::DrawLabel(TSkyViewLayersInterface& view, bool erase)
{
    if (erase) {
        view.Refresh();
        return;
    }
    Point16 point;
    if (!ProjectToView(view, point)) {
        return;
    }
    LPascalString255 name;
    bool bayer = FormatWithLayerOptions(name, view.GetSkyState(), false, false);
    if (name.Length() == 0) {
        bayer = star_.FormatName(name, nullptr, entry_, false);
    }
    const LTextStyle traits = GetLabelTextTraits(view);
    const std::int16_t style = LabelMarkPreference() != 0 ? kLabelPointer : kLabelNoMark;
    if (bayer) {
        DrawSymbolLabelText(point, name, style, traits, view.GetLabelScale());
    } else {
        DrawLabelText(point, name, style, traits, view.GetLabelScale());
    }
}

void TSAOStarSelection::GetDirection(TSkyStateInterface& /*state*/, FixedVector3& out, double /*date*/)
{
    out = star_.Direction();
}

double TSAOStarSelection::GetMagnitude(TSkyStateLayersInterface& /*state*/)
{
    return star_.Magnitude() * 0.01;
}

void TSAOStarSelection::GetDisplayName(LPascalString& out, TSkyStateLayersInterface& state)
{
    bool bayer = FormatWithLayerOptions(out, state, true, true);
    if (out.Length() == 0) {
        bayer = star_.FormatName(out, nullptr, entry_, true);
    }
    if (bayer) {
        SpellOutBayerLetter(out);
    }
}

void TSAOStarSelection::GetName(LPascalString& out, TSkyStateLayersInterface& /*state*/)
{
    if (star_.FormatName(out, nullptr, entry_, true)) {
        SpellOutBayerLetter(out);
    }
}

void TSAOStarSelection::GetKindName(LPascalString& out)
{
    SpectralKindName(star_.SpectralCode(), out);
}

std::uint32_t TSAOStarSelection::GetIdentityCode() const
{
    return DirectionIdentityCode(star_.Direction());
}

bool TSAOStarSelection::IsSame(const TSkyObjectSelection& other) const
{
    if (other.tag != tag) {
        return false;
    }
    const auto* star = dynamic_cast<const TSAOStarSelection*>(&other);
    if (star == nullptr || star->star_.Magnitude() != star_.Magnitude() ||
        star->star_.SAONumber() != star_.SAONumber()) {
        return false;
    }
    return star_.SAONumber() != kNoStarValue || star->star_.Direction() == star_.Direction();
}

void TSAOStarSelection::OpenInfoWindow(TSkyViewLayersInterface* view)
{
    OpenInfoWindowOfLayout(kSAOStarInfoWindow, view);
}

void TSAOStarSelection::GetSpectralText(LPascalString& out) const
{
    SpectralText(star_.SpectralCode(), out);
}

void TSAOStarSelection::GetBayerName(LPascalString& out) const
{
    const StarNameFields fields(entry_);
    if (fields.bayer.Length() == 0) {
        out = "";
        return;
    }
    BayerLetterName(fields.bayer.TextPtr()[0], out);
}

void TSAOStarSelection::GetFlamsteedNumber(LPascalString& out) const
{
    out = StarNameFields(entry_).flamsteed;
}
