#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"
#include "network/models/service_subject_config_response.h"

class TextController;
struct Product;

// The values of a product's service-subject form: one text per configured field with a key, in
// the configuration's field order. The set of fields is fixed when the controller is made. The
// owner (a page or panel) keeps it for as long as it shows the form; the texts live here, so
// redrawing the form keeps what was typed.
class ServiceSubjectFormController : public QObject {
    Q_OBJECT
public:
    // `initialData`: field key to value (a JSON object); an absent value or the text "null"
    // starts the field empty, any other value starts it with its text form.
    explicit ServiceSubjectFormController(const Product& product,
                                          const std::optional<Json>& initialData = std::nullopt,
                                          QObject* parent = nullptr);
    ~ServiceSubjectFormController() override;

    // The product's configuration; none when it has none or it does not read.
    static std::optional<ServiceSubjectConfigResponse> readConfig(const Product& product);

    // The configured fields that are shown (those with a key), in order.
    const std::vector<ServiceSubjectFieldResponse>& fields() const { return fields_; }
    TextController* controllerFor(const QString& fieldKey) const;

    // Each field key to its trimmed text, in field order.
    Json data() const;
    // The message a field shows for `text`, none when it passes.
    static std::optional<QString> validateField(const ServiceSubjectFieldResponse& field,
                                                const QString& text);
    // Checks every field and makes each show its message; true when all pass (and when there
    // are no fields).
    bool validate();
    // The message each field shows now (after validate or the user's typing).
    std::optional<QString> errorFor(const QString& fieldKey) const;
    // Runs the field's check after the user typed in it.
    void touch(const QString& fieldKey);

signals:
    void errorsChanged();

private:
    std::vector<ServiceSubjectFieldResponse> fields_;
    std::vector<std::unique_ptr<TextController>> texts_;  // parallel to fields_
    std::map<QString, QString> errors_;
};
