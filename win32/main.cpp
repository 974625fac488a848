// The Windows program: reads the command line, then opens the main window and runs
// the message loop, in which the main window sees every key first.
#include "board/commandline.h"
#include "board/language.h"
#include "board/layout.h"
#include "board/statistics.h"
#include "board/texts.h"
#include "engine/kernelchoice.h"
#include "stats/recorder.h"
#include "win32/accessible.h"
#include "win32/keyrepeat.h"
#include "win32/language.h"
#include "win32/looks.h"
#include "win32/mainwindow.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <optional>
#include <string>

namespace {

// A GUI program has no console of its own: it writes where its output was sent, or
// else to the console it was started from.
void print(const std::string &text, bool error)
{
    HANDLE out = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (!out || out == INVALID_HANDLE_VALUE || GetFileType(out) == FILE_TYPE_UNKNOWN) {
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return;
        out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                          nullptr);
        if (out == INVALID_HANDLE_VALUE)
            return;
    }
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(out, &mode)) {
        std::wstring wide;
        for (wchar_t c : tarvik::win32::widen(text)) {
            if (c == L'\n')
                wide += L'\r';
            wide += c;
        }
        WriteConsoleW(out, wide.data(), DWORD(wide.size()), &written, nullptr);
    } else {
        WriteFile(out, text.data(), DWORD(text.size()), &written, nullptr);
    }
}

// Windows' own words for `error`, in the user's language.
std::wstring systemMessage(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring out = n ? std::wstring(text, n) : L"error " + std::to_wstring(error);
    if (text)
        LocalFree(text);
    while (!out.empty() && (out.back() == L'\n' || out.back() == L'\r'))
        out.pop_back();
    return out + L'\n';
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show)
{
    // The engine's kernel first: one it cannot run stops the program before anything else.
    if (const std::optional<std::string> refusal = tarvik::engine::chooseKernel()) {
        print(*refusal + "\n", true);
        return 2;
    }
    // In the user's language, --help too.
    tarvik::board::useLanguage(tarvik::board::chooseLanguage(tarvik::win32::preferredLanguages()));
    int argc = 0;
    LPWSTR *argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> arguments;
    if (argv) {  // else no memory for them: the game is played
        for (int i = 1; i < argc; ++i)
            arguments.push_back(tarvik::win32::narrow(argv[i]));
        LocalFree(argv);
    }
    // Windows' own "/?" asks for the help too; no option is the toolkit's.
    const tarvik::board::CommandLine commandLine =
        tarvik::board::readCommandLine(arguments, {TARVIK_PROGRAM, TARVIK_VERSION});
    if (commandLine.request == tarvik::board::Request::Statistics) {
        const tarvik::stats::Loaded loaded = tarvik::stats::Store::atDefaultPlace().load();
        if (loaded.problem) {
            print(tarvik::board::problemText(*loaded.problem) + "\n", true);
            return 1;
        }
        print(tarvik::board::statisticsText(tarvik::stats::summarize(loaded)), false);
        return 0;
    }
    if (commandLine.request != tarvik::board::Request::Play) {
        print(commandLine.output, commandLine.toErrorStream);
        return commandLine.exitCode;
    }

    // COM decodes the pictures; without it they stay black and the game goes on.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The game has one look on every Windows: its own faces, whatever is installed.
    // Without them Windows' font mapper picks the nearest face it has.
    tarvik::win32::registerFonts();

    int result = 0;
    {
        // Made before the window: the game under way when the window goes is recorded.
        tarvik::stats::Recorder recorder(tarvik::stats::Store::atDefaultPlace(), TARVIK_VERSION);
        recorder.setProblemListener(
            [](const tarvik::stats::Problem &problem) { print(tarvik::board::problemText(problem) + "\n", true); });
        tarvik::win32::MainWindow window;
        if (!window.handle()) {
            // Said where the player looks, and where a script reads.
            const std::wstring why = systemMessage(GetLastError());
            print(tarvik::win32::narrow(why), true);
            MessageBoxW(nullptr, why.c_str(),
                        tarvik::win32::widen(tarvik::board::text(tarvik::board::messageBox().caption)).c_str(),
                        MB_OK | MB_ICONERROR);
            result = 1;
        } else {
            window.recordGamesWith(recorder);
            std::optional<tarvik::win32::AccessibleExports> exports;
            if (SUCCEEDED(com))
                exports.emplace(window.handle());
            const tarvik::win32::ModalKeyRepeatFilter modalRepeats;
            window.show(show);
            MSG message{};
            BOOL got;
            while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
                if (got == -1) {  // no message to read: nothing more can happen
                    result = 1;
                    break;
                }
                if (window.preview(message))
                    continue;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            if (got == 0)
                result = int(message.wParam);
        }
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return result;
}
