// The results window's report outputs: the print bar's commands take the
// report dialog's choice, plan it (report_export.h), draw each table for
// each seat from the results (ShowResultsTable, never the window's own
// grids, so that the window stays on its table and seat), and hand the
// grids to the destination's writer: the printed results report as one
// print job, the HTML body (and from it the XML file or the forum post), or
// the window's word-processor document.
#include <QClipboard>
#include <QDate>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QLocale>
#include <QTime>

#include "app/context/app_context.h"
#include "app/results/logic/html_report.h"
#include "app/results/logic/report_conversions.h"
#include "app/results/logic/report_export_files.h"
#include "app/results/logic/results_report_job.h"
#include "app/results/logic/show_results_table.h"
#include "app/results/logic/table_descriptions.h"
#include "app/results/logic/word_report.h"
#include "app/results/widgets/frmsimout.h"
#include "app/results/widgets/results_table_panel.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/field_text.h"
#include "common/report/qt/report_date.h"
#include "common/report/report_kinds.h"
#include "common/services/qt/file_dialogs.h"

namespace zb::results {

namespace {

// The date in the long format and the time, hours and minutes with AM or PM.
std::string exportDateAndTime() {
    const QLocale locale;
    return (locale.toString(QDate::currentDate(), QLocale::LongFormat) + ", " +
            QTime::currentTime().toString("h:mm AP"))
        .toStdString();
}

// One table drawn for one seat: the grids an export takes.
struct DrawnReport {
    ResultsTableView view;
    HtmlTableInputs inputs;
};

std::optional<std::string> askExportFile(QWidget* owner, ExportTarget target, const std::string& folder) {
    QString title, filter, suffix;
    switch (target) {
        case ExportTarget::Html:
            title = "HTML Output File", filter = "*.HTM", suffix = "HTM";
            break;
        case ExportTarget::Xml:
            title = "XML Output File", filter = "*.XML", suffix = "XML";
            break;
        default:
            title = "Word Processor Document", filter = "*.odt", suffix = "odt";
            break;
    }
    QFileDialog dialog(owner, title, QString::fromStdString(folder), filter);
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

// The HTML body's (and the word-processor document's) inputs of one table
// drawn for one seat.
HtmlTableInputs tableInputsOf(const ExportStep& step, bool players, const ResultsTableView& view,
                              const std::vector<std::string>& titles,
                              const grid::GridDescription& strategies) {
    HtmlTableInputs in;
    in.table = step.table;
    in.title = step.table >= 0 && step.table < static_cast<int>(titles.size())
                   ? titles[static_cast<std::size_t>(step.table)]
                   : std::string();
    const bool noPrefix =
        step.table == 0 || step.table == kExcursionsTable || step.table == kStreaksAndBonusesTable;
    in.seatPrefix = noPrefix ? std::string() : seatHeading(step.seat, players) + ": ";
    in.description = tableDescription(step.table);
    in.grid = &view.grid;
    in.summary = view.summary ? &*view.summary : nullptr;
    in.strategies = &strategies;
    in.runTotals = view.runTotals;
    in.note = view.unitsNote;
    return in;
}

}  // namespace

// One table drawn for one seat (or the totals), as seats or as players,
// from the results; the window's own grids and seat buttons stay as they are.
ResultsTableView frmsimout::drawForExport(const ExportStep& step, bool players) {
    // The table is drawn from a copy of the settings naming it: the table the
    // window shows stays as it is.
    SettingsRecord drawn = ctx_.settings.Settings;
    drawn.ResultsTableNumber = static_cast<std::int16_t>(step.table);
    TableWindowState w = windowState();
    w.shownTable = step.table;
    w.chartName = step.entry;
    w.curPlayer = step.seat == kTotalsSeat ? w.curPlayer : step.seat;
    w.allSeatsView = step.seat == kTotalsSeat;
    w.sumMultiHandPlayers = players;
    return results::ShowResultsTable(TableInputs{shownResults(), shownSim(), shownSeat(), drawn, {}}, w,
                                     panel_->metrics(), {});
}

void frmsimout::exportReports(ExportTarget target) {
    const SettingsRecord& settings = ctx_.settings.Settings;
    ExportChoice choice;
    for (int i = 0; i < List1_->count(); ++i)
        choice.lines.push_back(List1_->item(i)->text().toStdString());
    choice.selection =
        std::span<const char>(settings.PrintTableFlags.data(), settings.PrintTableFlags.size());
    for (std::size_t s = 0; s < 8; ++s) {
        choice.seatChecked[s] = optnn_[s]->isChecked();
        choice.seatVisible[s] = !optnn_[s]->isHidden();
    }
    choice.byReportType = settings.PrintOrder == 1;
    choice.seatOnDisplay = seats_.shownSeat();
    const ExportPlan plan = planExport(choice);
    if (!plan.refusal.empty()) {
        ctx_.ShowMessage(plan.refusal);
        return;
    }
    switch (target) {
        case ExportTarget::Printer:
            printReports(plan);
            return;
        case ExportTarget::WordDocument:
            writeWordDocument(plan);
            return;
        case ExportTarget::Html:
        case ExportTarget::Xml:
        case ExportTarget::ForumPost:
            break;
    }
    const int reports = static_cast<int>(plan.steps.size());
    std::filesystem::path file;
    if (target == ExportTarget::ForumPost) {
        file = (ctx_.folders.work.empty() ? ctx_.folders.data : ctx_.folders.work) / kForumPostFileName;
    } else {
        const std::optional<std::string> chosen =
            chooseExportFile ? chooseExportFile(target)
                             : askExportFile(this, target, ctx_.folders.data.string());
        if (!chosen) {
            ctx_.ShowMessage("Canceled");
            return;
        }
        file = *chosen;
        if (const std::string problem = checkExportPath(file); !problem.empty()) {
            ctx_.ShowMessage(problem);
            return;
        }
    }
    bool complete = true;
    const std::string pieces = exportPieces(plan, target, complete);
    if (!complete) return;  // the user has been told
    const AssembledExport assembled =
        assembleExport(target, ctx_.folders.data, shownSeat().SetupName, exportDateAndTime(), pieces);
    if (!assembled.message.empty()) {
        ctx_.ShowMessage(assembled.message);
        return;
    }
    if (const std::string problem = writeExportFile(file, assembled.text, reports); !problem.empty()) {
        ctx_.ShowMessage(problem);
        return;
    }
    if (target == ExportTarget::ForumPost) {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(QString::fromStdString(assembled.text));
    }
    QApplication::beep();
    ctx_.ShowMessage(exportDoneMessage(target, plan.steps.size(), file.string()));
}

// Every report of the plan as the HTML body writes it, one after the other; `complete` false
// when one could not be made (the user has been told which).
std::string frmsimout::exportPieces(const ExportPlan& plan, ExportTarget target, bool& complete) {
    const SettingsRecord& settings = ctx_.settings.Settings;
    HtmlMode mode;
    mode.xml = target == ExportTarget::Xml;
    mode.forumPost = target == ExportTarget::ForumPost;
    mode.includeDescriptions = settings.PrintDescriptions != 0;
    const bool players = settings.PrintBySeat == 0;
    std::string pieces;
    for (const ExportStep& step : plan.steps) {
        if (step.table == kSetUpPage) {
            if (mode.xml) continue;  // an XML file carries no set-up part
            const std::optional<SetupReportFacts> facts = ctx_.windows.setup().setupReportFacts();
            if (!facts) {
                ctx_.ShowMessage(notInThisBuildMessage("The set-up window") +
                                 " The configuration was not exported; nothing was written.");
                complete = false;
                break;
            }
            pieces += htmlSetupPart(facts->configurationValues, facts->rules, mode);
            continue;
        }
        const ResultsTableView view = drawForExport(step, players);
        const HtmlTableInputs in = tableInputsOf(step, players, view, ctx_.TableTitles, G2b_->description());
        appendHtmlTablePiece(pieces, in, mode);
    }
    return pieces;
}

void frmsimout::printReports(const ExportPlan& plan) {
    const SettingsRecord& settings = ctx_.settings.Settings;
    const bool players = settings.PrintBySeat == 0;
    const std::string setupName = trimBlanks(shownSeat().SetupName);
    const std::string dateText = report::reportDateText();
    std::vector<PrintedResultsTable> reports;
    for (const ExportStep& step : plan.steps) {
        PrintedResultsTable printed(step.table, ctx_.TableTitles, settings, seats_, setupName, dateText);
        printed.setSeats(reportSeatChoice(step.seat, players));
        if (step.table == kSetUpPage) {
            const std::optional<SetupReportFacts> facts = ctx_.windows.setup().setupReportFacts();
            if (!facts) {
                ctx_.ShowMessage(notInThisBuildMessage("The set-up window") +
                                 " The configuration page was not printed.");
                continue;
            }
            printed.setSetUpPage(facts->configurationValues, facts->rules);
        } else {
            ResultsTableView view = drawForExport(step, players);
            if (!view.drawn) continue;
            printed.setNote(view.unitsNote);
            if (step.table == 0 && view.summary)
                printed.setSummary(std::move(*view.summary), G2b_->description(), view.runTotals);
            else
                printed.setTable(std::move(view.grid));
        }
        reports.push_back(std::move(printed));
    }
    const std::size_t total = plan.steps.size();
    if (reports.empty()) {
        ctx_.ShowMessage("None of the " + std::to_string(total) + " reports could be printed.");
        return;
    }
    const std::size_t printed = reports.size();
    // One job: each report from a new page, with its own heading, so that a
    // PDF keeps them all.
    ReportJob job;
    job.kind = report::kResultsReport;
    job.preview = !report::printsStraightAway(report::kResultsReport);
    job.draw = [all = std::move(reports)](report::ReportDocument& doc) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i > 0) doc.newPage();
            all[i].draw(doc);
        }
    };
    // A job the printer refused has been told as such; it is not done.
    if (!ctx_.reports().requestReport(this, job)) return;
    QApplication::beep();
    if (printed == total)
        ctx_.ShowMessage(exportDoneMessage(ExportTarget::Printer, total, ctx_.reports().destination()));
    else
        ctx_.ShowMessage(std::to_string(printed) + " of the " + std::to_string(total) +
                         " reports went to the printer.");
}

void frmsimout::writeWordDocument(const ExportPlan& plan) {
    const SettingsRecord& settings = ctx_.settings.Settings;
    if (wordFile_.empty()) {
        const std::optional<std::string> chosen =
            chooseExportFile ? chooseExportFile(ExportTarget::WordDocument)
                             : askExportFile(this, ExportTarget::WordDocument, ctx_.folders.data.string());
        if (!chosen) {
            ctx_.ShowMessage("Canceled");
            return;
        }
        if (const std::string problem = checkExportPath(*chosen); !problem.empty()) {
            ctx_.ShowMessage(problem);
            return;
        }
        wordFile_ = *chosen;
    }
    // The blocks of this export go onto a copy: a failed save leaves the
    // window's document as it was.
    platform::OdfTextDocument doc = wordDoc_;
    const auto add = [&doc](const std::vector<WordBlock>& blocks) {
        for (const WordBlock& block : blocks) {
            if (const auto* h = std::get_if<WordHeading>(&block))
                doc.addLine(h->text, h->points, h->centred, true);
            else
                doc.addTable(std::get<WordTable>(block).rows);
        }
    };
    add(wordTitleBlocks("ZbData", shownSeat().SetupName, exportDateAndTime()));
    const bool players = settings.PrintBySeat == 0;
    std::size_t added = 0;
    for (const ExportStep& step : plan.steps) {
        if (step.table == kSetUpPage) {
            const std::optional<SetupReportFacts> facts = ctx_.windows.setup().setupReportFacts();
            if (!facts) {
                ctx_.ShowMessage(notInThisBuildMessage("The set-up window") +
                                 " The configuration was not added to the document.");
                continue;
            }
            ++added;
            add(wordConfigurationBlocks(facts->configurationValues, facts->rules));
            continue;
        }
        const ResultsTableView view = drawForExport(step, players);
        const HtmlTableInputs in = tableInputsOf(step, players, view, ctx_.TableTitles, G2b_->description());
        add(wordTableBlocks(in, settings.PrintDescriptions != 0));
        ++added;
    }
    if (const std::string why = doc.save(wordFile_); !why.empty()) {
        ctx_.ShowMessage("\"" + wordFile_ + "\" could not be written (" + why + "): none of the " +
                         std::to_string(plan.steps.size()) +
                         " reports went out, and the file was left as it was.");
        return;
    }
    wordDoc_ = std::move(doc);
    ctx_.desktop.openLocalFile(wordFile_);
    QApplication::beep();
    if (added == plan.steps.size())
        ctx_.ShowMessage(exportDoneMessage(ExportTarget::WordDocument, added, wordFile_));
    else
        ctx_.ShowMessage(std::to_string(added) + " of the " + std::to_string(plan.steps.size()) +
                         " reports were added to \"" + wordFile_ + "\".");
}

}  // namespace zb::results
