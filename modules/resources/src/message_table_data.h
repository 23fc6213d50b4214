#pragma once

#include <cstdint>

// One locale's table as the generator writes it: every entry's bytes in one blob, entry i
// spanning [offsets[i], offsets[i + 1]), and its kind (0 absent, 1 plain text, 2 parameter
// message). Indexed by TextKey.
struct RawMessageTable {
    const char* locale;
    const char* blob;
    const std::uint32_t* offsets;
    const std::uint8_t* kinds;
    int count;
};

extern const RawMessageTable kRawMessagesVi;
extern const RawMessageTable kRawMessagesEn;
extern const RawMessageTable kRawMessagesJa;
extern const RawMessageTable kRawMessagesKo;
extern const RawMessageTable kRawMessagesZh;
