#include "suggestion_note/suggestion_note_blocs.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <stdexcept>

#include "resources/app_locale.h"
#include "resources/s.h"

namespace {

using namespace ListSuggestionNoteEvents;
using namespace AddSuggestionNoteEvents;

constexpr std::int64_t kSuggestionShopId = 77;

struct SuggestionServer {
    ShopOptions options;
    bool failSend = false;
    std::vector<Json> sent;
    std::vector<QString> toasts;
    int errorsLogged = 0;

    SuggestionNoteEnvironment environment() {
        SuggestionNoteEnvironment env;
        env.fetchShopOptions = [this](std::int64_t) -> QCoro::Task<ShopOptions> {
            co_return ShopOptions(options);  // a copy: co_return moves from what it names
        };
        env.updateShopOptions = [this](Json changes) -> QCoro::Task<void> {
            if (failSend) throw std::runtime_error("no route to host");
            sent.push_back(changes);
            options.noteSuggestion = QString::fromStdString(changes["note_suggestion"].get<std::string>());
            co_return;
        };
        env.showToastSuccess = [this](const QString& t) { toasts.push_back(t); };
        env.showToastError = [this](const QString& t) { toasts.push_back(t); };
        env.logError = [this](std::exception_ptr) { ++errorsLogged; };
        return env;
    }
};

void suggestionDrain() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

class SuggestionNoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        branch.shopId = kSuggestionShopId;
    }
    ShopBranch branch;
    SuggestionServer shop;
};

TEST_F(SuggestionNoteTest, TheListShowsTheKindsAskedFor) {
    struct Case {
        const char* name;
        QString stored;
        std::optional<SuggestionEnum> only;
        Json want;
    } cases[] = {
        {"no setting", QStringLiteral("{}"), std::nullopt, Json::object()},
        {"unreadable", QStringLiteral("{oops"), std::nullopt, Json::object()},
        {"one kind of two", QStringLiteral(R"({"bill_note":["Ít đá"],"discount":["Sinh viên"]})"),
         SuggestionEnum::discount, Json::parse(R"({"discount":["Sinh viên"]})")},
        {"a kind the shop lacks", QStringLiteral(R"({"bill_note":["Ít đá"]})"),
         SuggestionEnum::discount, Json::object()},
        {"a lone text reads as a list of one", QStringLiteral(R"({"bill_note":"Ít đá"})"),
         std::nullopt, Json::parse(R"({"bill_note":["Ít đá"]})")},
        {"a value that is no text", QStringLiteral(R"({"bill_note":{"a":1}})"), std::nullopt,
         Json::parse(R"({"bill_note":[]})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop.options.noteSuggestion = c.stored;
        ListSuggestionNoteBloc bloc(shop.environment(), branch);
        bloc.add(ListSuggestionNoteEvents::OnInit{{c.only, true}});
        suggestionDrain();
        EXPECT_FALSE(bloc.state().isLoading);
        EXPECT_EQ(bloc.state().suggestionMap, c.want);
    }
}

TEST_F(SuggestionNoteTest, PickedTextsFollowTheOrderOfSelection) {
    ListSuggestionNoteBloc bloc(shop.environment(), branch);
    for (const char* text : {"Ít đá", "Không hành", "Ít đá"})
        bloc.add(OnToggleSuggestionSelection{QString::fromUtf8(text)});
    suggestionDrain();
    EXPECT_EQ(bloc.pickedText(), QStringLiteral("Không hành"));
    bloc.add(OnToggleSuggestionSelection{QStringLiteral("Ít đá")});
    suggestionDrain();
    EXPECT_EQ(bloc.pickedText(), QStringLiteral("Không hành, Ít đá"));
}

TEST_F(SuggestionNoteTest, TheFormEditsItsCopyAndSavesOntoWhatTheServerHoldsThen) {
    shop.options.noteSuggestion = QStringLiteral(R"({"bill_note":["Ít đá"],"surcharge":["Lễ"]})");
    AddSuggestionNoteArgs args;
    args.suggestionMap = SuggestionNotes::read(shop.options.noteSuggestion);
    args.shopBranch = branch;
    AddSuggestionNoteBloc form(shop.environment(), args);
    form.add(AddSuggestionNoteEvents::OnInit{});
    form.add(OnAddSuggestion{QStringLiteral("Mang về")});
    form.add(OnAddSuggestion{QStringLiteral("Mang về")});
    form.add(OnAddSuggestion{QStringLiteral("   ")});
    form.add(OnAddSuggestion{QString(kSuggestionNoteMaxLength + 1, QLatin1Char('x'))});
    form.add(OnRemoveSuggestion{QStringLiteral("Ít đá")});
    form.add(OnChangeSuggestion{SuggestionEnum::cancelBill});
    form.add(OnAddSuggestion{QStringLiteral("Khách về")});
    suggestionDrain();
    EXPECT_EQ(form.state().currentSuggestionList, QStringList{"Khách về"});
    EXPECT_TRUE(shop.sent.empty());  // nothing stored before "Lưu"

    // Meanwhile another device adds a bill note and a surcharge text.
    shop.options.noteSuggestion =
        QStringLiteral(R"({"bill_note":["Ít đá","Nhiều sữa"],"surcharge":["Lễ","Tết"]})");
    SuggestionNoteMap saved;
    form.add(OnSave{[&](const SuggestionNoteMap& map) { saved = map; }});
    suggestionDrain();
    const Json want = Json::parse(
        R"({"bill_note":["Nhiều sữa","Mang về","Mang về","   "],"surcharge":["Lễ","Tết"],"bill_cancellation":["Khách về"]})");
    EXPECT_EQ(saved, want);
    ASSERT_EQ(shop.sent.size(), 1u);
    EXPECT_EQ(Json::parse(shop.sent[0]["note_suggestion"].get<std::string>()), want);
    EXPECT_EQ(shop.sent[0]["shop_id"], kSuggestionShopId);
    EXPECT_EQ(shop.toasts.back(), QStringLiteral("Cập nhật thành công"));
}

TEST_F(SuggestionNoteTest, AFailedSaveKeepsTheFormAndSaysSo) {
    AddSuggestionNoteArgs args;
    args.shopBranch = branch;
    args.item = SuggestionEnum::discount;
    AddSuggestionNoteBloc form(shop.environment(), args);
    form.add(AddSuggestionNoteEvents::OnInit{});
    form.add(OnChangeSuggestion{SuggestionEnum::billNote});  // the kind is fixed
    form.add(OnAddSuggestion{QStringLiteral("Sinh viên")});
    shop.failSend = true;
    bool saved = false;
    form.add(OnSave{[&](const SuggestionNoteMap&) { saved = true; }});
    suggestionDrain();
    EXPECT_FALSE(saved);
    EXPECT_EQ(form.state().currentSuggestion, SuggestionEnum::discount);
    EXPECT_EQ(form.state().currentSuggestionList, QStringList{"Sinh viên"});
    EXPECT_EQ(shop.errorsLogged, 1);
    EXPECT_EQ(shop.toasts, std::vector<QString>{"Đã có lỗi xảy ra"});
    shop.failSend = false;
    form.add(OnSave{[&](const SuggestionNoteMap&) { saved = true; }});
    suggestionDrain();
    EXPECT_TRUE(saved);
    EXPECT_EQ(SuggestionNotes::listOf(SuggestionNotes::read(shop.options.noteSuggestion),
                                      SuggestionEnum::discount),
              QStringList{"Sinh viên"});
}

}  // namespace
