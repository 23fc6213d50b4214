#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "initializer/route_description.h"
#include "linking_einvoice/linking_einvoice_blocs.h"

class QGridLayout;
class QLineEdit;

// The shop's linked e-invoice providers ("/list_einvoice"): a card per provider with its
// connected and default tags, set-default and unlink, and the button that links another one
// through its access code.
class ListEinvoicePage : public QWidget {
public:
    explicit ListEinvoicePage(QWidget* parent = nullptr);
    ListEinvoicePage(LinkingEinvoiceEnvironment environment, QWidget* parent = nullptr);
    ~ListEinvoicePage() override;

    ListEinvoiceBloc* bloc() const { return bloc_; }

private:
    void render(const ListEinvoiceState& state);
    QCoro::Task<void> addProvider();

    LinkingEinvoiceEnvironment env_;
    ListEinvoiceBloc* bloc_ = nullptr;
    QGridLayout* grid_ = nullptr;
};

struct LinkingEinvoicePageArgs {
    IntegrationDto provider;
    std::function<void(const IntegrationDto&, bool)> onLinked;
};
Q_DECLARE_METATYPE(LinkingEinvoicePageArgs)

// The linking form of one provider ("/linking_einvoice"); passwords are typed hidden.
class LinkingEinvoicePage : public QWidget {
public:
    explicit LinkingEinvoicePage(LinkingEinvoicePageArgs args, QWidget* parent = nullptr);
    LinkingEinvoicePage(LinkingEinvoicePageArgs args, LinkingEinvoiceEnvironment environment,
                        QWidget* parent = nullptr);
    ~LinkingEinvoicePage() override;

    LinkingEinvoiceBloc* bloc() const { return bloc_; }

private:
    LinkingEinvoicePageArgs args_;
    LinkingEinvoiceBloc* bloc_ = nullptr;
};

class LinkingEinvoiceRoutes {
public:
    static constexpr const char* kListEinvoice = "/list_einvoice";
    static constexpr const char* kLinkingEinvoice = "/linking_einvoice";
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
