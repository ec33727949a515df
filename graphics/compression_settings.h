#pragma once

#include <cstdint>

#include "platform/movie_settings.h"
#include "platform/movie_writer.h"
#include "platform/toolbox_geometry.h"

// The pixels a frame is compressed from: 32-bit pixels from the base address,
// rows `rowBytes` apart, covering `bounds` in local coordinates.
struct TPixelMapView {
    const std::uint8_t* baseAddress = nullptr;
    std::int32_t rowBytes = 0;
    platform::ToolboxRect bounds {};
    std::int32_t pixelBytes = 4;
};

// The movie compression settings in use: made from the settings chosen last
// (or first-use defaults), changed in the movie settings dialog, and the
// compressor of one sequence of frames at a time. While one exists it is the
// program's current compression settings; destroying it keeps its settings
// for the next one.
class TCompressionSettings {
public:
    // Throws 'Plin' when this build cannot write movies.
    TCompressionSettings();
    virtual ~TCompressionSettings();
    TCompressionSettings(const TCompressionSettings&) = delete;
    TCompressionSettings& operator=(const TCompressionSettings&) = delete;

    // The modal settings dialog over the program's windows, with 'PICT' 1030
    // as its test image: true when the user chose OK.
    bool ShowDialog();

    // Compresses the pixels within `rect` into `sample`, starting the
    // sequence on the first frame; false (and no sequence started) for a
    // pixel map without pixels or a rectangle not inside its bounds. A
    // failed compression throws 'trsa'.
    bool CompressFrame(const TPixelMapView& pixelMap, const platform::ToolboxRect& rect, platform::MovieSample& sample);

    // Ends the sequence.
    void Close();

    // Frames per second.
    double GetFrameRate() const;

    bool SequenceStarted() const { return sequenceStarted_; }
    const platform::MovieSettings& Settings() const { return settings_; }

    // Test seam: the next compression fails as a broken encoder would.
    static void FailNextCompressionForTesting();

private:
    platform::MovieSettings settings_;
    platform::MovieEncoder encoder_;
    bool sequenceStarted_ = false;
};

// The existing compression settings, or null.
inline TCompressionSettings* gCurrentCompressionSettings = nullptr;
