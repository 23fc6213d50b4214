#include "select_product/service_subject_form_controller.h"

#include "common/input/text_controller.h"
#include "common/utils/parse_utils.h"
#include "data/entities/catalogue/product.h"
#include "resources/s.h"

ServiceSubjectFormController::ServiceSubjectFormController(const Product& product,
                                                           const std::optional<Json>& initialData,
                                                           QObject* parent)
    : QObject(parent) {
    const std::optional<ServiceSubjectConfigResponse> config = readConfig(product);
    if (!config) return;
    for (const ServiceSubjectFieldResponse& field : config->fields) {
        if (field.fieldKey.isEmpty()) continue;
        QString text;
        if (initialData && initialData->is_object()) {
            const auto it = initialData->find(field.fieldKey.toStdString());
            if (it != initialData->end() && !it->is_null()) {
                text = ParseUtils::textForm(*it);
                if (text == QLatin1String("null")) text.clear();
            }
        }
        fields_.push_back(field);
        texts_.push_back(std::make_unique<TextController>(text));
    }
}

ServiceSubjectFormController::~ServiceSubjectFormController() = default;

std::optional<ServiceSubjectConfigResponse> ServiceSubjectFormController::readConfig(
    const Product& product) {
    if (!product.serviceSubjectConfigJson || product.serviceSubjectConfigJson->isEmpty())
        return std::nullopt;
    const std::optional<Json> map =
        ParseUtils::getMap(Json(product.serviceSubjectConfigJson->toStdString()));
    if (!map) return std::nullopt;
    return ServiceSubjectConfigResponse::fromJson(*map);
}

TextController* ServiceSubjectFormController::controllerFor(const QString& fieldKey) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].fieldKey == fieldKey) return texts_[i].get();
    }
    return nullptr;
}

Json ServiceSubjectFormController::data() const {
    Json out = Json::object();
    for (std::size_t i = 0; i < fields_.size(); ++i)
        out[fields_[i].fieldKey.toStdString()] = texts_[i]->text().trimmed().toStdString();
    return out;
}

std::optional<QString> ServiceSubjectFormController::validateField(
    const ServiceSubjectFieldResponse& field, const QString& text) {
    const QString value = text.trimmed();
    if (field.requiredFlg && value.isEmpty()) return S::current().mustNotEmpty();
    const std::int64_t max = field.maxLength().value_or(0);
    if (max > 0 && value.size() > max)
        return S::current().maximum() + QLatin1Char(' ') + QString::number(max);
    return std::nullopt;
}

bool ServiceSubjectFormController::validate() {
    errors_.clear();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (auto message = validateField(fields_[i], texts_[i]->text()))
            errors_[fields_[i].fieldKey] = *message;
    }
    emit errorsChanged();
    return errors_.empty();
}

std::optional<QString> ServiceSubjectFormController::errorFor(const QString& fieldKey) const {
    const auto it = errors_.find(fieldKey);
    if (it == errors_.end()) return std::nullopt;
    return it->second;
}

void ServiceSubjectFormController::touch(const QString& fieldKey) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].fieldKey != fieldKey) continue;
        const auto message = validateField(fields_[i], texts_[i]->text());
        const bool had = errors_.count(fieldKey) > 0;
        if (message) {
            errors_[fieldKey] = *message;
        } else {
            errors_.erase(fieldKey);
        }
        if (message || had) emit errorsChanged();
    }
}
