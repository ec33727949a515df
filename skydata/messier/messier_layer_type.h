#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/messier/messier_object.h"

class LFileStream;
class LStream;

// The Messier objects' layer type: the 110 objects of the data file, whose
// stream it keeps open so that the photographs in the file's companion can
// be loaded while the program runs.
class TMessierLayerType : public TSkyLayerType {
public:
    // The object kind of the Messier objects, for the options dialog.
    static constexpr std::int16_t kObjectKind = 0;

    // Id and sub-id 7500, group 3, named "Messier"; 'MeOp' sets with their
    // defaults; the objects read from the stream, which stands after the
    // kind byte. A damaged record is refused with the stream-data error.
    explicit TMessierLayerType(LStream& objects);
    ~TMessierLayerType() override;

    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override;
    // The "Messier" item with the Messier command, and its Toggler button.
    bool AddOptionsMenuItems(std::int16_t position) override;
    // "Messier" in the Find dialog's kind menu.
    void AddFindCategory(platform::Menu& menu) override;

    // Object 1 to 110; numbers outside are held to that range.
    MessierObject& Object(std::int32_t number);

    // The data file, open with its companion.
    std::unique_ptr<LFileStream> file;

private:
    // Element 0 is never used, so that element n is object n.
    std::array<MessierObject, kMessierObjectCount + 1> objects_;
};

// The application's Messier layer type, or null when no data file gave one.
TMessierLayerType* FindMessierLayerType();

// The loader's reader of kind 6: the first file makes the layer type, with
// its companion opened read-only and left in the resource chain; a later
// file is closed.
void ReadMessierFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream, ECatalogueAccess access);
