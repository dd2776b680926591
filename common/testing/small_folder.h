// Test support: a folder on a file system of its own, a few hundred
// kilobytes large, that a test fills to the room it wants left or makes
// read-only: a tmpfs mounted on a fresh folder, unmounted and removed
// afterwards. Mounting needs the right to (root has it); a test asks
// `mounted()` first and skips without it (SKIP_WITHOUT_SMALL_FOLDER).
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/testing/temp_folder.h"

namespace zb::testing {

class SmallFolder {
public:
    explicit SmallFolder(std::uintmax_t bytes = 512 * 1024) : options_("size=" + std::to_string(bytes)) {
        path_ = testFolderPath("zb_small_");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options_.c_str()) == 0;
    }
    ~SmallFolder() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    SmallFolder(const SmallFolder&) = delete;
    SmallFolder& operator=(const SmallFolder&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // The bytes a new file may still take.
    std::uintmax_t room() const {
        struct statvfs info {};
        if (::statvfs(path_.c_str(), &info) != 0) return 0;
        return static_cast<std::uintmax_t>(info.f_bavail) * info.f_frsize;
    }
    // Fills the folder with the file "filler" until at most `leave` bytes
    // are left (the file system counts whole pages of 4 KB).
    void fill(std::uintmax_t leave = 0) {
        std::ofstream out(path_ / kFiller, std::ios::binary | std::ios::app);
        const std::vector<char> page(4096, 'f');
        while (room() > leave && out) {
            out.write(page.data(), static_cast<std::streamsize>(page.size()));
            out.flush();
        }
        if (leave == 0) {  // the last part-page too
            out.clear();
            for (int i = 0; i < 4096 && out; ++i) {
                out.put('f');
                out.flush();
            }
        }
    }
    // Room again: the filler goes.
    void makeRoom() {
        std::error_code ec;
        std::filesystem::remove(path_ / kFiller, ec);
    }
    // The folder's file system read-only, or writable again.
    bool readOnly(bool on) {
        const unsigned long flags = on ? MS_REMOUNT | MS_RDONLY : static_cast<unsigned long>(MS_REMOUNT);
        return ::mount("tmpfs", path_.c_str(), "tmpfs", flags, options_.c_str()) == 0;
    }

    static constexpr const char* kFiller = "filler";

private:
    std::filesystem::path path_;
    std::string options_;
    bool mounted_ = false;
};

#define SKIP_WITHOUT_SMALL_FOLDER(folder) \
    if (!(folder).mounted()) GTEST_SKIP() << "a small file system cannot be mounted here (root may)"

}  // namespace zb::testing
