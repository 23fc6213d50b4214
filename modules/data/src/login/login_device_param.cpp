#include "data/login/login_device_param.h"

Json LoginDeviceParam::toMap(const QString& thisDeviceId) const {
    Json map = Json::object();
    map["login_type"] = kLoginType;
    map["device_code"] = deviceCode.toStdString();
    map["device_id"] = thisDeviceId.toStdString();
    map["app_type"] = kAppType;
    map["force_logout"] = true;
    if (pushId && !pushId->isEmpty()) map["push_id"] = pushId->toStdString();
    return map;
}
