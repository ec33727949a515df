#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/stars/star_catalogue_file.h"

namespace platform {
struct FileSpec;
}

// The stars' layer type: every star catalogue the data folders supply, in
// the order the files were read, and the star settings that every sky
// shares (sprites or dots, the size offset and a spare value), which the
// option sets carry in and out.
class TStarLayerType : public TSkyLayerType {
public:
    // The object kind of the stars, for the options dialog.
    static constexpr std::int16_t kObjectKind = 2003;

    // Id and sub-id 9000, group 3, named "Stars"; 'StOp' sets with their
    // defaults.
    TStarLayerType();
    ~TStarLayerType() override;

    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override;
    // The "Stars" item with the Stars command, and its Toggler button.
    bool AddOptionsMenuItems(std::int16_t position) override;
    // "Star" in the Find dialog's kind menu.
    void AddFindCategory(platform::Menu& menu) override;

    void AddCatalogue(std::unique_ptr<TStarCatalogueFile> catalogue);
    // Whether a catalogue already reads a file with the same contents.
    bool HasCatalogueFile(const platform::FileSpec& file) const;

    std::vector<std::unique_ptr<TStarCatalogueFile>> catalogues;
    bool antialiased = true;
    std::int16_t sizeOffset;
    double spareValue = 0.0;
};

// The application's star layer type in the list, made and appended when the
// list has none yet.
TStarLayerType& FindOrMakeStarLayerType(TSkyLayerTypeList& list);

// Builds a star catalogue from a data file: reads the file's header from
// the stream (which stands after the kind byte) and makes the catalogue
// over it.
using StarCatalogueMaker = std::unique_ptr<TStarCatalogueFile> (*)(std::unique_ptr<LFileStream> stream,
                                                                    ECatalogueAccess access);
// The maker of the SAO catalogue (kind 0) and of Guide Star Catalog region
// files (kind 7); the star family's registration fills them. While a kind
// has no maker, its files are closed unread. Any other kind throws 'asrt'.
StarCatalogueMaker& StarCatalogueMakerFor(EDataFileKind kind);

// The loader's readers of kinds 0 and 7: find or make the star layer type
// and append the file's catalogue. A region file whose contents a catalogue
// already reads is dropped before its header is read.
void ReadSaoStarFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream, ECatalogueAccess access);
void ReadGuideStarRegionFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream, ECatalogueAccess access);
