#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

#include "composite/address/address_bloc.h"
#include "network/models/registration_dtos.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
namespace QCoro {
template <typename T>
class Task;
}

// A searchable page of countries (type 0), provinces (1) or wards (2). It sorts and filters the
// list of its type, ignoring diacritics and case; a tap reports the item and closes the page.
class CSelectLocation : public QWidget {
    Q_OBJECT
public:
    struct Config {
        int type = 1;
        QList<LocationDto> countryItems;
        QList<UnifiedProvinceDto> provinceItems;
        QList<UnifiedWardDto> wardItems;
        std::function<void(const LocationDto&)> onSelectCountry;
        std::function<void(const UnifiedProvinceDto&)> onSelectProvince;
        std::function<void(const UnifiedWardDto&)> onSelectWard;
    };

    explicit CSelectLocation(Config config, QWidget* parent = nullptr);

    QString title() const;
    // The labels shown now, in order.
    QStringList shownLabels() const;
    void search(const QString& text);
    void tapRow(int row);

    // A name matches when it holds the text, both without diacritics and in lower case.
    static bool matches(const QString& name, const QString& text);

private:
    void redraw();

    Config config_;
    QString query_;
    QList<int> shown_;  // indices into the list of the type
    QListWidget* list_;
};

// The address sheet's form: province and ward pickers over an AddressBloc, the street text and
// the save button. Saving checks that a province and a street are given.
class CAddressForm : public QWidget {
    Q_OBJECT
public:
    CAddressForm(QString addressLabel, AddressModel initial, AddressBloc::Env env = AddressBloc::defaultEnv(),
                 QWidget* parent = nullptr);
    ~CAddressForm() override;

    AddressBloc& bloc() { return *bloc_; }
    void openProvincePicker();
    void openWardPicker();
    void setStreet(const QString& text);
    // The address when the checks pass; otherwise the errors show under their fields.
    std::optional<AddressModel> save();
    QString provinceText() const;
    QString wardText() const;
    QString provinceError() const;
    QString streetError() const;

signals:
    void saved(const AddressModel& address);

private:
    void render();

    AddressBloc* bloc_;
    QLineEdit* province_;
    QLineEdit* ward_;
    QPlainTextEdit* street_;
    QLabel* provinceError_;
    QLabel* streetError_;
};

// Shows the address sheet; completes with the saved address, or nothing when dismissed.
QCoro::Task<std::optional<AddressModel>> showAddressBottomSheet(QWidget* context, QString title, QString addressLabel,
                                                                AddressModel initial);

// The chosen suggestion of an address search.
struct AddressAutocompleteSelected {
    QString address;
    std::optional<double> latitude;
    std::optional<double> longitude;
};

// A search field that asks for address suggestions. Only the answer to the latest search is
// shown: an earlier search that answers late is dropped. While a search runs the list shows
// five placeholder rows when it held suggestions; a failure keeps the previous ones.
class AddressAutocompleteForm : public QWidget {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<QList<AddressAutocompleteDto>>(QString query)>;

    explicit AddressAutocompleteForm(Fetch fetchSuggestions, QWidget* parent = nullptr);

    void setQuery(const QString& text);
    void search();
    bool isLoading() const { return loading_; }
    const QList<AddressAutocompleteDto>& suggestions() const { return suggestions_; }
    QStringList shownRows() const;
    // Closes the route with the suggestion (and reports it through `selected`).
    void selectSuggestion(int index);

signals:
    void selected(const AddressAutocompleteSelected& result);

private:
    QCoro::Task<void> runSearch(QString query, int ticket);
    void render();

    Fetch fetch_;
    QLineEdit* query_;
    QListWidget* list_;
    QList<AddressAutocompleteDto> suggestions_;
    bool loading_ = false;
    int ticket_ = 0;
};

Q_DECLARE_METATYPE(AddressModel)
Q_DECLARE_METATYPE(AddressAutocompleteSelected)
