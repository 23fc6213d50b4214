#include "linking_einvoice/linking_einvoice_blocs.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QStringList>

#include <gtest/gtest.h>

#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

using namespace ListEinvoiceEvents;
using namespace LinkingEinvoiceEvents;

namespace {

bool linkingSettle(const BlocBase& bloc) {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!widget_test::spinUntil([&] { return !bloc.isProcessing(); })) return false;
    }
    return true;
}

IntegrationDto linkingProvider(std::int64_t id, std::int64_t status = 0) {
    IntegrationDto provider;
    provider.id = id;
    provider.name = QStringLiteral("P%1").arg(id);
    provider.status = status;
    provider.partnerShopId = QStringLiteral("9");
    return provider;
}

// Records the calls in order; the setting is fetched by `syncEInvoiceSetting`.
struct LinkingRecorder {
    QStringList calls;
    bool confirm = true;
    bool secure = true;

    LinkingEinvoiceEnvironment environment() {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        LinkingEinvoiceEnvironment env;
        env.getListIntegration = [this](Json) -> QCoro::Task<QList<IntegrationDto>> {
            calls << QStringLiteral("list");
            co_return QList<IntegrationDto>{linkingProvider(28, 1), linkingProvider(31)};
        };
        env.registerIntegration = [this](Json body) -> QCoro::Task<IntegrationDto> {
            calls << QStringLiteral("register ") + QString::fromStdString(body["options"].dump());
            // Answers later, as a server does, so a second tap arrives while the first runs.
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            co_return linkingProvider(body["external_app_identify_id"].get<std::int64_t>());
        };
        env.updateIntegration = [this](std::int64_t id, Json body) -> QCoro::Task<void> {
            calls << QStringLiteral("update %1 %2").arg(id).arg(QString::fromStdString(body.dump()));
            co_return;
        };
        env.unregisterIntegration = [this](std::int64_t id) -> QCoro::Task<void> {
            calls << QStringLiteral("unregister %1").arg(id);
            co_return;
        };
        env.syncEInvoiceSetting = [this]() -> QCoro::Task<void> {
            calls << QStringLiteral("sync");
            co_return;
        };
        env.confirmUnlink = [this](const QString&) -> QCoro::Task<bool> { co_return confirm; };
        env.isSecureTransport = [this] { return secure; };
        env.shopId = [] { return std::int64_t(77); };
        env.toastError = [this](const QString& text) { calls << QStringLiteral("error ") + text; };
        return env;
    }
};

TEST(ListEinvoiceBlocTest, SetDefaultAndUnlinkRefreshTheSettingAndUnlinkAsksFirst) {
    LinkingRecorder recorder;
    ListEinvoiceBloc bloc(recorder.environment());
    bloc.add(OnLoadListEinvoice{});
    ASSERT_TRUE(linkingSettle(bloc));
    bloc.add(OnSetDefaultEinvoice{linkingProvider(31)});
    ASSERT_TRUE(linkingSettle(bloc));
    EXPECT_EQ(bloc.state().integrations[0].status, 0);
    EXPECT_EQ(bloc.state().integrations[1].status, 1);

    recorder.confirm = false;
    bloc.add(OnUnlinkEinvoice{linkingProvider(28)});
    ASSERT_TRUE(linkingSettle(bloc));
    recorder.confirm = true;
    bloc.add(OnUnlinkEinvoice{linkingProvider(28)});
    ASSERT_TRUE(linkingSettle(bloc));
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("list"), QStringLiteral(R"(update 31 {"status":1})"),
                                           QStringLiteral("sync"), QStringLiteral("unregister 28"),
                                           QStringLiteral("sync")}));
    EXPECT_EQ(bloc.state().integrations.size(), 1);
}

TEST(LinkingEinvoiceBlocTest, TheLinkAnswersBeforeTheSettingIsFetched) {
    LinkingRecorder recorder;
    LinkingEinvoiceBloc bloc(recorder.environment());
    bloc.add(OnInitLinkingEinvoice{linkingProvider(28)});
    ASSERT_TRUE(linkingSettle(bloc));
    bloc.fields.taxCode = QStringLiteral("0101");
    bloc.fields.userName = QStringLiteral("shop");
    bloc.fields.password = QStringLiteral("secret");
    int linked = 0;
    bloc.add(OnLinkingEinvoice{[&](const IntegrationDto&, bool templates) {
        ++linked;
        EXPECT_FALSE(templates);
        recorder.calls << QStringLiteral("callback");
    }});
    bloc.add(OnLinkingEinvoice{[&](const IntegrationDto&, bool) { ++linked; }});
    ASSERT_TRUE(linkingSettle(bloc));
    EXPECT_EQ(linked, 1);
    ASSERT_EQ(recorder.calls.size(), 3);
    EXPECT_TRUE(recorder.calls[0].startsWith(QStringLiteral(R"(register {"tax_code":"0101","username":"shop","password":"secret","list_serial_pattern":[{"_id":)")));
    EXPECT_EQ(recorder.calls.mid(1), (QStringList{QStringLiteral("sync"), QStringLiteral("callback")}));
}

TEST(LinkingEinvoiceBlocTest, EachProviderAsksForItsOwnFields) {
    struct Case {
        std::int64_t id;
        QStringList keys;
    };
    const Case cases[] = {
        {28, {"tax_code", "username", "password", "list_serial_pattern"}},
        {27, {"tax_code", "guid", "list_serial_pattern"}},
        {30, {"username_portal", "password_portal", "username_admin", "password_admin", "url", "list_serial_pattern"}},
    };
    LinkingRecorder recorder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LinkingEinvoiceBloc bloc(recorder.environment());
        bloc.add(OnInitLinkingEinvoice{linkingProvider(c.id)});
        ASSERT_TRUE(linkingSettle(bloc));
        EXPECT_FALSE(bloc.validateForm());
        QStringList keys;
        const Json options = bloc.linkOptions();
        for (const auto& [key, value] : options.items()) keys << QString::fromStdString(key);
        EXPECT_EQ(keys, c.keys);
    }
}

TEST(LinkingEinvoiceBlocTest, ProviderPasswordsAreNotSentWithoutTls) {
    LinkingRecorder recorder;
    recorder.secure = false;
    LinkingEinvoiceBloc bloc(recorder.environment());
    bloc.add(OnInitLinkingEinvoice{linkingProvider(28)});
    ASSERT_TRUE(linkingSettle(bloc));
    bloc.fields.taxCode = QStringLiteral("0101");
    bloc.fields.userName = QStringLiteral("shop");
    bloc.fields.password = QStringLiteral("secret");
    bloc.add(OnLinkingEinvoice{[](const IntegrationDto&, bool) {}});
    ASSERT_TRUE(linkingSettle(bloc));
    ASSERT_EQ(recorder.calls.size(), 1);
    EXPECT_TRUE(recorder.calls[0].startsWith(QStringLiteral("error ")));
}

}  // namespace
