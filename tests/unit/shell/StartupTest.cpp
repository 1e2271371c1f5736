// The start-up sequence: the initialiser table, the early and late start-up steps, and one
// whole run from the entry into the event loop and out again with the quit item.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fw/Application.h"
#include "fw/Exceptions.h"
#include "fw/Menu.h"
#include "fw/Object.h"
#include "fw/Runtime.h"
#include "fw/Timer.h"
#include "fw/Window.h"
#include "fw/testing/Seams.h"
#include "game/CardCanvas.h"
#include "game/FudaCanvas.h"
#include "game/KarutaWindow.h"
#include "game/MessageWindow.h"
#include "game/wrapper_MyTimer.h"
#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/MenuBar1.h"
#include "shell/Startup.h"
#include "support/GameTest.h"

namespace {

namespace FileTypes = shell::FileTypes;

// Start-up opens the game window itself; each test starts with no window and the file types
// as the initialisers leave them.
class StartupTest : public gametest::SeamTest {
protected:
    // Checks the start-up sequence against the framework's global state: the ten-entry initialiser
    // table, what running it registers, what EarlyStartup and LateStartup each add, and whole runs
    // through wWinMain. Every whole run is steered by a one-shot timer that fires inside the event
    // loop, records what it sees and chooses the game window's quit item. If that item is missing,
    // the timer quits with 98 instead, so the exit-code check fails. SetUp closes every window and
    // resets the file types, because each start-up step builds on that shared state.
    void SetUp() override {
        fw::testing::CloseAllWindows();
        FileTypes::pText = nullptr;
        FileTypes::pAllFileTypes_Init();
    }
};

TEST_F(StartupTest, InitializerTableRunsTheProgramsTenInitialisersInOrder) {
    // Compared as a whole std::array, so the count and the order of the entries both matter.
    const std::array<fw::Initializer, 10> expected = {
        &FileTypes::pAllFileTypes_Init,
        &FileTypes::pText_Init,
        &game::KarutaWindow::wrapper_MyTimer::ctblinit,
        &game::CardCanvas::ctblinit,
        &game::FudaCanvas::ctblinit,
        &game::KarutaWindow::ctblinit,
        &shell::MenuBar1::implicitInstance_Init,
        &shell::MenuBar1::ctblinit,
        &shell::App::ctblinit,
        &game::MessageWindow::ctblinit,
    };
    EXPECT_EQ(shell::kInitializers, expected);
    // A plug-in table whose first entry has no prefix; the whole run checks that the plug-in
    // registry stays empty.
    EXPECT_EQ(shell::kPluginTable[0].prefix, nullptr);
}

TEST_F(StartupTest, AfterTheInitialisersEveryClassIsKnownAndTheSetIsEmpty) {
    FileTypes::Initialize();  // a set that the initialisers must empty again
    // Runs all ten entries; a pending exception would mean one of them raised.
    fw::RuntimePerformInitializers(shell::kInitializers);
    ASSERT_EQ(fw::TakePendingException(), nullptr);
    // One name for each ctblinit entry in the table, seven in all.
    for (const char* name :
         {"KarutaWindow._wrapper_MyTimer", "KarutaWindow.CardCanvas", "KarutaWindow.FudaCanvas",
          "KarutaWindow.KarutaWindow", "MenuBar1.MenuBar1", "App", "MessageWindow.MessageWindow"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(fw::FindClass(name), nullptr);
    }
    ASSERT_NE(FileTypes::pAllFileTypes, nullptr);
    // An upper bound of -1 means the set is empty; after a whole run it is 0, with the text type
    // at index 0.
    EXPECT_EQ(FileTypes::pAllFileTypes->Ubound(), -1);
    EXPECT_TRUE(fw::OpenWindows().empty());
}

TEST_F(StartupTest, EarlyStartupRegistersTheFileTypeAndTheAppButOpensNoWindow) {
    // Cleared first, so the check below shows that EarlyStartup turns HiDPI on itself.
    fw::Application::SetSupportsHiDPI(false);
    // Earlier tests leave their registrations behind, so the test counts the increase: exactly one
    // more.
    const auto registrations = fw::FileTypeRegistrations().size();
    // Kept so the check can show that EarlyStartup installs a new application object.
    const auto before = fw::CurrentApplication();

    shell::EarlyStartup();

    EXPECT_TRUE(fw::Application::SupportsHiDPI());
    ASSERT_NE(FileTypes::Text(), nullptr);
    EXPECT_TRUE(FileTypes::Text()->IsRegistered());
    EXPECT_EQ(fw::FileTypeRegistrations().size(), registrations + 1);
    auto app = fw::RuntimeCheckCast<shell::App>(fw::CurrentApplication());
    ASSERT_NE(app, nullptr);
    EXPECT_NE(app, before);
    EXPECT_EQ(app->MenuBar(), shell::MenuBar1::Implicit());
    EXPECT_TRUE(fw::OpenWindows().empty());
}

TEST_F(StartupTest, LateStartupOpensTheGameWindowOnTheAppsMenuBar) {
    // LateStartup relies on the application and menu bar that EarlyStartup installs.
    shell::EarlyStartup();
    shell::LateStartup();
    const auto windows = fw::OpenWindows();
    ASSERT_EQ(windows.size(), 1u);
    auto window = fw::RuntimeCheckCast<game::KarutaWindow>(windows.front());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(fw::GetImplicitWindow("KarutaWindow.KarutaWindow"), window);
    EXPECT_EQ(window->MenuBar(), fw::CurrentApplication()->MenuBar());
    // The window shares the application's menu bar but does not show it.
    EXPECT_FALSE(window->MenuBarVisible());
}

// Whatever the loop saw when it first ran.
struct Observed {
    // Stays false if the loop never reached the probe timer.
    bool ran = false;
    std::vector<std::shared_ptr<fw::Window>> windows;
    std::shared_ptr<fw::Application> app;
    std::shared_ptr<fw::MenuBar> windowBar;
};

TEST_F(StartupTest, TheProgramStartsIntoTheGameWindowAndItsQuitItemEndsTheRunWithZero) {
    const auto registrations = fw::FileTypeRegistrations().size();
    // Set to 0 so the later check shows that wWinMain stamps 2021.011 itself.
    fw::StampFrameworkVersion(0);
    Observed seen;
    // Runs once the event loop does; quits through the game window's own quit item.
    auto probe = std::make_shared<fw::Timer>();
    probe->Action.Attach([&](const fw::ObjectRef&) {
        seen.ran = true;
        seen.windows = fw::OpenWindows();
        seen.app = fw::CurrentApplication();
        // The bar is read only when exactly one window is open, and that window's quit item is
        // chosen only when the bar exists too.
        if (seen.windows.size() == 1) seen.windowBar = seen.windows.front()->MenuBar();
        auto window = seen.windows.empty()
                          ? nullptr
                          : fw::RuntimeCheckCast<game::KarutaWindow>(seen.windows.front());
        auto quit = window && seen.windowBar ? window->FileQuit() : nullptr;
        if (quit)
            quit->Choose();
        else
            fw::Application::Quit(98);
    });
    // A period of 1 in Single mode makes the probe fire once, on the loop's first timer pass.
    probe->SetPeriod(1);
    probe->SetRunMode(fw::Timer::Single);
    auto guard = fw::testing::QuitGuard();

    // Holds a quoted argument and non-ASCII text; the runtime must keep the string verbatim.
    const wchar_t* commandLine = L"-x \"two words\" かるた";
    const int exitCode = shell::wWinMain(nullptr, nullptr, commandLine, 10);
    // Switches the guard off once the run is over, so it cannot fire in later tests.
    guard->SetRunMode(fw::Timer::Off);

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(fw::RuntimeCommandLine(), commandLine);
    EXPECT_DOUBLE_EQ(fw::FrameworkVersion(), 2021.011);
    EXPECT_EQ(fw::InstalledExceptionHelper(), &fw::CallFunctionWithExceptionHandling);
    EXPECT_TRUE(fw::ExternalClassesReady());
    EXPECT_TRUE(fw::RegisteredPlugins().empty());  // the program names no plug-in
    ASSERT_TRUE(seen.ran);
    ASSERT_EQ(seen.windows.size(), 1u);
    EXPECT_EQ(seen.windows.front()->Class().Name(), "KarutaWindow.KarutaWindow");
    EXPECT_EQ(seen.windows.front()->Title(), "Ukisomi");
    ASSERT_NE(fw::RuntimeCheckCast<shell::App>(seen.app), nullptr);
    EXPECT_EQ(seen.app->Version().shortVersion, "1.0");
    EXPECT_EQ(seen.app->MenuBar(), shell::MenuBar1::Implicit());
    EXPECT_EQ(seen.windowBar, seen.app->MenuBar());
    ASSERT_NE(FileTypes::Text(), nullptr);
    ASSERT_EQ(FileTypes::pAllFileTypes->Ubound(), 0);
    EXPECT_EQ((*FileTypes::pAllFileTypes)(0), FileTypes::Text());
    // Still one more registration after the whole run, so start-up registers the text type only
    // once.
    EXPECT_EQ(fw::FileTypeRegistrations().size(), registrations + 1);
    // The finalisers closed the window.
    EXPECT_TRUE(fw::OpenWindows().empty());
    // The window object captured by the probe is still alive, but the finalisers closed it.
    EXPECT_FALSE(seen.windows.front()->IsOpen());
}

TEST_F(StartupTest, AHandlerRaisingWhileTheFinalisersRunIsReportedAndTheQuitStillGivesZero) {
    struct Report {
        std::string className, message;
        // The number of open windows when the report arrives tells whether the finalisers had
        // already closed the game window.
        std::size_t openWindows;
    };
    std::vector<Report> reports;
    // The reporter captures reports by reference, so it is cleared after the run, before reports
    // goes out of scope.
    fw::SetUnhandledExceptionReporter([&](const std::string& c, const std::string& m) {
        reports.push_back({c, m, fw::OpenWindows().size()});
    });
    // Due before the loop ends, but fired only by the finalisers' event pass: a timer started
    // in the middle of a timer pass waits for the next pass, and there is none before the quit.
    auto late = std::make_shared<fw::Timer>();
    late->Action.Attach(
        [](const fw::ObjectRef&) { throw fw::NilObjectException("raised in the finalisers"); });
    bool quitChosen = false;
    auto probe = std::make_shared<fw::Timer>();
    probe->Action.Attach([&](const fw::ObjectRef&) {
        auto window = fw::RuntimeCheckCast<game::KarutaWindow>(
            fw::GetImplicitWindow("KarutaWindow.KarutaWindow"));
        if (!window || !window->FileQuit()) {
            fw::Application::Quit(98);
            return;
        }
        // Armed inside the probe's own timer pass, so it cannot fire until the next pass.
        late->SetPeriod(1);
        late->SetRunMode(fw::Timer::Single);
        // Waiting past the 1 ms period makes the late timer already due when the quit is chosen,
        // so only the order of passes holds it back.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Proves that the quit item was reached, not the fallback Quit(98).
        quitChosen = true;
        window->FileQuit()->Choose();
    });
    probe->SetPeriod(1);
    probe->SetRunMode(fw::Timer::Single);
    auto guard = fw::testing::QuitGuard();

    const int exitCode = shell::wWinMain(nullptr, nullptr, L"", 10);
    guard->SetRunMode(fw::Timer::Off);
    fw::SetUnhandledExceptionReporter({});

    EXPECT_TRUE(quitChosen);
    EXPECT_EQ(exitCode, 0);
    // Exactly one report, and the exit code stays 0 even though a handler raised.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].className, "NilObjectException");
    EXPECT_EQ(reports[0].message, "raised in the finalisers");
    // The quit item leaves the game window open; only the finalisers close it.
    EXPECT_EQ(reports[0].openWindows, 0u);
}

}  // namespace
