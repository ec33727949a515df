/*
 * Stands in for a printer by drawing into an image in memory and logging the calls of a job.
 * BeginJob opens the job, and the page device exists only from then until EndJob or AbortJob.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image_device.h"
#include "platform/printer.h"

// A printer whose one page is an image of a fixed size and resolution; it
// logs the job and calls onPage as each page ends.
class PrintTestPrinter final : public platform::Printer {
public:
    PrintTestPrinter(std::int32_t width, std::int32_t height, std::int32_t dotsPerInch)
        : width_(width), height_(height), resolution_(dotsPerInch), page_(width, height)
    {
    }

    std::vector<std::string> log;
    // Runs inside EndPage while the job is still open, so a test can look at the finished page
    // through Page().
    std::function<void()> onPage;
    // Set to false to make the job fail to begin; the attempt is still logged.
    bool canBegin = true;

    platform::ImageDevice& Page() { return page_; }

    double PrintableLongerSideInches() const override { return 11.0; }
    // The resolution stays the one the test chose.
    void SetResolution(std::int32_t /*dotsPerInch*/) override {}
    std::int32_t Resolution() const override { return resolution_; }
    std::int32_t PageWidth() const override { return width_; }
    std::int32_t PageHeight() const override { return height_; }
    bool MakesCopies() const override { return false; }
    void SetCopyCount(std::int32_t /*copies*/) override {}
    bool BeginJob(std::string_view name) override
    {
        log.push_back("begin " + std::string(name));
        jobOpen_ = canBegin;
        return canBegin;
    }
    bool StartPage() override
    {
        log.emplace_back("page");
        return true;
    }
    bool EndPage() override
    {
        if (onPage) {
            onPage();
        }
        return true;
    }
    void EndJob() override
    {
        log.emplace_back("end");
        jobOpen_ = false;
    }
    void AbortJob() override
    {
        log.emplace_back("abort");
        jobOpen_ = false;
    }
    // Every page gets the same image, and nothing here clears it between pages.
    platform::DrawDevice* PageDevice() override { return jobOpen_ ? &page_ : nullptr; }

private:
    std::int32_t width_;
    std::int32_t height_;
    std::int32_t resolution_;
    platform::ImageDevice page_;
    bool jobOpen_ = false;
};
