// UTF-16 <-> UTF-8, the only code page the program uses. Invalid input is replaced by U+FFFD
// (one per maximal ill-formed part) unless the caller asks for strict conversion.

#include <climits>
#include <cstring>
#include <string>

#include "win32/windows_api.h"

namespace {

void textAppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void textAppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 | (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
    }
}

// False when the input holds an unpaired surrogate and `strict` is set.
bool textUtf16ToUtf8(const char16_t* in, size_t count, bool strict, std::string& out) {
    for (size_t i = 0; i < count; ++i) {
        const char16_t u = in[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count && in[i + 1] >= 0xDC00 &&
            in[i + 1] <= 0xDFFF) {
            textAppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (in[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            if (strict) return false;
            textAppendUtf8(out, 0xFFFD);
        } else {
            textAppendUtf8(out, u);
        }
    }
    return true;
}

// The valid range of the second byte of a sequence led by `lead`, and the sequence length;
// length 0 for a byte that cannot lead a sequence.
struct TextUtf8Lead {
    int length;
    unsigned char low;
    unsigned char high;
};

TextUtf8Lead textUtf8Lead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};  // no encoded surrogates
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

bool textUtf8ToUtf16(const unsigned char* in, size_t count, bool strict, std::u16string& out) {
    size_t i = 0;
    while (i < count) {
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        const TextUtf8Lead info = textUtf8Lead(lead);
        char32_t cp = 0;
        int taken = 1;
        bool complete = false;
        if (info.length > 0) {
            cp = lead & (0xFF >> (info.length + 1));
            while (taken < info.length && i + taken < count) {
                const unsigned char c = in[i + taken];
                const unsigned char low = taken == 1 ? info.low : 0x80;
                const unsigned char high = taken == 1 ? info.high : 0xBF;
                if (c < low || c > high) break;
                cp = (cp << 6) | (c & 0x3F);
                ++taken;
            }
            complete = taken == info.length;
        }
        if (!complete) {
            if (strict) return false;
            out.push_back(u'\uFFFD');
        } else {
            textAppendUtf16(out, cp);
        }
        i += taken;
    }
    return true;
}

}  // namespace

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar,
                        LPBOOL lpUsedDefaultChar) {
    if (CodePage != CP_UTF8 || lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr ||
        lpWideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (cbMultiByte > 0 && lpMultiByteStr == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if ((dwFlags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS)) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    size_t count = static_cast<size_t>(cchWideChar);
    if (cchWideChar == -1) count = std::char_traits<char16_t>::length(lpWideCharStr) + 1;
    std::string out;
    if (!textUtf16ToUtf8(lpWideCharStr, count, (dwFlags & WC_ERR_INVALID_CHARS) != 0, out)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    if (out.size() > static_cast<size_t>(INT_MAX) ||
        (cbMultiByte > 0 && out.size() > static_cast<size_t>(cbMultiByte))) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (cbMultiByte > 0) std::memcpy(lpMultiByteStr, out.data(), out.size());
    return static_cast<int>(out.size());
}

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
    if (CodePage != CP_UTF8 || lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 ||
        cchWideChar < 0 || (cchWideChar > 0 && lpWideCharStr == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if ((dwFlags & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS)) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    size_t count = static_cast<size_t>(cbMultiByte);
    if (cbMultiByte == -1) count = std::strlen(lpMultiByteStr) + 1;
    std::u16string out;
    if (!textUtf8ToUtf16(reinterpret_cast<const unsigned char*>(lpMultiByteStr), count,
                         (dwFlags & MB_ERR_INVALID_CHARS) != 0, out)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    if (out.size() > static_cast<size_t>(INT_MAX) ||
        (cchWideChar > 0 && out.size() > static_cast<size_t>(cchWideChar))) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (cchWideChar > 0) std::memcpy(lpWideCharStr, out.data(), out.size() * sizeof(char16_t));
    return static_cast<int>(out.size());
}
