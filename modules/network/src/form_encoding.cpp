#include "network/form_encoding.h"

namespace {

// A member name no request map uses: a file's place holder cannot be taken for data.
constexpr const char* kFormFileKey = "\x01form_file";

QString formScalarText(const Json& value) {
    if (value.is_null()) return QString();
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    // Integers in decimal; reals in their shortest form with a fraction (0.0, 12.5).
    return QString::fromStdString(value.dump());
}

void formEncodeValue(const FormMap& form, const QString& name, const Json& value,
                     FormListStyle style, FormData& out) {
    if (const FormData::File* file = form.fileOf(value)) {
        FormData::File part = *file;
        part.name = name;
        out.files.push_back(std::move(part));
        return;
    }
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            formEncodeValue(form, name + QLatin1Char('[') + QString::fromStdString(it.key()) +
                                      QLatin1Char(']'),
                            it.value(), style, out);
        }
        return;
    }
    if (value.is_array()) {
        int index = 0;
        for (const Json& element : value) {
            if ((element.is_object() && !form.fileOf(element)) || element.is_array()) {
                formEncodeValue(form, name + QLatin1Char('[') + QString::number(index) + QLatin1Char(']'),
                                element, style, out);
            } else {
                formEncodeValue(form,
                                style == FormListStyle::emptyBrackets ? name + QStringLiteral("[]") : name,
                                element, style, out);
            }
            ++index;
        }
        return;
    }
    out.fields.push_back(FormData::Field{name, formScalarText(value)});
}

}  // namespace

Json FormMap::addFile(QString fileName, QByteArray content) {
    FormData::File file;
    file.fileName = std::move(fileName);
    file.content = std::move(content);
    files.push_back(std::move(file));
    Json holder = Json::object();
    holder[kFormFileKey] = std::int64_t(files.size() - 1);
    return holder;
}

const FormData::File* FormMap::fileOf(const Json& value) const {
    if (!value.is_object() || value.size() != 1) return nullptr;
    const auto it = value.find(kFormFileKey);
    if (it == value.end() || !it->is_number_integer()) return nullptr;
    const std::int64_t index = it->get<std::int64_t>();
    if (index < 0 || index >= std::int64_t(files.size())) return nullptr;
    return &files[std::size_t(index)];
}

FormData encodeForm(const FormMap& form, FormListStyle style) {
    FormData out;
    if (!form.map.is_object()) return out;
    for (auto it = form.map.begin(); it != form.map.end(); ++it) {
        formEncodeValue(form, QString::fromStdString(it.key()), it.value(), style, out);
    }
    return out;
}
