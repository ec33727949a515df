#pragma once

#include <cstdint>
#include <memory>

#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/layers/sky_layer_type.h"

class LFileStream;
class TCustomCatalogue;
class TCustomDataHeader;

// The catalogue numbers of custom catalogues, in the order their files are
// read; each is also the catalogue's menu command.
inline constexpr std::int32_t kFirstCustomCatalogueNumber = 5220;
inline constexpr std::int32_t kLastCustomCatalogueNumber = 5269;

// The layer type of one custom catalogue file: its objects, its own option
// sets, its item in the options menu and its Find category.
class TCustomObjectsLayerType : public TSkyLayerType {
public:
    static constexpr std::int16_t kObjectKind = 2006;

    // Id and sub-id from the header, named as the file's header names it
    // (cut to 31 characters); the catalogue over the stream; 'CsOp' sets
    // with their defaults.
    TCustomObjectsLayerType(std::unique_ptr<LFileStream> stream, const TCustomDataHeader& header,
                            ECatalogueAccess access, std::int32_t number);
    ~TCustomObjectsLayerType() override;

    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override;
    // The type's name with its catalogue number as command, and its Toggler
    // button.
    bool AddOptionsMenuItems(std::int16_t position) override;
    // The type's name in the Find dialog's kind menu.
    void AddFindCategory(platform::Menu& menu) override;

    std::unique_ptr<TCustomCatalogue> catalogue;
    std::int32_t catalogueNumber;
};

// The application's custom layer type of that layer id; null when none.
TCustomObjectsLayerType* FindCustomLayerType(std::int32_t layerId);
// Its catalogue; null when none.
TCustomCatalogue* FindCustomCatalogue(std::int32_t layerId);

// The loader's reader of kind 8. Up to 50 catalogues are read; a file whose
// id is that of a layer type already in the list, or of any built-in layer
// type, is closed like a duplicate, since its type would later be taken
// for that layer type.
void ReadCustomCatalogueFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream, ECatalogueAccess access);
