// Times the web bookmarks over the full data folder, on one drawing thread,
// with user folders of the benchmark's own:
// - stars, markers off / shown: the star layer of every catalogue over the
//   whole sky (as plugin_bench draws it) while the web-bookmark feature,
//   switched on by the shipped marker library, holds bookmarks on 10,000 of
//   the drawn stars; shown, every drawn star is looked up and the
//   bookmarked ones get their chevron;
// - load: the bookmark lists made over a personal file and a library of
//   10,000 bookmarks each;
// - selection: a selection call for a bookmarked star, which rebuilds the
//   Orbilink menu with its bookmarks;
// - export: the export page of the 20,000 bookmarks of the star layer.
//
// Usage: bookmark_bench [DATA_FOLDER] [--targets] [--case NAME] [--frames N]
// With --targets it exits with 1 when a figure passes its target: markers
// shown within 10 % of markers off, the load in 100 ms, the selection in
// 5 ms and the export in 1 s.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "astro/sky_messages.h"
#include "bench/bench_data_folder_main.h"
#include "bench/bench_field_view.h"
#include "bench/bench_frame_image.h"
#include "bench/bench_frame_timing.h"
#include "bench/bench_layers_state.h"
#include "bench/bench_pinning.h"
#include "bench/bench_plug_in_folder.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/io/handle_stream.h"
#include "graphics/clipped_pen.h"
#include "graphics/offscreen_image.h"
#include "platform/file_replacement.h"
#include "platform/installed.h"
#include "platform/worker_pool.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/stars/star_layer.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/stars/star_options.h"
#include "web/bookmark_export.h"
#include "web/bookmark_item.h"
#include "web/bookmark_lists.h"
#include "web/built_in_plug_ins.h"
#include "web/html_text.h"
#include "web/orbilink_plug_in.h"
#include "web/orbilink_texts.h"

namespace {

constexpr std::int16_t kBookmarkBenchWidth = 1024;
constexpr std::int16_t kBookmarkBenchHeight = 768;
constexpr Rect16 kBookmarkBenchImage {0, 0, kBookmarkBenchHeight, kBookmarkBenchWidth};
constexpr int kBookmarkBenchWarmUp = 3;
constexpr int kBookmarkBenchRepeats = 20;
constexpr int kSelectionCalls = 200;
constexpr std::size_t kBookmarkedStars = 10000;
// The targets.
constexpr double kMarkersAllowedShare = 0.10;
constexpr double kLoadTargetMs = 100.0;
constexpr double kSelectionTargetMs = 5.0;
constexpr double kExportTargetMs = 1000.0;
// The whole sky around the galactic centre, every catalogue drawing.
constexpr double kBookmarkBenchRa = 266.4;
constexpr double kBookmarkBenchDec = -28.9;
constexpr std::int32_t kBookmarkBenchStarOffset = 600;
constexpr double kFieldStepDegrees = 20.0;
constexpr const char* kBenchLibraryName = "Bench Library";

// A plug-in host that only notes the stars a drawing describes: the
// benchmark's bookmarks go on those.
class DrawnStarCollector final : public TPlugInManagerInterface {
public:
    void TestDrawnObject(PlugInObjectRecord& record) override
    {
        if (stars.size() < kBookmarkedStars && seen_.insert(record.identityCode).second) {
            stars.push_back(record);
        }
    }

    std::vector<PlugInObjectRecord> stars;

private:
    std::unordered_set<std::uint32_t> seen_;
};

// The user's folders (configuration, data, cache) in a scratch folder of
// the benchmark's own while it lives.
class BenchUserFolders {
public:
    BenchUserFolders()
        : root_(std::filesystem::temp_directory_path() / ("orvanta-bookmark-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(root_);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const std::filesystem::path folder = root_ / name;
            std::filesystem::create_directories(folder);
            ::setenv(name, folder.c_str(), 1);
        }
    }
    BenchUserFolders(const BenchUserFolders&) = delete;
    BenchUserFolders& operator=(const BenchUserFolders&) = delete;
    ~BenchUserFolders() { std::filesystem::remove_all(root_); }

private:
    std::filesystem::path root_;
};

void DrawBookmarkBenchFrame(BenchLayersState& state, BenchFieldView& view, TOffscreenImage& image)
{
    ++state.stamp;
    if (TPlugInManagerInterface* plugIns = PlugInManager()) {
        plugIns->PrepareObjectTests(image);
    }
    for (TSkyLayer* layer : state.layers) {
        layer->Draw(view, image, kBookmarkBenchImage, false);
    }
}

// The sky of the star cases: every catalogue over the whole sky.
struct BookmarkBenchSky {
    BookmarkBenchSky(TStarLayerType& stars, TOffscreenImage& target)
        : view(state, kBookmarkBenchHeight, kBookmarkBenchWidth, kBookmarkBenchRa, kBookmarkBenchDec, 0.0),
          layer(state, stars), image(target)
    {
        state.BroadcastMessage(kCmdOrientEquatorial, nullptr);
        MagnitudeLimits& limits = state.GetMagnitudeLimits();
        limits.basicMode = false;
        limits.starOffset = kBookmarkBenchStarOffset;
        layer.TakeOptions(true);
        state.layers = {&layer};
        layer.AttachToView(view);
    }
    void Draw() { DrawBookmarkBenchFrame(state, view, image); }

    BenchLayersState state;
    BenchFieldView view;
    TStarLayer layer;
    TOffscreenImage& image;
};

// Stars for the bookmarks: those the full-sky drawing describes first, then
// those of 20-degree fields over the sky until there are enough (at the
// full sky's scale only the brighter stars are drawn as discs and
// described).
std::vector<PlugInObjectRecord> CollectDrawnStars(BookmarkBenchSky& sky)
{
    DrawnStarCollector collector;
    const platform::ScopedInstall<TPlugInManagerInterface> installed(&collector);
    for (int frame = 0; frame < kBookmarkBenchWarmUp; ++frame) {
        sky.Draw();
    }
    for (double dec = -75.0; dec <= 75.0 && collector.stars.size() < kBookmarkedStars; dec += kFieldStepDegrees) {
        for (double ra = 0.0; ra < 360.0 && collector.stars.size() < kBookmarkedStars; ra += kFieldStepDegrees) {
            BenchFieldView field(sky.state, kBookmarkBenchHeight, kBookmarkBenchWidth, ra, dec, kFieldStepDegrees);
            sky.layer.AttachToView(field);
            DrawBookmarkBenchFrame(sky.state, field, sky.image);
        }
    }
    sky.layer.AttachToView(sky.view);
    return collector.stars;
}

// One web link on the star, as the feature adds them.
TUrlBookmark StarBookmark(const PlugInObjectRecord& star, std::size_t number)
{
    const std::string address = "https://example.org/stars/" + std::to_string(number) + ".html";
    const std::string title = "Star page " + std::to_string(number);
    const std::string name = "Star " + std::to_string(number);
    const std::int16_t flags = star.direction[2] > 0 ? kBookmarkDeclinationPositiveFlag : 0;
    return TUrlBookmark(address.data(), static_cast<std::uint32_t>(address.size()),
                        LPascalString255(title.c_str()), LPascalString255(name.c_str()), star.identityCode,
                        kStarLayerId, flags, true);
}

// Writes a personal file of one bookmark on each star, and the same list
// again as a library.
bool WriteBookmarkFiles(const std::vector<PlugInObjectRecord>& stars)
{
    {
        TBookmarkLists lists;
        if (!lists.Available()) {
            return false;
        }
        for (std::size_t i = 0; i < stars.size(); ++i) {
            lists.AddBookmark(StarBookmark(stars[i], i + 1));
        }
        lists.Save();
    }
    std::filesystem::path personalFolder;
    std::filesystem::path libraries;
    if (!FindDataSubfolder(kOrbilinkTextsList, kUserBookmarksFolderItem, true, personalFolder) ||
        !FindDataSubfolder(kOrbilinkTextsList, kBookmarkLibrariesFolderItem, true, libraries)) {
        return false;
    }
    const LPascalString255 personalName(kOrbilinkTextsList, orbilink_text::kPersonalFile);
    std::filesystem::copy_file(personalFolder / std::string(personalName.Text()), libraries / kBenchLibraryName,
                               std::filesystem::copy_options::overwrite_existing);
    return true;
}

double TimeListLoading()
{
    return MedianMilliseconds(1, kBookmarkBenchRepeats, [] {
        const TBookmarkLists lists;
        if (!lists.Available()) {
            throw std::runtime_error("the bookmark lists are unavailable");
        }
    });
}

// The export page of the star layer, written as the export writes it.
double TimeExport(TBookmarkLists& lists, TSkyLayer& layer)
{
    const std::filesystem::path page = std::filesystem::temp_directory_path() /
                                       ("orvanta-bookmark-bench-" + std::to_string(::getpid()) + ".html");
    const double median = MedianMilliseconds(1, kBookmarkBenchRepeats / 4, [&] {
        LHandleStream stream;
        WriteStringItem(stream, kOrbilinkTextsList, orbilink_text::kPageHead);
        WriteStringItem(stream, kOrbilinkTextsList, orbilink_text::kBodyStart);
        ExportLayer(stream, lists, layer);
        WriteStringItem(stream, kOrbilinkTextsList, orbilink_text::kPageFoot);
        WriteStringItem(stream, kOrbilinkTextsList, orbilink_text::kClosingCell);
        if (platform::ReplaceFileWith(page, *stream.GetDataHandle(), stream.GetLength()) != platform::kNoError) {
            throw std::runtime_error("the export page could not be written");
        }
    });
    std::filesystem::remove(page);
    return median;
}

// Selection calls alternating between two bookmarked stars.
double TimeSelection(TOrbilinkPlugIn& feature, const std::vector<PlugInObjectRecord>& stars)
{
    TSkyPointSelection selection(FixedVector3 {});
    PlugInObjectInfo infos[2] {};
    for (int i = 0; i < 2; ++i) {
        infos[i].identityCode = static_cast<std::int32_t>(stars[static_cast<std::size_t>(i)].identityCode);
        infos[i].layerTypeId = kStarLayerId;
        infos[i].catalogueObject = 1;
        infos[i].selectionToken = &selection;
    }
    int call = 0;
    return MedianMilliseconds(kBookmarkBenchWarmUp, kSelectionCalls, [&] {
        feature.DoOperation(kPlugInSelectionChanged, &infos[call++ % 2]);
    });
}

int Run(const BenchDataFolderArguments& arguments)
{
    PinWhenMeasuring();
    platform::SetDrawingThreads(1);
    const BenchUserFolders userFolders;
    TSkyLayerTypeList list;
    const ScopedSkyLayerTypeList installedList(&list);
    list.ReadDataFolder(nullptr, arguments.folder, ECatalogueAccess::kMapped);
    auto* starType = dynamic_cast<TStarLayerType*>(list.FindLayerType(kStarLayerId));
    if (starType == nullptr || starType->catalogues.empty()) {
        std::fprintf(stderr, "no star catalogues in %s\n", arguments.folder.c_str());
        return 2;
    }
    BenchFrameImage frame(kBookmarkBenchHeight, kBookmarkBenchWidth);
    if (!frame.IsAllocated()) {
        std::fprintf(stderr, "cannot allocate the image\n");
        return 2;
    }
    gSkyPen.SetClipRect({0, 0, kBookmarkBenchHeight, kBookmarkBenchWidth});
    const auto wanted = [&arguments](const char* name) {
        return arguments.onlyCase == nullptr || std::strcmp(arguments.onlyCase, name) == 0;
    };
    bool missed = false;
    frame.image.BeginDrawing();
    BookmarkBenchSky sky(*starType, frame.image);
    const std::vector<PlugInObjectRecord> stars = CollectDrawnStars(sky);
    if (stars.size() < kBookmarkedStars || !WriteBookmarkFiles(stars)) {
        std::fprintf(stderr, "could not bookmark %zu drawn stars (%zu drawn)\n", kBookmarkedStars, stars.size());
        return 2;
    }
    if (wanted("load")) {
        const double median = TimeListLoading();
        std::printf("load: %.1f ms for a personal file and a library of %zu bookmarks each (target %.0f ms)\n", median,
                    kBookmarkedStars, kLoadTargetMs);
        missed = median > kLoadTargetMs || missed;
    }

    // The feature as the program makes it: the marker library of the data
    // folder answers, and the manager adds the feature over the user's
    // bookmarks, with the program's menu bar.
    const LMenuBarRegistry menuBar;
    gWebBookmarkPlugInFactory = MakeOrbilinkPlugIn;
    const BenchPlugInFolder host(arguments.folder / "Plug-ins", {"Orbilink.plug"}, [](BenchPlugInFolder&) {});
    TOrbilinkPlugIn* feature = TOrbilinkPlugIn::Instance();
    if (feature == nullptr) {
        std::fprintf(stderr, "the marker library made no web-bookmark feature\n");
        return 2;
    }
    double markersOff = 0.0;
    for (const bool shown : {false, true}) {
        const char* name = shown ? "stars, markers shown" : "stars, markers off";
        if (!wanted(name)) {
            continue;
        }
        feature->Settings().showMarkers = shown;
        const double median = MedianMilliseconds(kBookmarkBenchWarmUp, arguments.timedFrames, [&] { sky.Draw(); });
        if (!shown) {
            markersOff = median;
            std::printf("%s: %.2f ms per frame\n", name, median);
            continue;
        }
        const double share = markersOff > 0.0 ? median / markersOff - 1.0 : 0.0;
        std::printf("%s: %.2f ms per frame, %+.1f %% (target %+.0f %%)\n", name, median, share * 100.0,
                    kMarkersAllowedShare * 100.0);
        missed = (markersOff > 0.0 && share > kMarkersAllowedShare) || missed;
    }
    if (wanted("selection")) {
        const double median = TimeSelection(*feature, stars);
        std::printf("selection: %.3f ms per selection with its menu (target %.0f ms)\n", median, kSelectionTargetMs);
        missed = median > kSelectionTargetMs || missed;
    }
    if (wanted("export")) {
        const double median = TimeExport(feature->Lists(), sky.layer);
        std::printf("export: %.1f ms for %zu bookmarks (target %.0f ms)\n", median, 2 * kBookmarkedStars,
                    kExportTargetMs);
        missed = median > kExportTargetMs || missed;
    }
    gWebBookmarkPlugInFactory = nullptr;
    frame.image.EndDrawing();
    if (arguments.checkTargets && missed) {
        std::printf("a figure is above its target\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const BenchDataFolderArguments arguments = ParseBenchDataFolderArguments(argc, argv);
    return RunDataFolderBench(arguments, [&arguments] { return Run(arguments); });
}
