#include "common/archive/archive_zip.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "common/records/file_io.h"

namespace zb {
namespace fs = std::filesystem;

namespace {

// Codes of our own for failures that are not the zip library's.
constexpr int kUnexpectedEntry = 1001;
constexpr int kWriteFailed = 1002;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

ZipResult fail(int code, std::string detail) { return ZipResult{code == 0 ? kWriteFailed : code, std::move(detail)}; }

}  // namespace

ZipResult zipFiles(const fs::path& zipFile, const std::vector<std::pair<fs::path, std::string>>& entries) {
    const fs::path temp = zipFile.parent_path() / ("." + zipFile.filename().string() + ".tmp" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove(temp, ec);
    int err = 0;
    zip_t* za = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) return fail(err, "cannot create " + zipFile.string());
    for (const auto& [file, name] : entries) {
        zip_source_t* src = zip_source_file(za, file.c_str(), 0, -1);
        if (!src || zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS) < 0) {
            if (src) zip_source_free(src);
            ZipResult r = fail(zip_error_code_zip(zip_get_error(za)), std::string("cannot add ") + file.string() + ": " +
                                                                          zip_strerror(za));
            zip_discard(za);
            fs::remove(temp, ec);
            return r;
        }
    }
    if (zip_close(za) < 0) {
        ZipResult r = fail(zip_error_code_zip(zip_get_error(za)), std::string("cannot write ") + zipFile.string() +
                                                                      ": " + zip_strerror(za));
        zip_discard(za);
        fs::remove(temp, ec);
        return r;
    }
    fs::rename(temp, zipFile, ec);
    if (ec) {
        fs::remove(temp, ec);
        return fail(kWriteFailed, "cannot replace " + zipFile.string());
    }
    return {};
}

std::vector<std::string> zipEntryNames(const fs::path& zipFile) {
    std::vector<std::string> names;
    int err = 0;
    zip_t* za = zip_open(zipFile.c_str(), ZIP_RDONLY, &err);
    if (!za) return names;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        names.emplace_back(name ? name : "");
    }
    zip_close(za);
    return names;
}

ZipResult unzipExpected(const fs::path& zipFile, const fs::path& destFolder, const std::vector<std::string>& expectedNames) {
    int err = 0;
    zip_t* za = zip_open(zipFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) return fail(err, "cannot open " + zipFile.string());
    std::unique_ptr<zip_t, void (*)(zip_t*)> guard(za, [](zip_t* z) { zip_discard(z); });

    std::vector<std::string> wanted;
    for (const auto& n : expectedNames) wanted.push_back(lower(n));
    const zip_int64_t count = zip_get_num_entries(za, 0);
    std::vector<std::pair<zip_uint64_t, std::string>> take;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        std::string name = raw ? raw : "";
        const bool plain = !name.empty() && name.find_first_of("/\\:") == std::string::npos &&
                           name.find("..") == std::string::npos;
        const auto match = std::find(wanted.begin(), wanted.end(), lower(name));
        if (!plain || match == wanted.end())
            return fail(kUnexpectedEntry, "unexpected entry \"" + name + "\" in " + zipFile.string());
        // Stored under the expected spelling.
        take.emplace_back(static_cast<zip_uint64_t>(i), expectedNames[static_cast<std::size_t>(match - wanted.begin())]);
    }
    // Read everything before writing anything, so that a damaged entry
    // leaves the folder untouched.
    std::vector<std::pair<fs::path, Bytes>> out;
    for (const auto& [index, name] : take) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return fail(zip_error_code_zip(zip_get_error(za)), "cannot read entry " + name);
        zip_file_t* zf = zip_fopen_index(za, index, 0);
        if (!zf) return fail(zip_error_code_zip(zip_get_error(za)), "cannot open entry " + name);
        Bytes data(static_cast<std::size_t>(st.size));
        const zip_int64_t got = data.empty() ? 0 : zip_fread(zf, data.data(), data.size());
        zip_fclose(zf);
        if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) return fail(kWriteFailed, "entry " + name + " is damaged");
        out.emplace_back(destFolder / name, std::move(data));
    }
    try {
        writeFilesAtomic(out);
    } catch (const FileError& e) {
        return fail(kWriteFailed, e.what());
    }
    return {};
}

}  // namespace zb
