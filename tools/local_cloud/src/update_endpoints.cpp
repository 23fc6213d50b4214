#include "local_cloud/local_cloud.h"

// The program's update feed: an appcast whose first enclosure offers one version, the running
// build's own ("26.9.0+774") until a test or a developer offers another.
namespace local_cloud {
namespace {

constexpr char kUpdateDefaultVersion[] = "26.9.0+774";

Json& updateState(LocalCloud& cloud) {
    Json& state = cloud.state("update_feed");
    if (state.is_null()) state = Json{{"version", kUpdateDefaultVersion}};
    return state;
}

QByteArray updateXmlEscaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped().toUtf8();
}

CloudAnswer updateFeed(LocalCloud& cloud, const CloudRequest&) {
    const std::string version = updateState(cloud).value("version", std::string());
    const QByteArray escaped = updateXmlEscaped(version);
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<rss version=\"2.0\" xmlns:sparkle=\"https://updates.invalid/xml-namespaces/feed\">\n"
        "  <channel>\n"
        "    <title>Zentil FnB</title>\n"
        "    <item>\n"
        "      <title>Zentil FnB " + escaped + "</title>\n"
        "      <enclosure url=\"https://updates.invalid/zentil-fnb-" + escaped +
        ".deb\" sparkle:version=\"" + escaped + "\" length=\"0\" type=\"application/octet-stream\"/>\n"
        "    </item>\n"
        "  </channel>\n"
        "</rss>\n";
    return CloudAnswer::raw(std::move(xml), "application/xml; charset=utf-8");
}

CloudAnswer updateSetVersion(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("version") || !body["version"].is_string()) {
        return CloudAnswer::error(400, 400, QStringLiteral("A \"version\" text is required"));
    }
    updateState(cloud)["version"] = body["version"];
    return CloudAnswer::ok(true);
}

}  // namespace

void addUpdateEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("GET"), QStringLiteral("/zentil-pc/appcast.xml"), &updateFeed);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/zentil-pc/appcast"), &updateSetVersion);
}

}  // namespace local_cloud
