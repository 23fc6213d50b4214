#include "manage_customer/add_customer/add_customer_bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QRegularExpression>

#include "common/bloc/bloc_concurrency.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/utils/parse_utils.h"
#include "domain/customer_use_case.h"
#include "resources/s.h"

namespace {

QString addCustomerPlain(double value) {
    return QString::number(value, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

}  // namespace

AddCustomerEnvironment AddCustomerEnvironment::standard() {
    AddCustomerEnvironment env;
    const auto customers = [] { return ServiceLocator::instance().get<CustomerUseCase>(); };
    env.getListCustomerGroup = [customers](Json filter) {
        return customers()->getListCustomerGroup(std::move(filter));
    };
    env.addCustomer = [customers](Json customer) { return customers()->addCustomer(std::move(customer)); };
    env.updateCustomer = [customers](Customer customer) {
        return customers()->updateCustomer(std::move(customer));
    };
    env.signedInShop = [] { return CommonFunc::getShopId(); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.showError = [](const QString& message) { LogUtils::error(message); };
    env.showSuccess = [](const QString& message) { ViewUtils::showToastSuccess(message); };
    return env;
}

AddCustomerBloc::AddCustomerBloc(AddCustomerArgs args, AddCustomerEnvironment env, QObject* parent)
    : Bloc<AddCustomerState>(AddCustomerState{.customer = args.customer}, parent),
      args_(std::move(args)),
      env_(std::move(env)) {
    on<Event::Init>(&AddCustomerBloc::onInit);
    on<Event::ChangeGroup>([this](const Event::ChangeGroup& e, Emit& emitter) {
        AddCustomerState next = state();
        next.group = e.group;
        emitter(next);
    });
    on<Event::ChangeCustomerStatus>([this](const Event::ChangeCustomerStatus& e, Emit& emitter) {
        AddCustomerState next = state();
        next.customerStatus = e.active;
        emitter(next);
    });
    on<Event::ChangeCustomerType>([this](const Event::ChangeCustomerType& e, Emit& emitter) {
        AddCustomerState next = state();
        next.customerType = e.type;
        emitter(next);
    });
    on<Event::ChangeGender>([this](const Event::ChangeGender& e, Emit& emitter) {
        AddCustomerState next = state();
        next.customerGender = e.gender;
        emitter(next);
    });
    on<Event::ChangeAllowDebt>([this](const Event::ChangeAllowDebt& e, Emit& emitter) {
        AddCustomerState next = state();
        next.allowDebt = e.allow;
        emitter(next);
    });
    on<Event::Save>(&AddCustomerBloc::onSave, BlocConcurrency::droppable());
}

AddCustomerBloc::~AddCustomerBloc() = default;

CustomerFormTexts AddCustomerBloc::textsOf(const std::optional<Customer>& customer) {
    CustomerFormTexts t;
    if (!customer) return t;
    const auto text = [](const std::optional<QString>& v) { return v.value_or(QString()); };
    t.name = text(customer->name);
    t.code = text(customer->code);
    t.tel = text(customer->tel);
    t.identificationNumber = text(customer->identificationNumber);
    t.address = text(customer->address);
    t.deliveryAddress = text(customer->deliveryAddress);
    t.taxCode = text(customer->taxCode);
    t.email = text(customer->email);
    t.website = text(customer->website);
    t.notes = text(customer->notes);
    t.companyName = text(customer->companyName);
    t.companyAddress = text(customer->companyAddress);
    t.debtPercent = customer->allowDebtPercent ? addCustomerPlain(*customer->allowDebtPercent) : QString();
    return t;
}

std::optional<QString> AddCustomerBloc::validate(const CustomerFormTexts& t) {
    if (t.name.trimmed().isEmpty()) return QStringLiteral("Vui lòng nhập họ tên");
    static const QRegularExpression phone(QStringLiteral("^\\+?[0-9]{9,12}$"));
    if (!t.tel.isEmpty() && !phone.match(t.tel).hasMatch()) {
        return QStringLiteral("Số điện thoại không đúng định dạng");
    }
    static const QRegularExpression identity(QStringLiteral("^([0-9]{9}|[0-9]{12})$"));
    if (!t.identificationNumber.isEmpty() && !identity.match(t.identificationNumber).hasMatch()) {
        return QStringLiteral("Số CCCD không hợp lệ");
    }
    if (!t.debtPercent.isEmpty()) {
        const std::optional<double> percent = ParseUtils::getDouble(Json(t.debtPercent.toStdString()));
        if (percent && (*percent < 0 || *percent > 100)) return QStringLiteral("Tối đa 100%");
    }
    return std::nullopt;
}

Customer AddCustomerBloc::build(const CustomerFormTexts& t) const {
    const AddCustomerState& s = state();
    Customer c = args_.customer.value_or(Customer{});
    c.customerId = args_.customer ? args_.customer->customerId.value_or(0) : 0;
    const std::optional<std::int64_t> shop =
        args_.selectedBranch ? std::optional<std::int64_t>(args_.selectedBranch->shopId)
                             : (env_.signedInShop ? env_.signedInShop() : std::nullopt);
    c.shopId = shop;
    // The branch's access token is a credential of the shop, not a customer detail.
    c.name = t.name;
    c.code = t.code;
    c.tel = t.tel;
    c.address = t.address;
    c.taxCode = t.taxCode;
    c.email = t.email;
    c.website = t.website;
    c.notes = t.notes;
    c.companyName = t.companyName;
    c.companyAddress = t.companyAddress;
    c.identificationNumber = t.identificationNumber;
    c.deliveryAddress = t.deliveryAddress;
    c.street = t.deliveryAddress;
    c.customerSex = s.customerGender;
    c.status = s.customerStatus ? 1 : 0;
    c.allowOrderFlg = s.allowDebt ? 1 : 0;
    c.customerType = s.customerType;
    c.countryId = 358;
    c.countryName = QStringLiteral("Vietnam");
    if (s.group) {
        c.groupid = s.group->groupId;
        c.groupName = s.group->groupName;
    }
    if (const std::optional<double> percent = ParseUtils::getDouble(Json(t.debtPercent.toStdString()))) {
        c.allowDebtPercent = *percent;
    }
    if (!args_.customer) c.pricePolicyId = 0;
    return c;
}

std::optional<CustomerGroup> AddCustomerBloc::groupFor(const QList<CustomerGroup>& groups,
                                                      const std::optional<Customer>& customer) {
    const std::optional<std::int64_t> own = customer ? customer->groupid : std::nullopt;
    if (own.value_or(0) != 0) {
        for (const CustomerGroup& g : groups) {
            if (g.groupId == own) return g;
        }
        // A customer whose group is not listed keeps it rather than being moved to the default.
        return std::nullopt;
    }
    for (const CustomerGroup& g : groups) {
        if (g.defaultFlg == 1) return g;
    }
    return std::nullopt;
}

QCoro::Task<void> AddCustomerBloc::onInit(const Event::Init&, Emit& emitter) {
    if (env_.showLoading) env_.showLoading();
    QPointer<AddCustomerBloc> self(this);
    try {
        Json filter = Json::object();
        filter["customer_flg"] = 1;
        filter["sort"] = "1";
        if (args_.selectedBranch) filter["shop_id"] = args_.selectedBranch->shopId;
        const QList<CustomerGroup> groups = co_await env_.getListCustomerGroup(std::move(filter));
        if (!self) co_return;
        AddCustomerState next = state();
        next.listCustomerGroup = groups;
        const std::optional<Customer>& edited = args_.customer;
        if (edited) {
            next.customerStatus = edited->status == 1;
            next.allowDebt = edited->allowOrderFlg == 1;
            next.customerType = edited->customerType == 1 ? 1 : 0;
            next.customerGender = edited->customerSex == 0 ? 0 : 1;
        }
        next.group = groupFor(groups, edited);
        next.loaded = true;
        emitter(next);
    } catch (const std::exception& error) {
        if (self && env_.showError) env_.showError(QString::fromUtf8(error.what()));
    }
    if (self && env_.closeLoading) env_.closeLoading();
}

QCoro::Task<void> AddCustomerBloc::onSave(const Event::Save& event, Emit& emitter) {
    if (state().isSaving || state().saved) co_return;
    if (!state().loaded) {
        if (env_.showError) env_.showError(S::current().errorDefault());
        co_return;
    }
    if (const std::optional<QString> problem = validate(event.texts)) {
        if (env_.showError) env_.showError(*problem);
        co_return;
    }
    AddCustomerState saving = state();
    saving.isSaving = true;
    emitter(saving);
    if (env_.showLoading) env_.showLoading();
    QPointer<AddCustomerBloc> self(this);
    try {
        const Customer record = build(event.texts);
        // One co_await per statement: GCC mishandles temporaries of co_await in a conditional.
        Customer saved;
        if (isEditing()) {
            saved = co_await env_.updateCustomer(record);
        } else {
            Json body = record.toJson();
            saved = co_await env_.addCustomer(std::move(body));
        }
        if (!self) co_return;
        AddCustomerState closing = state();
        closing.saved = true;
        emitter(closing);
        if (env_.showSuccess) {
            env_.showSuccess(isEditing() ? S::current().updateCustomerSuccess()
                                         : S::current().addCustomerSuccess());
        }
        if (event.done) event.done(saved);
    } catch (const std::exception& error) {
        if (self && env_.showError) env_.showError(QString::fromUtf8(error.what()));
    }
    if (!self) co_return;
    AddCustomerState done = state();
    done.isSaving = false;
    emitter(done);
    if (env_.closeLoading) env_.closeLoading();
}
