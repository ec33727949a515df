/*
 * Records a polygon into a toolbox polygon or an array of device points, to be painted or framed
 * later. The constructor registers the object in gDrawContext.currentPolygon_, where the drawing
 * context finds it while lines are drawn, and Close takes it out again. One polygon records at a
 * time.
 */
#include "framework/drawing/polygon.h"

#include "framework/core/array.h"
#include "framework/drawing/draw_context.h"

namespace {

constexpr std::int32_t kInitialPointRoom = 40;

} // namespace

LPolygon::LPolygon(bool recordInToolbox)
{
    if (gDrawContext.currentPolygon_ != nullptr) {
        gDrawContext.currentPolygon_->Close();
    }
    // A toolbox request with mirroring off falls back to the array, so RecordsInToolbox() can
    // answer false after asking for it.
    if (recordInToolbox && gDrawContext.mirrorToToolbox_) {
        recordsInToolbox_ = true;
        toolboxPolygon_ = platform::BeginPolygon();
        gDrawContext.toolboxPolygonOpen_ = toolboxPolygon_ != nullptr;
    } else {
        points_ = new LArray(sizeof(platform::DevicePoint));
        points_->Reserve(kInitialPointRoom);
    }
    if (toolboxPolygon_ != nullptr || points_ != nullptr) {
        gDrawContext.currentPolygon_ = this;
    }
}

LPolygon::~LPolygon()
{
    // Comes first, so that the drawing context does not keep a pointer to a destroyed polygon.
    Close();
    delete points_;
    platform::DisposePolygon(toolboxPolygon_);
}

void LPolygon::Close()
{
    // Makes a second Close do nothing, and stops an older polygon from ending the recording of a
    // newer one.
    if (gDrawContext.currentPolygon_ != this) {
        return;
    }
    if (recordsInToolbox_) {
        platform::EndPolygon();
    }
    gDrawContext.currentPolygon_ = nullptr;
    gDrawContext.toolboxPolygonOpen_ = false;
}

void LPolygon::AddPoint(const platform::DevicePoint& point)
{
    points_->InsertAt(1, kArrayIndexLast, &point, sizeof point);
}

bool LPolygon::IsEmpty() const
{
    return points_ == nullptr || points_->Count() == 0;
}

void LPolygon::Paint()
{
    if (recordsInToolbox_) {
        platform::PaintPolygon(toolboxPolygon_);
    } else if (points_->Count() > 1) {
        // The lock brackets the use of a raw pointer into the array's storage; item 1 is the first
        // point.
        points_->Lock();
        gDrawContext.DrawPolygonPoints(static_cast<const platform::DevicePoint*>(points_->ItemPointer(1)),
                                       points_->Count(), true);
        points_->Unlock();
    }
}

void LPolygon::Frame()
{
    if (recordsInToolbox_) {
        platform::FramePolygon(toolboxPolygon_);
    } else if (points_->Count() > 1) {
        points_->Lock();
        gDrawContext.DrawPolygonPoints(static_cast<const platform::DevicePoint*>(points_->ItemPointer(1)),
                                       points_->Count(), false);
        points_->Unlock();
    }
}
