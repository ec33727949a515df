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
};

// The open sky states; none while nothing is installed.
inline std::vector<TSkyStateInterface*> OpenSkyStates()
{
    const TOpenSkies* skies = platform::Installed<TOpenSkies>::Find();
    return skies != nullptr ? skies->GetSkyStates() : std::vector<TSkyStateInterface*>{};
}
