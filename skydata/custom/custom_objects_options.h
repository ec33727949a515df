#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/layer_options.h"

class LStream;
class TSkyLayerType;

// Full brightness of the symbols and pictures (16.16).
inline constexpr std::int32_t kCustomFullBrightness = 0x10000;
// The label list's capacity: default and range.
inline constexpr std::int16_t kDefaultCustomLabels = 10;
inline constexpr std::int16_t kFewestCustomLabels = 1;
inline constexpr std::int16_t kMostCustomLabels = 80;

// The options of one custom catalogue's layer, told from other catalogues'
// sets by the catalogue's layer id: whether the deep-sky magnitude limits
// apply, how brightly the symbols are drawn and how many labels are shown.
// The base's labels flag turns the labels on; the set answers the
// catalogue's menu command.
class TCustomObjectsOptions : public TLayerOptions<TCustomObjectsOptions> {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("CsOp");
    static constexpr std::uint8_t kGroup = 3;
    // The undo texts of showing and hiding the objects.
    static constexpr std::int16_t kShowObjectsItem = 42;
    static constexpr std::int16_t kHideObjectsItem = 43;

    // A set of the layer id, named as the layer type; its own fields wait
    // for SetDefaults, CopyFrom or a record.
    TCustomObjectsOptions(std::int32_t layerId, const TSkyLayerType& type);
    // Reads the record after its tag, in the version held in
    // gOptionsStreamVersion. Brightness is held to 0 ... full and the
    // number of labels to 1 ... 80. The name comes from the custom layer
    // type of the read id, when there is one.
    explicit TCustomObjectsOptions(LStream& stream);

    // The catalogue's command, while the layer types exist: enabled, with
    // a check mark while shown.
    void FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* state, bool& enabled, bool& usesMark,
                           std::uint16_t& mark, LPascalString255& itemText) override;
    // The catalogue's command: with Shift the labels toggle; otherwise an
    // undoable layer action posted to the sky state, or a plain toggle
    // without one.
    bool ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state) override;
    // Builds the catalogue's panel (layout 1113) inside the dialog, set up
    // from this set, and shows it.
    LView* OpenOptionsPanel(LView& dialog) override;
    // Hidden, no labels (10 when turned on), grey labels, limited by
    // magnitude, full brightness.
    void SetDefaults() override;

    bool limitByMagnitude = true;
    std::int32_t brightness = kCustomFullBrightness;
    std::int16_t labelCount = kDefaultCustomLabels;

private:
    void WriteOwnFields(LStream& stream, std::int32_t version) const override;
    void CopyOwnFields(const TCustomObjectsOptions& other) override;
    // The menu command of the catalogue of this set's id; 0 without one.
    std::int32_t CatalogueCommand() const;
};
