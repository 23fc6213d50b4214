#include "shifts/fund_figures.h"

#include "common/utils/number_format_utils.h"
#include "data/entities/fund/asset_info_dto.h"

bool FundFigures::hasPartnerDiscount(const AssetInfoDto& fund) {
    return fund.partnerDiscountPrice.value_or(0) > 0;
}

double FundFigures::incurredAmount(const AssetInfoDto& fund) {
    if (!hasPartnerDiscount(fund)) return fund.saleAmount.value_or(0);
    if (fund.partnerType.value_or(QStringLiteral("before")) == QLatin1String("after")) {
        return fund.afterPartnerDiscount.value_or(0);
    }
    return fund.beforePartnerDiscount.value_or(0);
}

FundFigures FundFigures::of(const AssetInfoDto& fund, const QString& countedAmountText,
                            const QString& countedOrdersText) {
    FundFigures figures;
    figures.incurred = incurredAmount(fund);
    figures.expectedAmount = figures.incurred + fund.incomeAmount.value_or(0) -
                             fund.expenseAmount.value_or(0) + fund.beginingBalance.value_or(0);
    figures.incurredOrders = fund.numberOrder.value_or(0);
    figures.expectedOrders = figures.incurredOrders + fund.beginingNumberOfOrder.value_or(0);
    figures.countedAmount = NumberFormatUtils::parseDouble(countedAmountText);
    figures.countedOrders = NumberFormatUtils::parseDouble(countedOrdersText);
    if (figures.countedAmount) {
        figures.amountDifference = *figures.countedAmount - figures.expectedAmount;
    }
    if (figures.countedOrders) {
        figures.ordersDifference = *figures.countedOrders - double(figures.expectedOrders);
    }
    return figures;
}

FundDifferenceTone FundFigures::tone(std::optional<double> difference) {
    if (!difference) return FundDifferenceTone::none;
    if (*difference == 0) return FundDifferenceTone::matched;
    return *difference > 0 ? FundDifferenceTone::surplus : FundDifferenceTone::shortfall;
}

QString FundFigures::differenceText(std::optional<double> difference, bool isCurrency) {
    if (!difference) return {};
    return NumberFormatUtils::format(*difference, {.isCurrency = isCurrency,
                                                   .isReduce = false,
                                                   .showUnit = isCurrency,
                                                   .showPositiveSign = true});
}
