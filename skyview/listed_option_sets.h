#pragma once

#include <vector>

class TOptionSet;
class TSkyLayerTypeList;

// One option set as documents and options files list it: the shared
// current set, which stands for the set, and its defaults.
struct TListedOptionSet {
    TOptionSet* current = nullptr;
    TOptionSet* defaults = nullptr;
};

// The option sets of the sky-wide options and of the layer types, in the
// order documents and options files write them: the sky-wide set first,
// then group by group in a fixed order the sets of each type in list order
// (the planets' comet set right after their own). Types without both sets
// are left out, as is the sky-wide set before it is made.
std::vector<TListedOptionSet> ListOptionSets(const TSkyLayerTypeList& types);
