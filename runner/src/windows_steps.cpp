#include "windows_steps.h"

#include <QWidget>
#include <cstdio>
#include <iostream>

#include "win32/windows_api.h"
#if !defined(_WIN32)
#include "win32/win32_testing.h"
#endif

namespace runner {
namespace {

HWND windowsStepsHandle(QWidget* window) {
    return reinterpret_cast<HWND>(window->winId());
}

}  // namespace

void prepareConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) return;  // our streams already reach it
    if (!IsDebuggerPresent() || !AllocConsole()) return;
#if defined(_WIN32)
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout)) _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr)) _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
#endif
}

void startCom() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void stopCom() {
    CoUninitialize();
}

TitleBarTheme applyTitleBarTheme(QWidget* window) {
    DWORD light = 1;
    DWORD size = sizeof(light);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER,
                     ZENTIL_W("Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
                     ZENTIL_W("AppsUseLightTheme"), RRF_RT_REG_DWORD, nullptr, &light, &size);
    if (status != ERROR_SUCCESS) return TitleBarTheme::unchanged;
    const BOOL dark = light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(windowsStepsHandle(window), DWMWA_USE_IMMERSIVE_DARK_MODE, &dark,
                          sizeof(dark));
    return dark ? TitleBarTheme::dark : TitleBarTheme::light;
}

TitleBarTheme recordedTitleBarTheme(QWidget* window) {
#if defined(_WIN32)
    Q_UNUSED(window);
    return TitleBarTheme::unchanged;
#else
    std::optional<bool> dark = win32::darkTitleBar(windowsStepsHandle(window));
    if (!dark) return TitleBarTheme::unchanged;
    return *dark ? TitleBarTheme::dark : TitleBarTheme::light;
#endif
}

}  // namespace runner
