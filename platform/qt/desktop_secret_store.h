// The desktop's secret store (the session's key ring, through QtKeychain).
//
// Each call waits for the store's answer, at most a few seconds, while the
// event loop keeps running. When the desktop has no secret store, or it
// refuses a request, the object falls back to keeping the secrets in memory
// for the rest of the run and persistent() turns false; it never falls back
// to a file. Needs a Qt application object.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/services/secret_store.h"

namespace zb::platform {

class DesktopSecretStore : public SecretStore {
public:
    // `service` names the program's entries in the store.
    explicit DesktopSecretStore(std::string service);

    std::optional<std::string> read(const std::string& key) override;
    bool write(const std::string& key, const std::string& secret) override;
    bool erase(const std::string& key) override;
    bool persistent() const override { return desktopWorks_; }

private:
    std::string service_;
    bool desktopWorks_ = true;  // until the desktop's store fails once
    MemorySecretStore memory_;  // what is kept once it has failed
};

}  // namespace zb::platform
