#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/pascal_string.h"
#include "platform/four_cc.h"
#include "skydata/stars/sao_star_record.h"
#include "skydata/stars/star_selection.h"

// The names of the Greek letters by symbol letter: item (letter - 96).
inline constexpr std::int16_t kBayerLetterNames = 10057;
// The information window of a bright star.
inline constexpr std::int16_t kSAOStarInfoWindow = 2205;

// One star of a bright-star catalogue: a copy of its record and its name
// entry's text, of the stars' kind and layer, drawn in the stars' order. Stored as an 'SSel' record: the common fields, the 36 record
// bytes as on file, then the entry text (streams before version 6 hold 65
// zero bytes in its place).
class TSAOStarSelection : public TStarSelection {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("SSel");

    TSAOStarSelection(const SAOStarRecord& star, const LPascalString& entry);
    TSAOStarSelection(const TSAOStarSelection& other);
    // A record of a version before 6 has no entry text: it is taken from the
    // star layer type's bright-star catalogues when one has an entry at the
    // record's offset, else left empty. Its blank in the text's place must
    // be all zeros ('asrt' otherwise).
    explicit TSAOStarSelection(LStream& stream);

    std::unique_ptr<TSkyObjectSelection> Clone() const override;
    void Write(LStream& stream) const override;
    // The name in the star layer's label format, abbreviated, at the star
    // (in the symbol font when it begins with a Bayer letter).
    void DrawLabel(TSkyViewLayersInterface& view, bool erase) override;
    void GetDirection(TSkyStateInterface& state, FixedVector3& out, double date) override;
    double GetMagnitude(TSkyStateLayersInterface& state) override;
    // The star layer's name format with the constellation always given, as
    // a genitive; standard names when that gives nothing.
    void GetDisplayName(LPascalString& out, TSkyStateLayersInterface& state) override;
    // The standard name with the genitive. In both names a leading Bayer
    // letter is spelled out ("Alpha Centauri").
    void GetName(LPascalString& out, TSkyStateLayersInterface& state) override;
    void GetKindName(LPascalString& out) override;
    std::uint32_t GetIdentityCode() const override;
    // Another bright star of the same magnitude and SAO number; stars
    // without a number must also lie in the same direction.
    bool IsSame(const TSkyObjectSelection& other) const override;
    void OpenInfoWindow(TSkyViewLayersInterface* view) override;

    void GetSpectralText(LPascalString& out) const;
    // The Greek letter's name of the Bayer field; empty without one.
    void GetBayerName(LPascalString& out) const;
    void GetFlamsteedNumber(LPascalString& out) const;

    const SAOStarRecord& Record() const { return star_; }
    const LPascalString& EntryText() const { return entry_; }

private:
    // The star's name in the star layer's options of the state (none:
    // standard names), the constellation forced on when asked.
    bool FormatWithLayerOptions(LPascalString& out, TSkyStateLayersInterface& state, bool genitive,
                                bool forceConstellation) const;

    SAOStarRecord star_;
    LPascalString255 entry_;
};
