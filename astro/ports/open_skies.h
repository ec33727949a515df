#pragma once

#include <vector>

#include "platform/installed.h"

class TSkyStateInterface;

// The sky states of the open sky documents, one per document, which the
// document layer installs.
class TOpenSkies {
public:
    static constexpr const char* kServiceName = "open skies";

    virtual ~TOpenSkies() = default;
    virtual std::vector<TSkyStateInterface*> GetSkyStates() const = 0;
    // Redraws every sky view of every open document.
    virtual void RefreshAllSkyViews() = 0;
};

// The open sky states; none while nothing is installed.
inline std::vector<TSkyStateInterface*> OpenSkyStates()
{
    const TOpenSkies* skies = platform::Installed<TOpenSkies>::Find();
    return skies != nullptr ? skies->GetSkyStates() : std::vector<TSkyStateInterface*>{};
}

// Redraws every sky view; nothing while no documents are installed.
inline void RefreshAllSkyViews()
{
    if (TOpenSkies* skies = platform::Installed<TOpenSkies>::Find()) {
        skies->RefreshAllSkyViews();
    }
}
