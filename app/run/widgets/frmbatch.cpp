// The batch dialog "Batch Processing"; see frmbatch.h.
#include "app/run/widgets/frmbatch.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/file_dialogs.h"
#include "common/services/qt/qt_text.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::run {

namespace {

// Builds the batch dialog's controls and passes the user's actions to a BatchDialog, which decides
// what they do. After a tool or a click on the left list, the window draws its lists again from
// that object, and a tool that answers true closes the window as well. The first close hands the
// spinner's value to the object's unload. The window is also the object's host, so its questions
// and file choices come back through ask and chooseBatchFile.
constexpr int kMostRepeats = 999;
constexpr const char* kBatchExplanation =
    "Use New or Open above to create a new batch file or open an old one. The list on the left contains all "
    "current configurations. The list on the right contains the contents of this batch file. Click on items "
    "in "
    "the first list to copy them to the second list.";

}  // namespace

// The order matters: the controls and chooseFile are set before dialog_ is made, and Load runs
// before the spinner and the lists are read from it. dialog_ keeps working with the context, so
// the context and the caller's repeat count must outlive this window.
frmBatch::frmBatch(AppContext& context, int& batchRepeatsLeft, QWidget* parent,
                   std::function<std::string(const std::string& file)> refusal)
    : QDialog(parent), ctx_(context), batchRepeatsLeft_(batchRepeatsLeft) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmBatch");
    setWindowTitle("Batch Processing");
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", kBatchHelpContext);
    resize(620, 460);

    auto* layout = new QVBoxLayout(this);
    auto* bands = new bands::BandWidgets(batchDialogBands(), *this);
    bands->onCommand<BatchTool>([this](BatchTool tool, const bands::Tool&) { runTool(tool); });
    HBar = bands->bar("HBar");
    layout->addWidget(HBar);
    auto* text = new QLabel(kBatchExplanation);
    text->setObjectName("text1(4)");
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* lists = new QGridLayout;
    auto* left = new QLabel("     Configurations");
    left->setObjectName("Panel3D1(0)");
    auto* right = new QLabel("     Batch File Contents");
    right->setObjectName("Panel3D1(1)");
    List1 = new QListWidget;
    List1->setObjectName("List1");
    List2 = new QListWidget;
    List2->setObjectName("List2");
    List2->setStyleSheet("QListWidget { background: white; }");
    lists->addWidget(left, 0, 0);
    lists->addWidget(right, 0, 1);
    lists->addWidget(List1, 1, 0);
    lists->addWidget(List2, 1, 1);
    layout->addLayout(lists, 1);

    auto* repeat = new QHBoxLayout;
    auto* label = new QLabel("Repeat the batch this many times:");
    label->setObjectName("Label3");
    sp0 = new TypedSpinBox;
    sp0->setObjectName("sp(0)");
    sp0->setRange(0, kMostRepeats);
    repeat->addWidget(label);
    repeat->addWidget(sp0);
    repeat->addStretch();
    layout->addLayout(repeat);

    // Save mode accepts a name that does not exist yet, while open mode takes only an existing
    // file. The default suffix completes a bare name, so "week" comes back as "week.btc". A
    // cancelled dialog gives no path.
    chooseFile = [this](bool create) -> std::optional<std::filesystem::path> {
        QFileDialog dialog(this, create ? "Create New Batch File" : "Open Batch File",
                           qs(ctx_.folders.data.string()), "*.btc");
        prepareFileDialog(dialog);
        dialog.setAcceptMode(create ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(create ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix("btc");
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return std::filesystem::path(dialog.selectedFiles().front().toStdString());
    };

    // BatchDialogHost is a private base, so the conversion to it has to be written inside the
    // class, where it is accessible.
    dialog_ = std::make_unique<BatchDialog>(
        ctx_.folders.data,
        BatchState{
            ctx_.BatchList, batchRepeatsLeft_, ctx_.settings.Settings,
            [this](const std::function<void(SettingsRecord&)>& change) { ctx_.settings.update(change); },
            std::move(refusal)},
        static_cast<BatchDialogHost&>(*this));
    // Load: the spinner, the lists, the colours.
    dialog_->Load();
    // A kept count outside the spinner's range is brought to the nearest end: 1200 shows as 999
    // and -3 as 0. The close passes on the spinner's value, so the number shown is the one that
    // counts from here.
    sp0->setValue(std::clamp<int>(dialog_->repeatSetting(), 0, kMostRepeats));
    showLists();
    // The row is read before showLists, because filling List1 again would delete its items, `item`
    // among them. The signal comes from a mouse click only, so a refill does not set it off.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        dialog_->list1Click(List1->row(item));
        showLists();
    });
    // 1. On a large-font screen the tools are narrower, in a smaller font.
    if (ctx_.theme.TwipsPerPixel != 15) {
        QFont small = HBar->font();
        small.setPointSize(8);
        HBar->setFont(small);
        for (QAction* action : HBar->actions())
            if (QWidget* button = HBar->widgetForAction(action)) button->setFixedWidth(52);
    }
    // 2. The colours; the repeat label in the theme's colour.
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    // This follows the general scheme so that the label's own colour is set last. A label does not
    // paint its palette's window colour by itself, hence the auto-fill.
    QPalette themed = label->palette();
    themed.setColor(QPalette::Window, toQColor(ctx_.theme.colours.ThemeColour));
    label->setAutoFillBackground(true);
    label->setPalette(themed);
    if (parent) move(parent->geometry().center() - rect().center());
}

frmBatch::~frmBatch() = default;

void frmBatch::toolClick(const std::string& toolName) {
    const bool closes = dialog_->toolClick(toolName);
    showLists();
    if (closes) close();
}

// The lists are drawn before the close, while the answer is held in `closes`. toolClick takes the
// same steps for a tool given by its name.
void frmBatch::runTool(BatchTool tool) {
    const bool closes = dialog_->toolClick(tool);
    showLists();
    if (closes) close();
}

// A window can be sent more than one close event. The flag is set before unload is called, so
// unload runs once even if a further close arrives while it works.
void frmBatch::closeEvent(QCloseEvent* event) {
    if (!unloaded_) {
        unloaded_ = true;
        dialog_->unload(sp0->value());
    }
    QDialog::closeEvent(event);
}

// The left list is filled when its count differs from the dialog's, as at the first call with any
// set-ups present. Otherwise its items stay, and with them the selection and the scroll position.
// The right list is filled anew at each call and loses both.
void frmBatch::showLists() {
    auto fill = [](QListWidget* list, const std::vector<std::string>& items) {
        list->clear();
        for (const std::string& item : items)
            list->addItem(qs(item));
    };
    if (List1->count() != static_cast<int>(dialog_->configurations().size()))
        fill(List1, dialog_->configurations());
    fill(List2, dialog_->contents());
}

AskUser& frmBatch::ask() {
    return ctx_.ask();
}

std::optional<std::filesystem::path> frmBatch::chooseBatchFile(bool create) {
    return chooseFile(create);
}

}  // namespace zb::run
