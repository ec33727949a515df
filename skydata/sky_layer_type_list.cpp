/*
 * Owns the layer types through raw pointers in an array counted from 1, and makes a sky's layers
 * in array order. AddLayerType sorts after adding, whereas AppendLayerType leaves the new type at
 * the end. Replaced types move to retired_ instead of being deleted, so pointers to them stay
 * valid while the list exists.
 */
#include "skydata/sky_layer_type_list.h"

#include "skydata/sky_layer.h"
#include "skydata/sky_layer_type.h"

TSkyLayerTypeList::TSkyLayerTypeList() = default;

TSkyLayerTypeList::~TSkyLayerTypeList()
{
    // The array stores plain pointers, so the types must be deleted one by one before the entries
    // are removed.
    for (std::int32_t position = Count(); position >= 1; --position) {
        delete TypeAt(position);
    }
    RemoveAt(Count(), 1);
}

// Orders by sub-id, then id, then serial, so sub-id 5 precedes 7 whatever the ids. Comparing
// instead of subtracting avoids overflow.
std::int32_t TSkyLayerTypeList::CompareItems(void* itemA, void* itemB)
{
    const auto* a = static_cast<const TSkyLayerType*>(itemA);
    const auto* b = static_cast<const TSkyLayerType*>(itemB);
    if (a->subId != b->subId) {
        return a->subId > b->subId ? 1 : -1;
    }
    if (a->id != b->id) {
        return a->id > b->id ? 1 : -1;
    }
    if (a->serial != b->serial) {
        return a->serial > b->serial ? 1 : -1;
    }
    return 0;
}

void TSkyLayerTypeList::AppendLayerType(std::unique_ptr<TSkyLayerType> type)
{
    type->serial = nextSerial_++;
    TSkyLayerType* raw = type.get();
    InsertAt(1, kArrayIndexLast, &raw);
    // Released only after the insertion, so that an exception from InsertAt still leaves the type
    // with an owner.
    type.release();
}

void TSkyLayerTypeList::AddLayerType(std::unique_ptr<TSkyLayerType> type, bool replaceSameId)
{
    if (replaceSameId) {
        // Runs backwards because a removal moves up only the entries behind it, which have already
        // been checked.
        for (std::int32_t position = Count(); position >= 1; --position) {
            TSkyLayerType* old = TypeAt(position);
            if (old->id == type->id) {
                RemoveAt(1, position);
                retired_.emplace_back(old);
            }
        }
    }
    AppendLayerType(std::move(type));
    Sort();
}

TSkyLayerType* TSkyLayerTypeList::FindLayerType(std::int32_t layerId) const
{
    for (std::int32_t position = 1; position <= Count(); ++position) {
        TSkyLayerType* type = TypeAt(position);
        if (type->id == layerId) {
            return type;
        }
    }
    return nullptr;
}

std::vector<std::unique_ptr<TSkyLayer>> TSkyLayerTypeList::CreateLayers(TSkyStateLayersInterface& state) const
{
    std::vector<std::unique_ptr<TSkyLayer>> layers;
    for (std::int32_t position = 1; position <= Count(); ++position) {
        // A type may have no layer for this sky, so the result can be shorter than the list.
        if (std::unique_ptr<TSkyLayer> layer = TypeAt(position)->CreateLayer(state)) {
            layers.push_back(std::move(layer));
        }
    }
    return layers;
}

TSkyLayerType* TSkyLayerTypeList::TypeAt(std::int32_t position) const
{
    TSkyLayerType* type = nullptr;
    GetItem(position, &type);
    return type;
}
