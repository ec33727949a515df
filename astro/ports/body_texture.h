#pragma once

#include <cstdint>
#include <memory>

#include "platform/code_exception.h"
#include "platform/error_codes.h"

// A body's surface picture, made from up to two 'PICT' resources of the
// current resource chain (-1 where one is missing).
class TBodyTexture {
public:
    virtual ~TBodyTexture() = default;
};

// Makes body textures; the drawing subsystem installs the real maker.
class TBodyTextureMaker {
public:
    virtual ~TBodyTextureMaker() = default;
    virtual std::unique_ptr<TBodyTexture> MakeTexture(std::int16_t firstPicture, std::int16_t secondPicture) = 0;
};

inline TBodyTextureMaker* gBodyTextureMaker = nullptr;

// A texture from the installed maker; 'nilP' when none is installed.
inline std::unique_ptr<TBodyTexture> MakeBodyTexture(std::int16_t firstPicture, std::int16_t secondPicture)
{
    if (gBodyTextureMaker == nullptr) {
        platform::ThrowCode(static_cast<std::int32_t>(platform::kCodeNilObject));
    }
    return gBodyTextureMaker->MakeTexture(firstPicture, secondPicture);
}
