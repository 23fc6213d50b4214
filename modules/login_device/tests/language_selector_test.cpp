#include "login_device/language_selector.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "common/di/service_locator.h"
#include "initializer/app_bloc.h"
#include "resources/s.h"

namespace {

bool languageSpinUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000) QCoreApplication::processEvents();
    return done();
}

}  // namespace

TEST(LanguageSelectorTest, AChoiceSwitchesTheApplicationAndAChangeElsewhereRedrawsIt) {
    ServiceLocator::instance().reset();
    S::load(AppLocale{"vi", std::nullopt});
    auto app = std::make_shared<AppBloc>(AppBloc::Environment{
        [] { return std::shared_ptr<StartupPreferences>(); }, [] { return QStringLiteral("vi"); },
        nullptr});
    ServiceLocator::instance().registerSingleton<AppBloc>(app);
    LanguageSelector selector;
    EXPECT_EQ(selector.fields().value, LanguageCode::vi);
    ASSERT_EQ(selector.fields().items.size(), 5u);
    EXPECT_EQ(selector.fields().items[1], LanguageCode::en);

    selector.chooseEntry(1);
    ASSERT_TRUE(languageSpinUntil([&] { return app->state().language == LanguageCode::en; }));

    app->add(AppLanguageChanged{LanguageCode::ja, false});
    ASSERT_TRUE(languageSpinUntil([&] { return selector.fields().value == LanguageCode::ja; }));

    app->add(AppLanguageChanged{LanguageCode::vi, false});
    ASSERT_TRUE(languageSpinUntil([&] { return selector.fields().value == LanguageCode::vi; }));
    ServiceLocator::instance().reset();
}
