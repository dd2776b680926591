// The archive list of the viewer: the Quillam batches kept as "sl<N>.SZP"
// or "ul<N>.SZP" with record N of "ARC.LOG", opening one of them, and the
// comparison of all of them by their Optimal SCORE.
//
// A name from the data folder becomes an archive number only when the part
// after its two-letter prefix is a whole number 1..32,767; opening unpacks
// only the archive's "temp.SZZ" of at most a table file's size, so a
// damaged or hostile archive is refused and the data folder left as it was.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/analysis/batch_analysis.h"
#include "app/quillam/analysis/date_form.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/archive_zip.h"
#include "common/format/number_format.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"

namespace zb::quillam {

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kLargestArchiveNumber = 32767;
constexpr const char* kUserKind = "Y";
constexpr const char* kIncludedKind = "Z";

// Whether a file name has the form "*l*.SZP" (letter case aside).
bool archiveFileName(const std::string& name) {
    const std::string folded = foldCase(name);
    if (folded.size() < 5 || !folded.ends_with(".szp")) return false;
    return folded.substr(0, folded.size() - 4).find('l') != std::string::npos;
}

// The archive number of a name: the text between the two-letter prefix and
// the extension, a whole number 1..32,767.
std::optional<std::int32_t> archiveNumberOf(const std::string& name) {
    if (name.size() < 7) return std::nullopt;
    const std::string digits = name.substr(2, name.size() - 6);
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int number = std::stoi(digits);
    if (number < 1 || number > kLargestArchiveNumber) return std::nullopt;
    return number;
}

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// An index record's date by the date form ("" gives yy/MM/dd) and its time
// as hh:mm.
std::string dateText(double oleDate, const std::string& dateForm) {
    const CivilDateTime when = civilFromOleDate(oleDate);
    return dateByForm(when, dateForm.empty() ? "yy/MM/dd" : dateForm) + " " + twoDigits(when.hour) + ":" +
           twoDigits(when.minute);
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return trimRight(text.substr(first));
}

// The list entry of an archive from its index record.
std::string entryText(const ArchiveLogRecord& record, const std::string& fileName, bool showFileNumbers,
                      const std::string& dateForm) {
    // The rounds as a whole number with separators, however many.
    std::string tail =
        " (" + fmt::formatNumber(static_cast<double>(record.ArchiveRounds), "###,###,###,###,##0") + ")";
    if (showFileNumbers) tail += " [" + fileName + "]";
    const std::string& notes = record.ArchiveNotes;
    if (!notes.empty() && notes[0] != '\0' && notes != std::string(80, ' '))
        tail += " [" + trimmed(notes) + "]";
    return trimmed(record.ArchiveName) + " - " + trimmed(dateText(record.ArchiveDate, dateForm)) + tail;
}

// Sorted as a sorted list box sorts: letter case aside, equal texts in the
// order they came.
bool listsBefore(const ArchiveEntry& a, const ArchiveEntry& b) {
    return foldCase(a.text) < foldCase(b.text);
}

}  // namespace

void BatchAnalysis::LoadCMB() {
    rebuildArchiveList(true, true);
}

void BatchAnalysis::rebuildArchiveList(bool canned, bool user) {
    values_.CmbFiles.clear();
    values_.CmbFilesIndex = -1;
    std::error_code ec;
    fs::directory_iterator it(values_.dataFolder, ec);
    if (ec) return;
    for (const auto& file : it) {
        const std::string name = file.path().filename().string();
        if (!file.is_regular_file(ec) || !archiveFileName(name)) continue;
        const std::optional<std::int32_t> number = archiveNumberOf(name);
        if (!number) continue;
        std::optional<ArchiveLogRecord> record;
        try {
            record = readArchiveLog(values_.dataFolder, *number);
        } catch (const std::exception&) {
            record.reset();  // an unreadable index reads as blank fields
        }
        if (!record) continue;  // a blank kind is no Quillam batch
        const std::string& kind = record->ArchiveKind;
        if (!((kind == kIncludedKind && canned) || (kind == kUserKind && user))) continue;
        values_.CmbFiles.push_back(
            {entryText(*record, name, values_.ShowFileNumbers, values_.DateForm), *number});
    }
    std::stable_sort(values_.CmbFiles.begin(), values_.CmbFiles.end(), listsBefore);
}

void BatchAnalysis::CmbFiles_Click(ViewerControls& controls, const ViewerFlags& flags) {
    // 1. Not while the comparison moves the selection.
    if (FilesBusy) return;
    // 2. The "sl" file, or else the "ul" file, of archive N.
    const std::int32_t number = values_.CompareArchiveNumber;
    if (number < 1) return;
    const std::string slName = "sl" + std::to_string(number) + ".SZP";
    const std::string ulName = "ul" + std::to_string(number) + ".SZP";
    const std::optional<fs::path> sl = findFileNoCase(values_.dataFolder, slName);
    const fs::path archive = sl ? *sl : dataFilePath(values_.dataFolder, ulName);
    values_.ArchiveFileName = ulName;
    // 3. Only its table file is unpacked.
    const ZipResult unpacked =
        unzipExpected(archive, values_.dataFolder, {{quillam_file::kFileName, quillam_file::kLongestFile}});
    if (!unpacked.ok()) {
        shell_.showMessage("Compression error: ");
        return;
    }
    // 4. Its index record names the batch.
    std::optional<ArchiveLogRecord> record;
    try {
        record = readArchiveLog(values_.dataFolder, number);
    } catch (const std::exception&) {
        record.reset();
    }
    const ArchiveLogRecord index = record ? *record : ArchiveLogRecord{};
    values_.SimName = index.ArchiveName;
    values_.ViewKind = index.ArchiveKind;
    values_.ViewFlag = index.ArchiveFlag;
    controls.caption = "Quillam It! - " + trimmed(values_.SimName);
    // 5. Read and calculate.
    DoRead(controls, flags);
    docalc(controls, flags);
}

ArchiveComparison BatchAnalysis::CompareAllSims(ViewerControls& controls, const ViewerFlags& flags) {
    ArchiveComparison comparison;
    const bool canned = controls.OptComp[0].checked;
    const bool user = controls.OptComp[1].checked;
    // 1. Something to compare.
    if (!canned && !user) {
        shell_.showMessage(kCompareNeedsAKind);
        return comparison;
    }
    // The batch viewed, which the comparison opens others over: it is viewed
    // again afterwards, with its caption, choices and figures as they were.
    const ViewerControls viewedControls = controls;
    const AnalysisValues viewedValues = values_;
    const CountTables viewedTables = tables_;
    const ResultsBlock* const viewedSimulation = simulation_;
    const std::string viewedSimulationName = simulationName_;
    const int viewedDepthColumn = depthColumn_;
    const double viewedOptimalHourSD = optimalHourSD_, viewedCustomHourSD = customHourSD_;
    // 2. The comparison grid, with a heading row.
    grid::GridDescription& g = comparison.grid;
    g = grid::GridDescription(1, 2);
    g.setFixedRows(1);
    g.setText(0, 0, "SCORE");
    g.setText(0, 1, "Simulation");
    // 3. The archives of the kinds checked.
    if (!(canned && user)) rebuildArchiveList(canned, user);
    // 4. Each opened and calculated in turn; those whose Custom grid shows
    //    give their Optimal SCORE.
    int m = 0;
    const std::vector<ArchiveEntry> list = values_.CmbFiles;
    for (std::size_t v = 0; v < list.size(); ++v) {
        FilesBusy = true;
        values_.CmbFilesIndex = static_cast<int>(v);
        values_.CompareArchiveNumber = list[v].number;
        FilesBusy = false;
        CmbFiles_Click(controls, flags);
        if (controls.GCBDisplay.visible) {
            g.setRows(m + 2);
            g.setText(m + 1, 0, controls.GB.text(kGbOptimalRow, 9));
            g.setText(m + 1, 1, list[v].text);
            ++m;
        }
    }
    // 5. Best SCORE first.
    if (m > 1) g.sortRows(1, m, 0, grid::SortOrder::Descending);
    controls = viewedControls;
    values_ = viewedValues;
    tables_ = viewedTables;
    simulation_ = viewedSimulation;
    simulationName_ = viewedSimulationName;
    depthColumn_ = viewedDepthColumn;
    optimalHourSD_ = viewedOptimalHourSD;
    customHourSD_ = viewedCustomHourSD;
    // 6.-7. Shown; the full list again afterwards unless it was the full list.
    comparison.show = true;
    comparison.reloadListAfter = !(canned && user);
    return comparison;
}

}  // namespace zb::quillam
