// A secret store for tests: keeps its secrets in a map that a test can look
// into, and can be told to refuse every request or to forget at the end of
// the run.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "common/services/secret_store.h"

namespace zb::test {

class FakeSecretStore : public SecretStore {
public:
    std::map<std::string, std::string> kept;
    bool refuses = false;  // every request fails
    bool lasting = true;   // what persistent() answers
    int writes = 0;

    std::optional<std::string> read(const std::string& key) override {
        if (refuses) return std::nullopt;
        const auto found = kept.find(key);
        if (found == kept.end()) return std::nullopt;
        return found->second;
    }
    bool write(const std::string& key, const std::string& secret) override {
        ++writes;
        if (refuses) return false;
        kept[key] = secret;
        return true;
    }
    bool erase(const std::string& key) override {
        if (refuses) return false;
        kept.erase(key);
        return true;
    }
    bool persistent() const override { return lasting && !refuses; }
};

}  // namespace zb::test
