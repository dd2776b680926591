// The registry writer on the desktop's settings layer: values of both types
// read back as written, under the organisation and group the key path names,
// and what the writer does not understand writes nothing. The user's
// settings are redirected into a folder of the test's own.
#include "platform/qt/settings_registry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <filesystem>
#include <string>

#include "common/testing/temp_folder.h"

namespace {

using namespace zb::platform;

class SettingsRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path().string()));
    }
    // What the settings of `organisation` hold under `key` ("group/name").
    QVariant stored(const QString& organisation, const QString& key) {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organisation);
        return settings.value(key);
    }
    zb::testing::TempFolder folder;
};

TEST_F(SettingsRegistry, TheDataFoldersLocationIsWrittenAsText) {
    const std::string location(40, 'x');
    EXPECT_EQ(StoreRegistryValue(RegistryRoot::LocalMachine, kLocationKeyPath, kLocationValueName, location,
                                 kRegistryString),
              0);
    EXPECT_EQ(stored("Tolvane", "Loc").toString().toStdString(), location);
    EXPECT_EQ(stored("Tolvane", "Loc").toString().size(), 40);
}

TEST_F(SettingsRegistry, ValuesOfBothTypesUnderAGroupOfTheKeyPath) {
    struct Case {
        const char* what;
        RegistryValue value;
        int type;
        int result;
        QVariant read;  // invalid: nothing written
    };
    const Case cases[] = {
        {"a number as text", 2.5, kRegistryString, 0, QString("2.5")},
        {"a number, rounded half to even", 6.5, kRegistryNumber, 0, 6},
        {"a text that is a number", std::string("-12"), kRegistryNumber, 0, -12},
        {"a text that is not a number", std::string("twelve"), kRegistryNumber, 13, QVariant()},
        {"a number beyond 32 bits", 5e9, kRegistryNumber, 13, QVariant()},
        {"a type the writer does not know", std::string("x"), 3, 0, QVariant()},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Value" + std::to_string(++n);
        EXPECT_EQ(
            StoreRegistryValue(RegistryRoot::CurrentUser, "Software\\Tolvane\\ZbData", name, c.value, c.type),
            c.result)
            << c.what;
        const QVariant read = stored("Tolvane", QString::fromStdString("ZbData/" + name));
        EXPECT_EQ(read.isValid(), c.read.isValid()) << c.what;
        if (c.read.isValid()) {
            EXPECT_EQ(read.toString(), c.read.toString()) << c.what;
        }
    }
    EXPECT_NE(
        StoreRegistryValue(RegistryRoot::CurrentUser, "Software", "Loc", std::string("x"), kRegistryString),
        0)
        << "a path that names no organisation";
}

}  // namespace
