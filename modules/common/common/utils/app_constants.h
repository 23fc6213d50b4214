#pragma once

#include <array>
#include <chrono>
#include <cstdint>

// Constant tables shared by the formatting helpers and the HTTP client.
struct AppConstants {
    struct Letter {
        std::int64_t threshold;
        char letter;
    };
    // Magnitude letters for short amounts, from the largest down; the order matters.
    static constexpr std::array<Letter, 4> letters = {{
        {1000000000000LL, 'T'},
        {1000000000LL, 'B'},
        {1000000LL, 'M'},
        {1000LL, 'K'},
    }};

    // Letters with Vietnamese diacritics (precomposed, case-sensitive), group i replaced by the
    // i-th letter of "aAeEoOuUiIdDyY" when diacritics are removed.
    static constexpr std::array<const char*, 14> vietnameseRegex = {
        "à|á|ạ|ả|ã|â|ầ|ấ|ậ|ẩ|ẫ|ă|ằ|ắ|ặ|ẳ|ẵ",
        "À|Á|Ạ|Ả|Ã|Â|Ầ|Ấ|Ậ|Ẩ|Ẫ|Ă|Ằ|Ắ|Ặ|Ẳ|Ẵ",
        "è|é|ẹ|ẻ|ẽ|ê|ề|ế|ệ|ể|ễ",
        "È|É|Ẹ|Ẻ|Ẽ|Ê|Ề|Ế|Ệ|Ể|Ễ",
        "ò|ó|ọ|ỏ|õ|ô|ồ|ố|ộ|ổ|ỗ|ơ|ờ|ớ|ợ|ở|ỡ",
        "Ò|Ó|Ọ|Ỏ|Õ|Ô|Ồ|Ố|Ộ|Ổ|Ỗ|Ơ|Ờ|Ớ|Ợ|Ở|Ỡ",
        "ù|ú|ụ|ủ|ũ|ư|ừ|ứ|ự|ử|ữ",
        "Ù|Ú|Ụ|Ủ|Ũ|Ư|Ừ|Ứ|Ự|Ử|Ữ",
        "ì|í|ị|ỉ|ĩ",
        "Ì|Í|Ị|Ỉ|Ĩ",
        "đ",
        "Đ",
        "ỳ|ý|ỵ|ỷ|ỹ",
        "Ỳ|Ý|Ỵ|Ỷ|Ỹ",
    };
    static constexpr const char* vietnameseReplacements = "aAeEoOuUiIdDyY";
};

struct RetryOnErrorConstants {
    // The wait before the HTTP client retries a call.
    static constexpr std::chrono::seconds retryInterval{2};
};
