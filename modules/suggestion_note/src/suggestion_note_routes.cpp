#include "suggestion_note/suggestion_note_routes.h"

#include <QCoro/QCoroTask>
#include <QVariant>

#include "common/controls/dialogs/view_utils.h"
#include "common/session/common_func.h"
#include "home/home_bloc.h"
#include "suggestion_note/suggestion_note_pages.h"

namespace {

ShopBranch suggestionRoutesBranch() {
    if (const std::shared_ptr<HomeBloc> home = HomeBloc::current()) return home->state().branch;
    ShopBranch branch;
    branch.shopId = CommonFunc::getShopId().value_or(0);
    return branch;
}

}  // namespace

std::optional<RouteSpec> SuggestionNoteRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kList)) {
        if (!settings.arguments.canConvert<ListSuggestionNotePageArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& s) -> QWidget* {
                             return new ListSuggestionNotePage(
                                 s.arguments.value<ListSuggestionNotePageArgs>(),
                                 SuggestionNoteEnvironment::standard(), suggestionRoutesBranch());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kAdd)) {
        if (!settings.arguments.canConvert<AddSuggestionNoteArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& s) -> QWidget* {
                             return new AddSuggestionNotePage(
                                 s.arguments.value<AddSuggestionNoteArgs>(),
                                 SuggestionNoteEnvironment::standard());
                         },
                         false};
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> SuggestionNoteRoutes::pickSuggestion(QWidget* context,
                                                                         SuggestionEnum kind) {
    const ListSuggestionNotePageArgs args{kind, true};
    ViewUtils::OpenPageArgs open;
    open.canDismiss = true;
    const QVariant result = co_await ViewUtils::openPage(
        context, QVariant::fromValue(args),
        [args] {
            return new ListSuggestionNotePage(args, SuggestionNoteEnvironment::standard(),
                                              suggestionRoutesBranch());
        },
        QString::fromLatin1(kList), open);
    if (result.typeId() != QMetaType::QString) co_return std::nullopt;
    co_return result.toString();
}
