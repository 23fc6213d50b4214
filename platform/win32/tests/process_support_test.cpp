#include <gtest/gtest.h>

#include "win32/win32_testing.h"
#include "win32/windows_api.h"

namespace {

TEST(ProcessSupportTest, ComStartsAndStopsQuietly) {
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    CoUninitialize();
}

TEST(ProcessSupportTest, DarkTitleBarIsRecordedPerWindow) {
    const auto window = reinterpret_cast<HWND>(0x1001);
    const auto other = reinterpret_cast<HWND>(0x1002);
    EXPECT_EQ(win32::darkTitleBar(window), std::nullopt);
    BOOL dark = TRUE;
    EXPECT_EQ(DwmSetWindowAttribute(window, DWMWA_USE_IMMERSIVE_DARK_MODE, &dark, sizeof(dark)),
              S_OK);
    EXPECT_EQ(win32::darkTitleBar(window), true);
    dark = FALSE;
    EXPECT_EQ(DwmSetWindowAttribute(window, DWMWA_USE_IMMERSIVE_DARK_MODE, &dark, sizeof(dark)),
              S_OK);
    EXPECT_EQ(win32::darkTitleBar(window), false);
    EXPECT_EQ(win32::darkTitleBar(other), std::nullopt);

    // Malformed calls change nothing.
    dark = TRUE;
    EXPECT_EQ(DwmSetWindowAttribute(window, DWMWA_USE_IMMERSIVE_DARK_MODE, &dark, 1), E_INVALIDARG);
    EXPECT_EQ(DwmSetWindowAttribute(window, DWMWA_USE_IMMERSIVE_DARK_MODE, nullptr, 4),
              E_INVALIDARG);
    EXPECT_EQ(DwmSetWindowAttribute(nullptr, DWMWA_USE_IMMERSIVE_DARK_MODE, &dark, 4), E_HANDLE);
    EXPECT_EQ(DwmSetWindowAttribute(window, 33, &dark, 4), S_OK);
    EXPECT_EQ(win32::darkTitleBar(window), false);
}

TEST(ProcessSupportTest, NoNewConsoleIsEverOpened) {
    SetLastError(0);
    EXPECT_EQ(AllocConsole(), FALSE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

}  // namespace
