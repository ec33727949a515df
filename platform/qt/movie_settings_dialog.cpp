#include <cmath>
#include <functional>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/movie_writer.h"
#include "platform/movies/movie_preview.h"
#include "platform/qt/text_encoding_qt.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"

namespace platform {

namespace {

constexpr std::int16_t kMovieSettingsTexts = 10070;
enum MovieSettingsText : std::int16_t {
    kTitleText = 1,
    kCompressorText,
    kAnimationText,
    kPngText,
    kPhotoJpegText,
    kH264Text,
    kQualityText,
    kLeastText,
    kBestText,
    kFramesPerSecondText,
    kKeyFrameText,
    kFramesText,
    kPreviewText,
    kOkText,
    kCancelText,
};

// The compressors in the order of the popup, with their texts.
constexpr struct {
    FourCC code;
    MovieSettingsText text;
} kCompressorItems[] = {
    {kCompressorAnimation, kAnimationText},
    {kCompressorPng, kPngText},
    {kCompressorPhotoJpeg, kPhotoJpegText},
    {kCompressorH264, kH264Text},
};

std::function<bool(MovieSettings&)>& DialogAnswer()
{
    static std::function<bool(MovieSettings&)> answer;
    return answer;
}

QString DialogText(MovieSettingsText item)
{
    return QtText(IndexedString(kMovieSettingsTexts, item));
}

class MovieSettingsDialog : public QDialog {
public:
    MovieSettingsDialog(const MovieSettings& settings, const std::vector<std::uint8_t>& previewPicture)
        : settings_(settings)
    {
        setWindowTitle(DialogText(kTitleText));
        setWindowModality(Qt::ApplicationModal);
        LoadPicture(previewPicture);

        for (const auto& item : kCompressorItems) {
            compressor_.addItem(DialogText(item.text), QVariant::fromValue(item.code));
            if (item.code == settings.compressor) {
                compressor_.setCurrentIndex(compressor_.count() - 1);
            }
        }
        quality_.setOrientation(Qt::Horizontal);
        quality_.setRange(0, kHighestMovieQuality);
        quality_.setValue(settings.quality);
        framesPerSecond_.setRange(kLowestMovieFrameRate, kHighestMovieFrameRate);
        framesPerSecond_.setValue(static_cast<int>(std::lround(settings.FramesPerSecond())));
        keyFrameInterval_.setRange(1, kLongestKeyFrameInterval);
        keyFrameInterval_.setValue(settings.keyFrameInterval);

        auto* qualityRow = new QHBoxLayout;
        qualityRow->addWidget(new QLabel(DialogText(kLeastText)));
        qualityRow->addWidget(&quality_, 1);
        qualityRow->addWidget(new QLabel(DialogText(kBestText)));
        auto* keyFrameRow = new QHBoxLayout;
        keyFrameRow->addWidget(&keyFrameInterval_);
        keyFrameRow->addWidget(new QLabel(DialogText(kFramesText)));
        keyFrameRow->addStretch(1);
        auto* form = new QFormLayout;
        form->addRow(DialogText(kCompressorText), &compressor_);
        form->addRow(DialogText(kQualityText), qualityRow);
        form->addRow(DialogText(kFramesPerSecondText), &framesPerSecond_);
        form->addRow(DialogText(kKeyFrameText), keyFrameRow);

        auto* previewBox = new QGroupBox(DialogText(kPreviewText));
        auto* previewLayout = new QVBoxLayout(previewBox);
        preview_.setAlignment(Qt::AlignCenter);
        preview_.setMinimumSize(picture_.isNull() ? QSize(240, 160) : picture_.size());
        previewLayout->addWidget(&preview_);

        auto* buttons = new QDialogButtonBox;
        buttons->addButton(DialogText(kOkText), QDialogButtonBox::AcceptRole)->setDefault(true);
        buttons->addButton(DialogText(kCancelText), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(previewBox);
        layout->addWidget(buttons);

        connect(&compressor_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
        connect(&quality_, &QSlider::valueChanged, this, [this] { Refresh(); });
        connect(&keyFrameInterval_, &QSpinBox::valueChanged, this, [this] { Refresh(); });
        Refresh();
    }

    MovieSettings Chosen() const
    {
        MovieSettings chosen = settings_;
        chosen.compressor = compressor_.currentData().value<FourCC>();
        chosen.quality = static_cast<std::uint16_t>(quality_.value());
        chosen.frameRate = framesPerSecond_.value() * kFixedOne;
        chosen.keyFrameInterval = static_cast<std::uint16_t>(keyFrameInterval_.value());
        return chosen;
    }

private:
    void LoadPicture(const std::vector<std::uint8_t>& png)
    {
        if (!png.empty()) {
            picture_ = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG")
                           .convertToFormat(QImage::Format_RGB32);
        }
    }

    void Refresh()
    {
        const MovieSettings chosen = Chosen();
        quality_.setEnabled(!chosen.IgnoresQuality());
        keyFrameInterval_.setEnabled(chosen.compressor == kCompressorH264);
        if (picture_.isNull()) {
            return;
        }
        const int width = picture_.width();
        const int height = picture_.height();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(picture_.constScanLine(row));
            for (int column = 0; column < width; ++column) {
                pixels[static_cast<std::size_t>(row * width + column)] = line[column] & 0x00FFFFFFu;
            }
        }
        previewPixels_ = CompressedPreview(chosen, pixels, width, height);
        if (previewPixels_.empty()) {
            preview_.setPixmap(QPixmap::fromImage(picture_));
            return;
        }
        const QImage shown(reinterpret_cast<const uchar*>(previewPixels_.data()), width, height, width * 4,
                           QImage::Format_RGB32);
        preview_.setPixmap(QPixmap::fromImage(shown.copy()));
    }

    MovieSettings settings_;
    QImage picture_;
    std::vector<std::uint32_t> previewPixels_;
    QComboBox compressor_;
    QSlider quality_;
    QSpinBox framesPerSecond_;
    QSpinBox keyFrameInterval_;
    QLabel preview_;
};

} // namespace

bool RunMovieSettingsDialog(MovieSettings& settings, const std::vector<std::uint8_t>& previewPicture)
{
    if (DialogAnswer()) {
        MovieSettings proposed = settings;
        if (!DialogAnswer()(proposed)) {
            return false;
        }
        settings = proposed;
        return true;
    }
    EnsureWidgetApplication();
    MovieSettingsDialog dialog(settings, previewPicture);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    settings = dialog.Chosen();
    return true;
}

void SetMovieSettingsDialogAnswerForTesting(std::function<bool(MovieSettings&)> answer)
{
    DialogAnswer() = std::move(answer);
}

} // namespace platform
