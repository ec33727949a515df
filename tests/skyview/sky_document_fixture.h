/*
 * Sets up a test application, screens, a file chooser and an event source in place of the real
 * ones, so that documents can be opened, saved and closed without a user. Alerts raised by
 * documents go into one static list, which tests clear before a step and read after it. Questions
 * are answered by passes queued beforehand with Answer, and a question without an answer fails the
 * test. Helpers turn files, streams and views into byte strings for comparison. Documents are made
 * with new, and those a test leaves open are deleted when the fixture goes.
 */
#pragma once

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/application/application.h"
#include "framework/application/framework_registrar.h"
#include "framework/controls/native_buttons.h"
#include "framework/io/file.h"
#include "framework/io/handle_stream.h"
#include "framework/windows/alerts.h"
#include "platform/deferred_destruction.h"
#include "platform/file_chooser.h"
#include "platform/file_replacement.h"
#include "platform/file_spec.h"
#include "platform/qt/native_child_qt.h"
#include "platform/screen_geometry.h"
#include "platform/widget_application.h"
#include "skyview/sky_document.h"
#include "skyview/sky_document_file.h"
#include "skyview/sky_view.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/question_clicks.h"
#include "tests/framework/scripted_events.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/support/fake_application_shell.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/recorded_alerts.h"

// The program's application as documents see it: it records the Quit
// commands it is sent.
class DocumentTestApplication : public LCommander {
public:
    bool ObeyCommand(std::int32_t command, void* param) override
    {
        // Quit is counted and reported as handled without being passed on, so nothing really
        // quits. Other commands take the normal route.
        if (command == LApplication::kCmdQuit) {
            ++quits;
            return true;
        }
        return LCommander::ObeyCommand(command, param);
    }

    int quits = 0;
};

// Sky documents of the built sky under a test application on duty, over
// injected screens, with their alerts recorded, a scripted file chooser and
// scripted passes of the modal loop that answer the questions.
class SkyDocumentFixture : public SkyViewFixture {
protected:
    static constexpr platform::DeviceRect kDocumentScreen {0, 0, 1280, 800};

    SkyDocumentFixture()
    {
        platform::EnsureWidgetApplication();
        RegisterFrameworkClasses();
        // The full and the available area are the same rectangle, so window positions don't depend
        // on the machine's screens or on space taken by its desktop.
        platform::SetScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kDocumentScreen});
        platform::SetAvailableScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kDocumentScreen});
        platform::SetFileChooser(&chooser_);
        shell_.program = &application_;
        LCommander::SwitchTarget(&application_);
        // The list is static and would otherwise still hold the alerts of the test before.
        Alerts().clear();
        alerts_.skyDocumentProblem = [](const SkyDocumentAlert& alert) { Alerts().push_back(alert); };
        // Runs when a question appears and no answer is queued. Closing the front window after
        // recording the failure keeps the test from waiting for a click that never comes.
        source_.SetWhenExhausted([] {
            ADD_FAILURE() << "an unexpected question";
            if (LWindow* front = alert_fixtures::FrontWindow()) {
                front->ObeyCommand(LCommander::kCmdClose, nullptr);
            }
        });
    }
    ~SkyDocumentFixture() override
    {
        // Works on a copy, so the loop doesn't depend on a list that changes as documents are
        // deleted.
        const std::vector<TSkyDocument*> open = TSkyDocument::SkyDocuments();
        for (TSkyDocument* document : open) {
            delete document;
        }
        platform::DestroyDeferredObjects();
        platform::SetCommitCheckForTesting({});
        // The chooser and the application are members, destroyed after this body ends. The global
        // pointers to them have to be cleared first.
        platform::SetFileChooser(nullptr);
        platform::SetAvailableScreenRectanglesForTesting(std::nullopt);
        platform::SetScreenRectanglesForTesting(std::nullopt);
        LCommander::SetTarget(nullptr);
    }

    static std::vector<SkyDocumentAlert>& Alerts()
    {
        static std::vector<SkyDocumentAlert> alerts;
        return alerts;
    }

    // The caller owns the document behind the reference and may delete it early. A failed ASSERT
    // that skips the delete leaks nothing, because the destructor collects open documents.
    TSkyDocument& NewDocument() { return *new TSkyDocument(&application_); }

    // The document of the file; null when it could not be opened.
    TSkyDocument* OpenDocument(const std::filesystem::path& path)
    {
        // Only a CodeException becomes null. Anything else leaves the helper and fails the test.
        try {
            return new TSkyDocument(&application_, SpecOf(path));
        } catch (const platform::CodeException&) {
            return nullptr;
        }
    }

    static platform::FileSpec SpecOf(const std::filesystem::path& path)
    {
        platform::FileSpec spec;
        platform::MakeFileSpec(path, spec);
        return spec;
    }

    static std::string ReadBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators copy the raw bytes, white space included. A file that can't be
        // opened gives an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        // Old contents are dropped, so a shorter file leaves no tail of a longer one. The stream
        // closes on return, before the test reads the file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    static std::string StreamBytes(LHandleStream& stream)
    {
        std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
        // Writing leaves the marker at the end, so it goes back to the start before the whole
        // length is read.
        stream.SetMarker(0, platform::PositionMode::FromStart);
        stream.ReadBlock(bytes.data(), stream.GetLength());
        return bytes;
    }

    static std::string ViewBytes(TSkyView& view, std::int32_t version = kSkyDocumentVersion)
    {
        LHandleStream stream;
        view.WriteViewState(stream, version);
        return StreamBytes(stream);
    }

    static std::string TitleOf(const TSkyDocument& document)
    {
        LPascalString255 title;
        document.GetWindow()->GetDescriptor(title);
        return std::string(title.Text());
    }

    // The next pass clicks a button of the front question and notes its
    // message.
    void Answer(std::int32_t button)
    {
        source_.Add(true, [this, button] {
            // The empty entry is added when the pass runs, not when Answer is called, so asked_
            // lists the messages in the order the questions were answered.
            alert_fixtures::ClickFrontQuestionButton(button, asked_.emplace_back());
        });
    }

    DocumentTestApplication application_;
    FakeApplicationShell shell_;
    platform::ScriptedFileChooser chooser_;
    ScriptedEventSource source_;
    ScratchFolder scratch_;
    std::vector<std::string> asked_;

private:
    RecordedAlerts alerts_;
};
