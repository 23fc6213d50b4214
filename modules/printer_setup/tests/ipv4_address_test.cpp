#include "printer_setup/ipv4_address.h"
#include "printer_setup/printer_ip_change_service.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase {
    const char* text;
    bool parses;
    bool lanDestination;
};

TEST(Ipv4AddressTest, OnlyCanonicalAddressesParseAndOnlyTheShopsNetworkIsADestination) {
    const AddressCase cases[] = {
        {"192.168.1.10", true, true},
        {"10.0.0.5", true, true},
        {"172.16.0.1", true, true},
        {"172.32.0.1", true, false},  // just outside 172.16/12
        {"169.254.3.4", true, true},
        {"127.0.0.9", true, true},  // the test printers
        {"8.8.8.8", true, false},
        {"192.168.001.010", false, false},  // read as octal elsewhere: 192.168.1.8
        {"010.0.0.1", false, false},
        {"192.168.1.0", true, true},
        {"192.168.1.256", false, false},
        {"192.168.1", false, false},
        {"192.168.1.1.1", false, false},
        {" 192.168.1.1", false, false},
        {"192.168.1.+1", false, false},
        {"", false, false},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto a = Ipv4Address::parse(QString::fromLatin1(c.text));
        ASSERT_EQ(a.has_value(), c.parses);
        if (a) {
            EXPECT_EQ(a->toString(), QString::fromLatin1(c.text));
            EXPECT_EQ(a->isLanDestination(), c.lanDestination);
        }
    }
}

struct NewAddressCase {
    const char* address;
    bool usable;
};

TEST(Ipv4AddressTest, ANewPrinterAddressMustBeAPrivateHostOfTheSubnet) {
    // This computer: 192.168.1.23/24.
    const NewAddressCase cases[] = {
        {"192.168.1.50", true},
        {"192.168.001.050", false},  // leading zeros
        {"192.168.1.0", false},       // network
        {"192.168.1.255", false},     // broadcast
        {"0.1.2.3", false},           // reserved
        {"127.0.0.5", false},         // loopback is no printer address
        {"224.0.0.1", false},         // multicast
        {"255.255.255.255", false},
        {"8.8.8.8", false},           // public
        {"10.0.0.5", true},           // another private subnet is the caller's same-subnet rule
    };
    for (const NewAddressCase& c : cases) {
        SCOPED_TRACE(c.address);
        const auto problem = PrinterIpChangeService::newAddressProblem(QString::fromLatin1(c.address),
                                                                       "192.168.1.23", "255.255.255.0");
        EXPECT_EQ(!problem.has_value(), c.usable) << problem.value_or(QString()).toStdString();
    }
}

TEST(PrinterSubnetTest, MasksBroadcastsAndSuggestedGateways) {
    using S = PrinterIpChangeService;
    EXPECT_EQ(S::calculateBroadcast("192.168.1.10", "255.255.255.0"), QString("192.168.1.255"));
    EXPECT_EQ(S::broadcastTargetAddresses("192.168.1.10", "255.255.255.0"),
              QStringList({"255.255.255.255", "192.168.1.255"}));
    EXPECT_EQ(S::broadcastTargetAddresses("", ""), QStringList({"255.255.255.255"}));
    EXPECT_EQ(S::suggestGatewayInSubnet("192.168.1.10", "255.255.255.0"), "192.168.1.1");
    EXPECT_EQ(S::suggestGatewayInSubnet("192.168.1.1", "255.255.255.252"), "192.168.1.2");
    EXPECT_EQ(S::suggestGatewayInSubnet("192.168.1.1", "255.255.255.254"), "");
    EXPECT_FALSE(S::randomIpInSubnet("192.168.1.1", {}, "", "255.255.255.254"));
    for (const char* mask : {"255.255.255.255", "0.0.0.0", "255.0.255.0", "255.255.255.00"}) {
        SCOPED_TRACE(mask);
        EXPECT_FALSE(S::isValidSubnetMask(mask));
    }
    EXPECT_TRUE(S::isValidSubnetMask("255.255.255.254"));
    EXPECT_TRUE(S::isValidSubnetMask("128.0.0.0"));
    EXPECT_TRUE(S::sameSubnet("192.168.1.50", "192.168.1.1", "255.255.255.0"));
    EXPECT_FALSE(S::sameSubnet("192.168.2.50", "192.168.1.1", "255.255.255.0"));
    EXPECT_FALSE(S::sameSubnet("192.168.1.050", "192.168.1.1", "255.255.255.0"));
}

TEST(PrinterSubnetTest, ARandomAddressAvoidsTakenHostsAndFallsBackToTheWalk) {
    // /29: hosts .1 to .6; all but .5 taken. A draw that always hits .1 falls back to the walk.
    const QStringList taken{"192.168.1.2", "192.168.1.3", "192.168.1.4", "192.168.1.6"};
    const auto alwaysFirst = [](std::uint32_t) { return 0u; };
    EXPECT_EQ(PrinterIpChangeService::randomIpInSubnet("192.168.1.1", taken, "", "255.255.255.248", alwaysFirst),
              QString("192.168.1.5"));
    EXPECT_FALSE(PrinterIpChangeService::randomIpInSubnet("192.168.1.1", taken + QStringList{"192.168.1.5"}, "",
                                                          "255.255.255.248"));
}

}  // namespace
