#pragma once

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/enums/permission.h"
#include "data/customer/prepaid_cards.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/customer/customer.h"
#include "data/entities/fund/asset.h"

// Who receives the issued cards.
enum class IssuanceMethod { autoCreateCustomer, customer };

struct IssueCardState {
    bool isInit = true;
    QList<Asset> assets;
    std::optional<Asset> currentAsset;
    QList<Product> products;
    std::optional<Product> currentProduct;
    bool autoGenerateLoginCode = true;
    bool autoGenerateCardCode = true;
    bool generateRevenue = true;
    IssuanceMethod issuanceMethod = IssuanceMethod::autoCreateCustomer;
    QList<Customer> customers;
    // The form's texts: the login-code prefix, the random-character count and the quantity.
    QString prefix;
    QString randomCount;
    QString quantity;
    bool isIssuing = false;
};

struct IssueCardEvent {
    struct Init {};
    struct ChangeAsset { Asset asset; };
    struct ChangeProduct { Product product; };
    struct ChangeIssuanceMethod { IssuanceMethod method; };
    struct ChangeAutoGenerateLoginCode { bool on; };
    struct ChangeAutoGenerateCardCode { bool on; };
    struct ChangeGenerateRevenue { bool on; };
    struct ChangeTexts { QString prefix; QString randomCount; QString quantity; };
    struct SelectCustomers { QList<Customer> customers; };
    struct RemoveCustomer { Customer customer; };
    // The receiver rows with the codes typed into them.
    struct ChangeCustomersList { QList<Customer> customers; };
    struct IssueCard { std::function<void()> onDone; };
};

struct IssueCardEnvironment {
    std::function<QCoro::Task<QList<Product>>()> getCardProducts;
    std::function<QCoro::Task<QList<Asset>>()> getAllAssets;
    std::function<QCoro::Task<std::optional<std::int64_t>>(CardGenerationParam param)> generate;
    std::function<bool(Permission)> isGranted;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> showToastError;
    std::function<void(const QString&)> showToastSuccess;
    // Logged and shown with the failure's own message.
    std::function<void(std::exception_ptr)> report;

    static IssueCardEnvironment standard();
};

// The card issuing form: one request that issues cards of one product to new or chosen customers.
class IssueCardBloc : public Bloc<IssueCardState> {
    Q_OBJECT
public:
    using Event = IssueCardEvent;

    explicit IssueCardBloc(std::optional<IssueCardEnvironment> env = std::nullopt, QObject* parent = nullptr);
    ~IssueCardBloc() override;

    // The first message of the form's checks, empty when the form may be sent.
    QString validate() const;
    CardGenerationParam buildParam() const;

private:
    using Emit = Emitter<IssueCardState>;
    QCoro::Task<void> onInit(Emit& emitter);
    QCoro::Task<void> onIssue(const Event::IssueCard& e, Emit& emitter);
    template <class F>
    void change(Emit& emitter, F&& mutate) {
        IssueCardState next = state();
        mutate(next);
        emitter(std::move(next));
    }

    IssueCardEnvironment env_;
};
