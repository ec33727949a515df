#pragma once

#include <cstdint>
#include <memory>

#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/installed.h"

// A body's surface picture, made from up to two 'PICT' resources of the
// current resource chain (-1 where one is missing).
class TBodyTextureInterface {
public:
    virtual ~TBodyTextureInterface() = default;
};

// Makes body textures; the drawing subsystem installs the real maker.
class TBodyTextureMaker {
public:
    static constexpr const char* kServiceName = "body texture maker";

    virtual ~TBodyTextureMaker() = default;
    virtual std::unique_ptr<TBodyTextureInterface> MakeTexture(std::int16_t firstPicture, std::int16_t secondPicture) = 0;
};

// A texture from the installed maker; 'nilP' when none is installed.
inline std::unique_ptr<TBodyTextureInterface> MakeBodyTexture(std::int16_t firstPicture, std::int16_t secondPicture)
{
    return platform::Installed<TBodyTextureMaker>::Get().MakeTexture(firstPicture, secondPicture);
}
