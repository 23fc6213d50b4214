#pragma once

// The part of the Windows API that the runner and the plug-ins call. On Windows the system's own
// headers are used; elsewhere this file declares the same names with the same types, values and
// contracts, implemented over POSIX and Qt (see platform/win32/src). Code written against it
// therefore reads like ordinary Windows code and compiles on both.
//
// Wide strings are UTF-16 on both sides: WCHAR is char16_t here (wchar_t is 32-bit on Linux), and
// ZENTIL_W("text") makes a literal of the right kind on each platform.

#if defined(_WIN32)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <dwmapi.h>
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#define ZENTIL_W(text) L##text

#else  // POSIX

#include <cstdint>

#define ZENTIL_W(text) u##text

// ---- Basic types -------------------------------------------------------------------------------

typedef uint8_t BYTE;
typedef uint8_t BOOLEAN;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int32_t BOOL;
typedef int INT;
typedef unsigned int UINT;
typedef uint64_t ULONGLONG;
typedef int32_t HRESULT;
typedef LONG LSTATUS;
typedef char CHAR;
typedef char16_t WCHAR;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef DWORD* LPDWORD;
typedef BOOL* LPBOOL;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef const CHAR* LPCCH;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef const WCHAR* LPCWCH;
typedef uintptr_t ULONG_PTR;

// Opaque handles. A window handle here is whatever the caller uses to name its top-level window
// (the runner passes its QWindow's id).
typedef struct HWND__* HWND;
typedef struct HKEY__* HKEY;
typedef struct HINSTANCE__* HINSTANCE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// ---- Status codes ------------------------------------------------------------------------------

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_INVALID_DATA 13L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MORE_DATA 234L
#define ERROR_INVALID_FLAGS 1004L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_UNSUPPORTED_TYPE 1630L

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_INVALIDARG ((HRESULT)0x80070057)
#define E_HANDLE ((HRESULT)0x80070006)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

DWORD GetLastError();
void SetLastError(DWORD error);

// ---- Registry ----------------------------------------------------------------------------------
// Backed by a JSON file (see registry.cpp for its form): the file named by the environment
// variable ZENTIL_WIN32_REGISTRY, else "ZentilFnB/win32_registry.json" in the user's config
// folder. The file is read afresh on every call.

#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))

#define REG_NONE 0
#define REG_SZ 1
#define REG_DWORD 4
#define REG_QWORD 11

#define RRF_RT_REG_NONE 0x00000001
#define RRF_RT_REG_SZ 0x00000002
#define RRF_RT_REG_DWORD 0x00000010
#define RRF_RT_REG_QWORD 0x00000040
#define RRF_RT_ANY 0x0000ffff
#define RRF_ZEROONFAILURE 0x20000000

// Status 0 on success; ERROR_FILE_NOT_FOUND (2) when the key or value does not exist;
// ERROR_UNSUPPORTED_TYPE when the value's type is not among `dwFlags`; ERROR_MORE_DATA (234) when
// `*pcbData` is smaller than the data (the needed size is then stored in `*pcbData`). Strings are
// copied with their terminator, which `*pcbData` counts.
LSTATUS RegGetValueW(HKEY hkey, LPCWSTR lpSubKey, LPCWSTR lpValue, DWORD dwFlags, LPDWORD pdwType,
                     PVOID pvData, LPDWORD pcbData);

// ---- Time --------------------------------------------------------------------------------------

typedef struct _SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
} SYSTEMTIME, *PSYSTEMTIME, *LPSYSTEMTIME;

typedef struct _FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;

typedef struct _TIME_DYNAMIC_ZONE_INFORMATION {
    LONG Bias;  // minutes; UTC = local time + Bias
    WCHAR StandardName[32];
    SYSTEMTIME StandardDate;
    LONG StandardBias;
    WCHAR DaylightName[32];
    SYSTEMTIME DaylightDate;
    LONG DaylightBias;
    WCHAR TimeZoneKeyName[128];
    BOOLEAN DynamicDaylightTimeDisabled;
} DYNAMIC_TIME_ZONE_INFORMATION, *PDYNAMIC_TIME_ZONE_INFORMATION;

#define TIME_ZONE_ID_UNKNOWN 0u
#define TIME_ZONE_ID_STANDARD 1u
#define TIME_ZONE_ID_DAYLIGHT 2u
#define TIME_ZONE_ID_INVALID ((DWORD)0xFFFFFFFF)

// The host's local time zone as Windows describes it for the current year: 0 when the zone has
// no daylight time this year, 1 while standard time is in force, 2 while daylight time is.
DWORD GetDynamicTimeZoneInformation(PDYNAMIC_TIME_ZONE_INFORMATION pTimeZoneInformation);

// Milliseconds since the system started, sleep included; never follows the wall clock.
ULONGLONG GetTickCount64();

// The wall clock in 100-nanosecond units since 1601-01-01 00:00 UTC.
void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);

// ---- Text --------------------------------------------------------------------------------------

#define CP_UTF8 65001u
#define WC_ERR_INVALID_CHARS 0x00000080
#define MB_ERR_INVALID_CHARS 0x00000008

// UTF-16 to UTF-8 (only CP_UTF8). `cchWideChar` -1 means "up to and including the terminator".
// With `cbMultiByte` 0 the needed size is returned. Unpaired surrogates become U+FFFD, or fail
// with ERROR_NO_UNICODE_TRANSLATION under WC_ERR_INVALID_CHARS. 0 on failure (see GetLastError).
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);

// UTF-8 to UTF-16 (only CP_UTF8), the mirror of WideCharToMultiByte.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);

// ---- Shell -------------------------------------------------------------------------------------

#define SW_SHOWNORMAL 1
#define SE_ERR_FNF 2
#define SE_ERR_NOASSOC 31

// Opens "ms-settings:dateandtime" (verb "open" or none) with the desktop's own date and time
// settings when a known settings program is installed; it is started detached, without a shell.
// Returns a value greater than 32 on success, SE_ERR_NOASSOC when nothing can open the target.
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                        LPCWSTR lpDirectory, INT nShowCmd);

// ---- COM ---------------------------------------------------------------------------------------

#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED 0x0

// Nothing here needs COM; both succeed and do nothing.
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
void CoUninitialize();

// ---- Desktop window manager --------------------------------------------------------------------

#define DWMWA_USE_IMMERSIVE_DARK_MODE 20

// Attribute 20 (a 4-byte BOOL) is recorded per window (see win32_testing.h) and otherwise has no
// effect here; other attributes are accepted and ignored.
HRESULT DwmSetWindowAttribute(HWND hwnd, DWORD dwAttribute, LPCVOID pvAttribute, DWORD cbAttribute);

// ---- Console and debugger ----------------------------------------------------------------------

#define ATTACH_PARENT_PROCESS ((DWORD)-1)

// A POSIX process already writes to the streams its parent gave it. AttachConsole answers TRUE
// when one of them is a terminal (the parent has a console), else FALSE with
// ERROR_INVALID_HANDLE. AllocConsole never opens a new one: FALSE with ERROR_ACCESS_DENIED, as
// Windows answers for a process that already has its console, so no stream is reopened.
BOOL AttachConsole(DWORD dwProcessId);
BOOL AllocConsole();
// TRUE when a tracer (a debugger) is attached to this process.
BOOL IsDebuggerPresent();

#endif  // _WIN32
