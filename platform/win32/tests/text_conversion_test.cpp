#include <gtest/gtest.h>

#include <string>

#include "win32/windows_api.h"

namespace {

struct Utf8Result {
    int size;
    DWORD error;
    std::string text;
};

Utf8Result toUtf8(const std::u16string& in, DWORD flags = 0, int count = -2) {
    if (count == -2) count = static_cast<int>(in.size());
    SetLastError(0);
    const int size =
        WideCharToMultiByte(CP_UTF8, flags, in.data(), count, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {size, GetLastError(), {}};
    std::string out(size, '\0');
    const int written =
        WideCharToMultiByte(CP_UTF8, flags, in.data(), count, out.data(), size, nullptr, nullptr);
    EXPECT_EQ(written, size);
    return {written, GetLastError(), out};
}

TEST(TextConversionTest, Utf16ToUtf8) {
    struct Case {
        std::u16string in;
        DWORD flags;
        int size;
        DWORD error;
        std::string out;
    };
    const std::u16string loneHigh{u'a', char16_t(0xD83D), u'b'};
    const std::u16string loneLow{char16_t(0xDE00), u'z'};
    const std::u16string highAtEnd{u'x', char16_t(0xD800)};
    for (const Case& c : {
             Case{u"NTP", 0, 3, 0, "NTP"},
             Case{u"Giờ Việt Nam", 0, 16, 0, "Giờ Việt Nam"},
             Case{u"時間😀", 0, 10, 0, "時間😀"},
             Case{loneHigh, 0, 5, 0,
                  "a\xEF\xBF\xBD"
                  "b"},
             Case{loneLow, 0, 4, 0, "\xEF\xBF\xBDz"},
             Case{highAtEnd, 0, 4, 0, "x\xEF\xBF\xBD"},
             Case{loneHigh, WC_ERR_INVALID_CHARS, 0, ERROR_NO_UNICODE_TRANSLATION, ""},
             Case{u"ok😀", WC_ERR_INVALID_CHARS, 6, 0, "ok😀"},
         }) {
        SCOPED_TRACE(c.out);
        const Utf8Result r = toUtf8(c.in, c.flags);
        EXPECT_EQ(r.size, c.size);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.text, c.out);
    }
}

TEST(TextConversionTest, TerminatedInputCountsTheTerminator) {
    const Utf8Result r = toUtf8(u"Hà", 0, -1);
    EXPECT_EQ(r.size, 4);
    EXPECT_EQ(r.text, std::string("H\xC3\xA0", 4));
    EXPECT_EQ(toUtf8(u"", 0, -1).size, 1);
}

TEST(TextConversionTest, RefusalsSetTheLastError) {
    const std::u16string in = u"Việt";
    char small[3] = {'#', '#', '#'};
    struct Case {
        UINT codePage;
        DWORD flags;
        int count;
        char* out;
        int outSize;
        DWORD error;
    };
    for (const Case& c : {
             Case{CP_UTF8, 0, 4, small, 3, ERROR_INSUFFICIENT_BUFFER},
             Case{CP_UTF8, 0, 0, nullptr, 0, ERROR_INVALID_PARAMETER},
             Case{CP_UTF8, 0, -3, nullptr, 0, ERROR_INVALID_PARAMETER},
             Case{CP_UTF8, 0, 4, nullptr, 5, ERROR_INVALID_PARAMETER},
             Case{0, 0, 4, nullptr, 0, ERROR_INVALID_PARAMETER},
             Case{CP_UTF8, 0x400, 4, nullptr, 0, ERROR_INVALID_FLAGS},
         }) {
        SetLastError(0);
        EXPECT_EQ(WideCharToMultiByte(c.codePage, c.flags, in.data(), c.count, c.out, c.outSize,
                                      nullptr, nullptr),
                  0);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(std::string(small, 3), "###");
}

TEST(TextConversionTest, Utf8ToUtf16ReplacesEachIllFormedPart) {
    struct Case {
        std::string in;
        DWORD flags;
        int size;
        std::u16string out;
    };
    for (const Case& c : {
             Case{"Giờ 😀", 0, 6, u"Giờ 😀"},
             Case{"\xC0\x80", 0, 2, u"\uFFFD\uFFFD"},            // overlong NUL
             Case{"\xED\xA0\x80", 0, 3, u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
             Case{"\xE2\x82"
                  "A",
                  0, 2, u"\uFFFDA"},                                       // cut-off sequence
             Case{"\xF4\x90\x80\x80", 0, 4, u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
             Case{"\xF0\x9F\x98", 0, 1, u"\uFFFD"},
             Case{"ok\xFF", MB_ERR_INVALID_CHARS, 0, u""},
         }) {
        const int size = MultiByteToWideChar(CP_UTF8, c.flags, c.in.data(),
                                             static_cast<int>(c.in.size()), nullptr, 0);
        EXPECT_EQ(size, c.size) << c.in;
        if (size <= 0) continue;
        std::u16string out(size, u'\0');
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, c.flags, c.in.data(), static_cast<int>(c.in.size()),
                                      out.data(), size),
                  size);
        EXPECT_EQ(out, c.out) << c.in;
    }
}

}  // namespace
