/*
 * Carries the process from its entry to the exit code: wWinMain passes the fixed initialiser table
 * to RunProgram, which starts the framework and runs the initialisers, then Main, then the
 * finalisers. Main first rethrows any exception an initialiser left, installs the exception
 * helper, and then runs EarlyStartup to build the App object. It then gives LateStartup to the
 * framework as a delegate, and LateStartup opens the game window before RuntimeRun runs the event
 * loop. The order matters: App::Lookup and MenuBar1::Implicit rely on class records and instances
 * that only the initialisers create.
 */
#include "shell/Startup.h"

#include <exception>

#include "fw/Application.h"
#include "fw/Event.h"
#include "game/CardCanvas.h"
#include "game/FudaCanvas.h"
#include "game/KarutaWindow.h"
#include "game/MessageWindow.h"
#include "game/wrapper_MyTimer.h"
#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/MenuBar1.h"
#include "shell/resources/Version.h"

namespace shell {

// The 10 has to grow with each entry you add; a list with fewer than 10 entries still compiles and
// leaves null pointers at the end of the table.
const std::array<fw::Initializer, 10> kInitializers = {
    &FileTypes::pAllFileTypes_Init,
    &FileTypes::pText_Init,
    &game::KarutaWindow::wrapper_MyTimer::ctblinit,
    &game::CardCanvas::ctblinit,
    &game::FudaCanvas::ctblinit,
    &game::KarutaWindow::ctblinit,
    &MenuBar1::implicitInstance_Init,
    &MenuBar1::ctblinit,
    &App::ctblinit,
    &game::MessageWindow::ctblinit,
};

const fw::PluginEntry kPluginTable[] = {{nullptr, nullptr, nullptr}};

int wWinMain(void* instance, void* previousInstance, const wchar_t* commandLine, int showMode) {
    return RunProgram(kInitializers, instance, previousInstance, commandLine, showMode);
}

int RunProgram(std::span<const fw::Initializer> initializers, void* instance,
               void* previousInstance, const wchar_t* commandLine, int showMode) {
    // RuntimeInit comes first because the initialisers run against the framework it starts.
    fw::RuntimeInit(instance, previousInstance, commandLine, showMode);
    fw::RuntimePerformInitializers(initializers);
    try {
        Main();
    } catch (...) {
        // Only what the default handler itself raised gets here. The run ends all the same:
        // the finalisers run and RuntimeExit still gives the exit code.
    }
    // The catch above swallows everything, so the finalisers run whether Main returned normally or
    // threw.
    fw::RuntimePerformFinalizers();
    return fw::RuntimeExit();
}

void Main() {
    try {
        // An initialiser's exception ends start-up before its first step.
        if (auto pending = fw::TakePendingException()) std::rethrow_exception(pending);
        {
            // The signature string tells the runtime what the helper looks like: two pointers in,
            // an Object out.
            auto helper = fw::RuntimeCreateDelegate(&fw::CallFunctionWithExceptionHandling,
                                                    "( Ptr, Ptr ) as Object");
            fw::RuntimeSetExceptionHelper(helper->FunctionPointer());
        }
        fw::StampFrameworkVersion(2021.011);
        EarlyStartup();
        {
            // LateStartup reaches the framework only through this delegate's function pointer; the
            // empty signature matches a function with no arguments and no return value.
            auto late = fw::RuntimeCreateDelegate(&LateStartup, "(  )");
            fw::RunFrameworkInitialization(late->FunctionPointer());
        }
        fw::RuntimeRun();
    } catch (...) {
        fw::UnhandledException(std::current_exception());
    }
}

void EarlyStartup() {
    fw::Application::SetSupportsHiDPI(true);
    fw::RuntimeInitExternalClasses();
    fw::InitPluginEntrypoints(kPluginTable);
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
}

void InitFileTypes() { FileTypes::Initialize(); }

void NewAppInstance() {
    // App::Lookup finds the class record made by App::ctblinit in kInitializers, and
    // RuntimeCheckCast makes sure the new object really is an App.
    auto app = fw::RuntimeCheckCast<App>(fw::RuntimeNewObject(App::Lookup()));
    app->Constructor();
    app->x_SetVersionData(UKISOMI_VERSION_MAJOR, UKISOMI_VERSION_MINOR, UKISOMI_VERSION_PATCH, 0, 3,
                          UKISOMI_AUTHOR_LINE, "1.0", "");
    app->SanityCheckWDDM();
    // MenuBar1::implicitInstance_Init in the initialiser table prepares this instance.
    app->SetMenuBar(MenuBar1::Implicit());
    // The App is registered only after its version data and menu bar are set.
    fw::RuntimeRegisterAppObject(app);
}

void ApplicationAddMenuHandlers() {}

void LateStartup() { MakeDefaultView(); }

// The game window opens itself: its design values make it visible.
void MakeDefaultView() { game::KarutaWindow::Implicit(); }

}  // namespace shell
