#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <map>

#include "common/completer.h"
#include "composite/address/address_bloc.h"
#include "composite/address/address_pickers.h"
#include "widget_test_support.h"

namespace {

UnifiedProvinceDto addressProvince(std::int64_t code, const char* name) {
    UnifiedProvinceDto p;
    p.code = code;
    p.fullName = QString::fromUtf8(name);
    return p;
}
UnifiedWardDto addressWard(std::int64_t id, const char* name) {
    UnifiedWardDto w;
    w.id = id;
    w.name = QString::fromUtf8(name);
    return w;
}

// Lookups that answer only when the test says so, in the order it chooses.
struct AddressLookups {
    std::shared_ptr<Completer<QList<UnifiedProvinceDto>>> provinces = std::make_shared<Completer<QList<UnifiedProvinceDto>>>();
    std::map<std::int64_t, Completer<QList<UnifiedWardDto>>> wards;
    int provinceCalls = 0;
    QList<std::int64_t> wardCalls;
    QList<Json> wardParams;
    int errors = 0;

    AddressBloc::Env env() {
        AddressBloc::Env env;
        env.getProvinces = [this](Json) -> QCoro::Task<QList<UnifiedProvinceDto>> {
            ++provinceCalls;
            auto future = provinces->future();
            co_return co_await future;
        };
        env.getWards = [this](Json params, std::optional<std::int64_t> code) -> QCoro::Task<QList<UnifiedWardDto>> {
            wardCalls << code.value_or(0);
            wardParams << params;
            auto future = wards[code.value_or(0)].future();
            co_return co_await future;
        };
        env.shopId = [] { return std::optional<std::int64_t>(42); };
        env.reportError = [this](std::exception_ptr) { ++errors; };
        return env;
    }
};

void addressSettle(AddressBloc&) {
    widget_test::spin();
}

}  // namespace

TEST(AddressBloc, AnswersArrivingOutOfOrderNeverPairAProvinceWithAnothersWards) {
    const auto hanoi = addressProvince(1, "Hà Nội");
    const auto hue = addressProvince(46, "Huế");
    const QList<UnifiedWardDto> hanoiWards = {addressWard(10, "Phường Ba Đình")};
    const QList<UnifiedWardDto> hueWards = {addressWard(460, "Phường Thuận Hóa")};

    struct Case {
        const char* name;
        bool firstAnswersLast;
    };
    for (const Case c : {Case{"second province answers first", true}, Case{"answers in order", false}}) {
        SCOPED_TRACE(c.name);
        AddressLookups lookups;
        AddressBloc bloc(lookups.env());
        bloc.add(OnSelectProvince{hanoi});
        bloc.add(OnSelectProvince{hue});
        addressSettle(bloc);
        ASSERT_EQ(lookups.wardCalls, (QList<std::int64_t>{1, 46}));
        if (c.firstAnswersLast) {
            lookups.wards[46].complete(hueWards);
            lookups.wards[1].complete(hanoiWards);
        } else {
            lookups.wards[1].complete(hanoiWards);
            lookups.wards[46].complete(hueWards);
        }
        addressSettle(bloc);
        EXPECT_EQ(bloc.state().provinceSelected, hue);
        EXPECT_EQ(bloc.state().wards, hueWards);
    }
}

TEST(AddressBloc, InitialChoiceReselectionAndFailures) {
    const auto hanoi = addressProvince(1, "Hà Nội");
    const auto baDinh = addressWard(10, "Phường Ba Đình");
    AddressLookups lookups;
    AddressBloc bloc(lookups.env());
    bloc.add(OnInit{hanoi, baDinh});
    addressSettle(bloc);
    EXPECT_EQ(bloc.state().provinceSelected, hanoi);
    EXPECT_EQ(bloc.state().wardSelected, baDinh);  // kept although the province came first
    EXPECT_EQ(lookups.provinceCalls, 1);
    ASSERT_EQ(lookups.wardParams.size(), 1);
    EXPECT_EQ(lookups.wardParams[0], (Json{{"shop_id", 42}}));  // no town in the unified list

    lookups.provinces->complete({hanoi, addressProvince(46, "Huế")});
    lookups.wards[1].complete({baDinh, addressWard(11, "Phường Hoàn Kiếm")});
    addressSettle(bloc);
    EXPECT_EQ(bloc.state().newProvinces.size(), 2);
    EXPECT_EQ(bloc.state().wards.size(), 2);
    EXPECT_EQ(bloc.state().wardSelected, baDinh);

    // The same province again: nothing is cleared or reloaded.
    bloc.add(OnSelectProvince{hanoi});
    addressSettle(bloc);
    EXPECT_EQ(lookups.wardCalls.size(), 1);
    EXPECT_EQ(bloc.state().wardSelected, baDinh);

    // Another province clears the ward; its failed lookup is reported and leaves the list empty.
    bloc.add(OnSelectProvince{addressProvince(46, "Huế")});
    addressSettle(bloc);
    lookups.wards[46].completeError(std::make_exception_ptr(std::runtime_error("offline")));
    addressSettle(bloc);
    EXPECT_FALSE(bloc.state().wardSelected);
    EXPECT_TRUE(bloc.state().wards.isEmpty());
    EXPECT_EQ(lookups.errors, 1);
}

TEST(AddressAutocompleteForm, OnlyTheLatestSearchIsShown) {
    std::map<QString, Completer<QList<AddressAutocompleteDto>>> answers;
    QStringList asked;
    AddressAutocompleteForm form([&](QString query) -> QCoro::Task<QList<AddressAutocompleteDto>> {
        asked << query;
        auto future = answers[query].future();
        co_return co_await future;
    });
    const auto suggestion = [](const char* text, double lat) {
        return AddressAutocompleteDto{QString::fromUtf8(text), lat, 106.0};
    };

    form.setQuery(QStringLiteral("   "));
    form.search();
    EXPECT_TRUE(asked.isEmpty());  // blank: nothing sent

    form.setQuery(QStringLiteral(" Lê Lợi "));
    form.search();
    answers[QString::fromUtf8("Lê Lợi")].complete({suggestion("1 Lê Lợi", 10.7)});
    widget_test::spin();
    EXPECT_EQ(form.shownRows().size(), 1);

    // Two searches out; the earlier one answers last and must not replace the later one.
    form.setQuery(QStringLiteral("Hai Bà Trưng"));
    form.search();
    EXPECT_TRUE(form.isLoading());
    EXPECT_EQ(form.shownRows(), QStringList(5, QString::fromUtf8("Đang tìm kiếm...")));
    form.setQuery(QStringLiteral("Nguyễn Huệ"));
    form.search();
    answers[QString::fromUtf8("Nguyễn Huệ")].complete({suggestion("5 Nguyễn Huệ", 10.77), suggestion("7 Nguyễn Huệ", 10.78)});
    answers[QString::fromUtf8("Hai Bà Trưng")].complete({suggestion("9 Hai Bà Trưng", 10.79)});
    widget_test::spin();
    EXPECT_FALSE(form.isLoading());
    ASSERT_EQ(form.suggestions().size(), 2);
    EXPECT_EQ(form.suggestions()[0].formattedAddress, QString::fromUtf8("5 Nguyễn Huệ"));

    // A failure keeps the previous suggestions.
    form.setQuery(QStringLiteral("Pasteur"));
    form.search();
    answers[QStringLiteral("Pasteur")].completeError(std::make_exception_ptr(std::runtime_error("down")));
    widget_test::spin();
    EXPECT_FALSE(form.isLoading());
    EXPECT_EQ(form.suggestions().size(), 2);

    std::optional<AddressAutocompleteSelected> chosen;
    QObject::connect(&form, &AddressAutocompleteForm::selected, [&](const AddressAutocompleteSelected& s) { chosen = s; });
    form.selectSuggestion(1);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->address, QString::fromUtf8("7 Nguyễn Huệ"));
    EXPECT_EQ(chosen->latitude, 10.78);
}

TEST(CSelectLocation, SortsAndSearchesWithoutDiacritics) {
    std::optional<UnifiedWardDto> picked;
    CSelectLocation::Config config;
    config.type = 2;
    config.wardItems = {addressWard(3, "Phường Thuận Hóa"), addressWard(1, "Phường Ba Đình"), addressWard(2, "Xã Đông Anh")};
    config.onSelectWard = [&](const UnifiedWardDto& w) { picked = w; };
    CSelectLocation page(config);
    EXPECT_EQ(page.title(), QString::fromUtf8("Phuờng/Xã"));
    EXPECT_EQ(page.shownLabels(), (QStringList{QString::fromUtf8("Phường Ba Đình"), QString::fromUtf8("Phường Thuận Hóa"),
                                               QString::fromUtf8("Xã Đông Anh")}));
    page.search(QStringLiteral("dong anh"));
    EXPECT_EQ(page.shownLabels(), QStringList{QString::fromUtf8("Xã Đông Anh")});
    page.tapRow(0);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->id, 2);
    page.search(QStringLiteral("THUAN"));
    EXPECT_EQ(page.shownLabels().size(), 1);
}

TEST(CAddressForm, SavingNeedsAProvinceAndAStreetButNoWard) {
    AddressLookups lookups;
    CAddressForm form(QStringLiteral("Địa chỉ"), AddressModel{}, lookups.env());
    widget_test::spin();
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.provinceError(), QString::fromUtf8("Không được để trống"));

    form.bloc().add(OnSelectProvince{addressProvince(1, "Hà Nội")});
    widget_test::spin();
    EXPECT_EQ(form.provinceText(), QString::fromUtf8("Hà Nội"));
    EXPECT_FALSE(form.save());  // street still empty
    form.setStreet(QStringLiteral("12 Tràng Tiền"));
    const auto saved = form.save();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->ward);
    EXPECT_TRUE(saved->isNew);
    EXPECT_EQ(saved->street, QStringLiteral("12 Tràng Tiền"));
    lookups.wards[1].complete({});
    lookups.provinces->complete({});
    widget_test::spin();
}
