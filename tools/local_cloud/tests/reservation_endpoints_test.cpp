#include "local_cloud/local_cloud.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <gmock/gmock.h>

namespace {

using local_cloud::Json;
using local_cloud::LocalCloud;

// One GET, waited for with a wide margin.
Json reservationGet(QNetworkAccessManager& manager, const QString& url) {
    QNetworkReply* reply = manager.get(QNetworkRequest{QUrl(url)});
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    const Json body = Json::parse(reply->readAll().toStdString(), nullptr, false);
    reply->deleteLater();
    return body;
}

}  // namespace

TEST(LocalCloudReservations, ListsOccurrencesByDateAndWholeBookings) {
    LocalCloud cloud(LocalCloud::Options{});
    ASSERT_TRUE(cloud.start());
    cloud.state("reservations") = Json::parse(R"([
      {"id": 1, "customer": {"name": "Lan", "tel": "901234567"}, "tables": [{"id": 4}],
       "rule_event": {"dtstart": "2024-03-04 18:00:00"},
       "occurrences": [{"dtstart": "2024-03-04 18:00:00", "dtend": "2024-03-04 20:00:00"},
                       {"dtstart": "2024-03-11 18:00:00", "dtend": "2024-03-11 20:00:00"}]},
      {"id": 2, "customer": {"name": "Minh"}, "tables": [{"id": 5}],
       "rule_event": {"dtstart": "2024-05-01 09:00:00"}, "occurrences": []}])");
    QNetworkAccessManager manager;
    const QString base =
        cloud.baseUrl() + "/api/v2/order-reservations?date_from=2024-03-01&date_to=2024-03-07";
    const Json byDate = reservationGet(manager, base + "&get_type=by_date");
    ASSERT_EQ(byDate["data"].size(), 1u);
    EXPECT_EQ(byDate["data"][0]["dtstart"], "2024-03-04 18:00:00");
    EXPECT_EQ(byDate["data"][0]["info"]["id"], 1);
    EXPECT_FALSE(byDate["data"][0]["info"].contains("occurrences"));

    EXPECT_EQ(reservationGet(manager, base)["data"].size(), 1u);
    EXPECT_EQ(reservationGet(manager, base + "&get_type=by_date&filters%5Bkeyword%5D=90123")["data"]
                  .size(),
              1u);
    EXPECT_EQ(reservationGet(manager, base + "&get_type=by_date&filters%5Bkeyword%5D=Minh")["data"]
                  .size(),
              0u);
    EXPECT_EQ(
        reservationGet(manager, base + "&get_type=by_date&filters%5Btable_ids%5D=4")["data"].size(),
        1u);
    EXPECT_EQ(reservationGet(manager, base + "&get_type=by_date&filters%5Btable_ids%5D=5,6")["data"]
                  .size(),
              0u);
    EXPECT_NE(reservationGet(manager, cloud.baseUrl() + "/api/v2/order-reservations")["error_code"],
              0);
}
