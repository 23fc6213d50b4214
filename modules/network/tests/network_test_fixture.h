#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "fake_network_environment.h"
#include "network/error_handler.h"
#include "network/rest_api_client.h"
#include "test_certificate_authority.h"
#include "test_http_peer.h"
#include "test_wait.h"

// A client whose every family points at one loopback peer, with short time-outs and the test
// authority trusted.
class NetworkTest : public ::testing::Test {
protected:
    NetworkTest() {
        env = std::make_shared<FakeNetworkEnvironment>();
        resetClient();
    }

    // Settings whose hosts are all the peer's, with time-outs short enough for tests (tests of
    // time-outs take shorter ones; the default leaves room for a busy machine).
    NetworkSettings testSettings(int timeoutMs = 1500) const {
        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            if (it.key().rfind("api_host_", 0) == 0)
                overrides[it.key()] = peer.baseUrl().toStdString();
        }
        overrides["http_connect_timeout_ms"] = timeoutMs;
        overrides["http_send_timeout_ms"] = timeoutMs;
        overrides["http_receive_timeout_ms"] = timeoutMs;
        NetworkSettings settings = NetworkSettings::defaults().with(overrides);
        settings.extraCaCertificates << TestCertificateAuthority::instance().caCertificatePem();
        return settings;
    }

    void resetClient(std::optional<NetworkSettings> settings = std::nullopt) {
        client = std::make_unique<RestApiClient>(env, settings ? *settings : testSettings());
        // The families whose address comes from a sign-in or from the caller.
        client->setBaseUrl(ApiType::systemV2, peer.baseUrl());
        client->setBaseUrl(ApiType::custom, peer.baseUrl());
    }

    ApiResponse call(const QString& path, RequestType method, InvokeArgs args = {}) {
        return awaitTask(client->invoke(path, method, std::move(args)));
    }

    // The failure a call ends with; fails the test when the call succeeds.
    Failure failureOf(const QString& path, RequestType method, InvokeArgs args = {}) {
        try {
            call(path, method, std::move(args));
        } catch (const ErrorHandler& error) {
            return error.failure;
        }
        ADD_FAILURE() << "the call to " << path.toStdString() << " succeeded";
        return {};
    }

    // Serves events until the condition holds (a peer may read a request after the client gave
    // up on it); false after two seconds.
    static bool eventually(const std::function<bool()>& condition) {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > 2000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    ScriptedHttpPeer peer;
    std::shared_ptr<FakeNetworkEnvironment> env;
    std::unique_ptr<RestApiClient> client;
};
