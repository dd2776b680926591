// The desktop's secret store: whatever the desktop offers (a key ring, or
// none at all), a secret written can be read back during the run and is gone
// once erased, and no request waits for ever.
#include "platform/qt/desktop_secret_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <string>

namespace {

class DesktopSecretStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "desktop_secret_store_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) application = new QCoreApplication(argc, argv);
    }
    // A service name of its own, so that a desktop's real key ring never
    // mixes the test's entries with the program's.
    zb::platform::DesktopSecretStore store{"zb-secret-store-test-" + std::to_string(::getpid())};
    static inline QCoreApplication* application = nullptr;
};

TEST_F(DesktopSecretStoreTest, WrittenSecretReadsBackUntilErased) {
    const std::string key = "ServicePassword zuvuzira.dat";
    EXPECT_FALSE(store.read(key).has_value());
    ASSERT_TRUE(store.write(key, "s3cret"));
    EXPECT_EQ(store.read(key), std::optional<std::string>("s3cret"));
    ASSERT_TRUE(store.write(key, "other"));
    EXPECT_EQ(store.read(key), std::optional<std::string>("other"));
    EXPECT_TRUE(store.erase(key));
    EXPECT_FALSE(store.read(key).has_value());
}

}  // namespace
