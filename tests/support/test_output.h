#pragma once

#include <QImage>
#include <QString>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "graphics/offscreen_image.h"
#include "platform/qt/image_device_qt.h"

// Writes an offscreen image as an opaque PNG under the build's test-output
// folder (ORVANTA_TEST_OUTPUT_DIR), outside the scratch folder the test main
// removes, for a person to open. The image's pixels keep a zero top byte,
// so the colours are written as they are, without alpha. Given a width, the
// image is scaled smoothly to it first, for small copies.
inline void WriteTestOutputPng(const TOffscreenImage& image, const std::string& relativePath, int width = 0)
{
    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    QImage picture = platform::ImageOf(*static_cast<platform::ImageDevice*>(image.GetDevice())).copy();
    if (picture.depth() == 32) {
        picture.reinterpretAsFormat(QImage::Format_RGB32);
    }
    if (width > 0) {
        picture = picture.scaledToWidth(width, Qt::SmoothTransformation);
    }
    EXPECT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG")) << path;
}
