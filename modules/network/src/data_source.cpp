#include "network/data_source.h"

#include "network/network_environment.h"

namespace {
// Codes and Vietnamese defaults of the fixed failures; the texts of the other languages come from
// the message tables through the environment.
constexpr std::array<DataSourceInfo, 15> kDataSourceTable{{
    {DataSource::success, 200, "success", "Thành công"},
    {DataSource::noContent, 201, "noContent",
     "Không tìm thấy nội dung. Vui lòng kiểm tra lại đường dẫn hoặc thử lại sau."},
    {DataSource::badRequest, 400, "badRequest",
     "Yêu cầu không hợp lệ. Vui lòng kiểm tra lại thông tin và thử lại."},
    {DataSource::forbidden, 403, "forbiden",
     "Bạn không có quyền truy cập. Vui lòng liên hệ quản trị viên để được hỗ trợ."},
    {DataSource::unautorised, 401, "unautorised",
     "Bạn chưa đăng nhập hoặc phiên đã hết hạn. Vui lòng đăng nhập lại."},
    {DataSource::notFound, 404, "notFound",
     "Không tìm thấy dữ liệu. Vui lòng kiểm tra lại hoặc thử với thông tin khác."},
    {DataSource::internalServerError, 500, "internalServerError",
     "Hệ thống gặp lỗi. Vui lòng thử lại sau hoặc liên hệ hỗ trợ."},
    {DataSource::connectTimeout, -1, "connectTimeout",
     "Hết thời gian kết nối. Vui lòng kiểm tra mạng và thử lại."},
    {DataSource::cancel, -2, "cancel", "Hủy"},
    {DataSource::receiveTimeout, -3, "receiveTimeout",
     "Không nhận được phản hồi. Vui lòng thử lại sau."},
    {DataSource::sendTimeOut, -4, "sendTimeOut",
     "Gửi yêu cầu thất bại do hết thời gian. Vui lòng thử lại."},
    {DataSource::cacheError, -5, "cacheError",
     "Lỗi bộ nhớ đệm. Vui lòng thử lại hoặc xóa cache và tải lại."},
    {DataSource::noInternetConnection, -6, "noInternetConnection", "Không có kết nối internet"},
    {DataSource::errorDefault, -7, "errorDefault", "Đã xảy ra lỗi. Vui lòng thử lại."},
    {DataSource::pagingOverload, -2, "pagingOverloadError", "Lỗi tải thêm dữ liệu"},
}};
}  // namespace

namespace data_source {

const DataSourceInfo& info(DataSource value) {
    return kDataSourceTable[static_cast<size_t>(value)];
}

Failure getFailure(DataSource value, std::exception_ptr error, const NetworkEnvironment& env) {
    const DataSourceInfo& entry = info(value);
    return Failure{entry.code, env.text(entry.textKey, QString::fromUtf8(entry.vietnamese)), true,
                   std::move(error)};
}

Failure getFailure(DataSource value, std::exception_ptr error) {
    return getFailure(value, std::move(error), NetworkEnvironment::current());
}

}  // namespace data_source
