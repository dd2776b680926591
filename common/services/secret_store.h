// Where the program keeps a secret that must never be written into its own
// files in the clear (the casino-service password of the settings record).
//
// The settings service keeps the password through this interface
// (settings_service.h); the program hands it the desktop's secret store where
// the desktop has one (platform/qt/desktop_secret_store.h), tests a fake. A
// store that cannot keep a secret says so by its results, and the program
// then keeps the secret in memory only, until it ends.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace zb {

class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The secret kept under `key`; nothing when none is kept or the store
    // cannot be reached.
    virtual std::optional<std::string> read(const std::string& key) = 0;
    // Keeps `secret` under `key`, replacing an older one. False when the
    // store did not take it.
    virtual bool write(const std::string& key, const std::string& secret) = 0;
    // Forgets the secret under `key`. True when none is kept any more.
    virtual bool erase(const std::string& key) = 0;
    // True while what the store keeps outlives the program.
    virtual bool persistent() const = 0;
};

// Keeps secrets for as long as the object lives: what the program has when
// the desktop has no secret store.
class MemorySecretStore : public SecretStore {
public:
    std::optional<std::string> read(const std::string& key) override {
        const auto found = secrets_.find(key);
        if (found == secrets_.end()) return std::nullopt;
        return found->second;
    }
    bool write(const std::string& key, const std::string& secret) override {
        secrets_[key] = secret;
        return true;
    }
    bool erase(const std::string& key) override {
        secrets_.erase(key);
        return true;
    }
    bool persistent() const override { return false; }

private:
    std::map<std::string, std::string> secrets_;
};

}  // namespace zb
