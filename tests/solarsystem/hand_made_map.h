#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "platform/bitmap.h"
#include "platform/file_spec.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "tests/support/scratch_folder.h"

// A 'PICT' payload of the image: two unused bytes, the frame (top, left,
// bottom, right) and the picture as PNG.
inline std::vector<std::uint8_t> PictPayload(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const int height = image.height();
    const int width = image.width();
    std::vector<std::uint8_t> bytes {0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                                     static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width)};
    bytes.insert(bytes.end(), png.begin(), png.end());
    return bytes;
}

// A surface map made by a test: one 'PICT' in a resource file of its own,
// open while the object lives. A body given the file takes its pictures
// from it through the program's texture maker.
class HandMadeMapFile {
public:
    HandMadeMapFile(std::int16_t pictureId, const QImage& map, const std::string& name)
    {
        const auto path = folder_.Path() / name;
        EXPECT_EQ(platform::WriteResourceFile(
                      path, {{platform::kPictureResourceType, pictureId, std::nullopt, 0, PictPayload(map)}}),
                  0);
        platform::FileSpec spec;
        spec.path = path;
        file_ = platform::OpenResourceFile(spec, 1);
        EXPECT_GT(file_, 0);
    }
    ~HandMadeMapFile() { platform::CloseResourceFile(file_); }
    HandMadeMapFile(const HandMadeMapFile&) = delete;
    HandMadeMapFile& operator=(const HandMadeMapFile&) = delete;

    platform::FileRef File() const { return file_; }

    // The body's record takes its pictures from this file.
    void GiveTo(TSolarBody* body) const
    {
        if (body != nullptr) {
            body->GetRecord()->SetResourceFile(file_);
            body->GetRecord()->ReloadPictures();
        }
    }

private:
    ScratchFolder folder_;
    platform::FileRef file_ = 0;
};
