#include <gtest/gtest.h>

#include "common/session/user_manager.h"
#include "common/utils/business_helper.h"
#include "session/session_fakes.h"

namespace {

// The place word follows the signed-in shop's business kind and is lower-cased inside a text.
TEST(BusinessHelper, NamesThePlaceOfTheShopsBusinessKind) {
    const struct {
        const char* name;
        std::optional<std::int64_t> business;  // none: nobody signed in
        const char* key;
        BusinessHelper::Params params;
        const char* expected;
    } cases[] = {
        {"restaurant", 1, "choose", {}, "Chọn bàn"},
        {"court rental", 2, "choose", {}, "Chọn sân"},
        {"the word opens the text", 1, "empty", {}, "Bàn trống"},
        {"nobody signed in", std::nullopt, "place", {}, "Bàn"},
        {"unknown kind", 99, "list", {}, "Danh sách bàn"},
        {"placeholders",
         2,
         "change_to",
         {{"target", "A1"}, {"date", "05/03"}},
         "Đổi sang sân A1 cho ngày 05/03"},
        {"unknown key", 1, "unknown", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.business) {
            UserManager::instance().setUser(
                std::make_shared<session_fakes::Account>(QStringList{}, c.business));
        } else {
            UserManager::instance().clear();
        }
        EXPECT_EQ(BusinessHelper::instance().getString(c.key, c.params),
                  QString::fromUtf8(c.expected));
    }
    UserManager::instance().setUser(std::make_shared<session_fakes::Account>(QStringList{}, 2));
    EXPECT_EQ(BusinessHelper::instance().business(), BusinessArea::courtRent);
    UserManager::instance().clear();
}

}  // namespace
