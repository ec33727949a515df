#pragma once

#include <string>
#include <vector>

#include "astro/ports/clipped_pen.h"

// Installed as the sky pen for the life of the object. It records its calls
// as texts; a snapped point becomes (-1, -1), so the calls after a snap show
// whether they received the snapped point.
class FakeClippedPen : public TClippedPenInterface {
public:
    FakeClippedPen() { platform::Installed<TClippedPenInterface>::Install(this); }
    FakeClippedPen(const FakeClippedPen&) = delete;
    FakeClippedPen& operator=(const FakeClippedPen&) = delete;
    ~FakeClippedPen() override { platform::Installed<TClippedPenInterface>::Install(nullptr); }

    static constexpr PenPoint kSnapped {-1, -1};

    void SnapToNearestCorner(PenPoint& point) override
    {
        calls.push_back("snap " + Text(point));
        point = kSnapped;
    }
    void LineToClamped(const PenPoint& point) override
    {
        calls.push_back("line " + Text(point));
        currentPoint_ = point;
    }
    void SetCurrentPoint(const PenPoint& point) override
    {
        calls.push_back("move " + Text(point));
        TClippedPenInterface::SetCurrentPoint(point);
    }

    static std::string Text(const PenPoint& point)
    {
        return std::to_string(point.v) + "," + std::to_string(point.h);
    }

    std::vector<std::string> calls;
};
