// The diagnostics window (Ctrl+Y in the set-up window); see frmdeb1.h.
#include "app/setup/widgets/frmdeb1.h"

#include <QLineEdit>
#include <QSysInfo>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "common/services/data_folder.h"
#include "common/services/qt/desktop_services.h"

namespace zb {

namespace {
constexpr int kSharedDataFolder = 35;
}  // namespace

// The four texts are read once, here. The set-up window creates this dialog on the first request
// and afterwards only shows it again, so a folder that changes later keeps its old text.
frmdeb1::frmdeb1(AppContext& context, QWidget* parent) : QDialog(parent) {
    setObjectName("frmdeb1");
    setWindowTitle("Form1");
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    // The order is the index order that the header gives for text1, so a new value needs both
    // changed along with the counts of 4.
    const QString values[4] = {
        QSysInfo::kernelType() + " " + QSysInfo::kernelVersion(),
        QString::fromStdString(GetSpecialFolderPath(kSharedDataFolder)),
        QString::fromStdString(userDataFolder().string()),
        QString::fromStdString(context.folders.data.string()),
    };
    for (int i = 0; i < 4; ++i) {
        text1[i] = new QLineEdit(values[i], this);
        text1[i]->setObjectName(QString("text1(%1)").arg(i));
        // Read-only rather than disabled, so the text can still be selected and copied.
        text1[i]->setReadOnly(true);
        text1[i]->setMinimumWidth(420);
        layout->addWidget(text1[i]);
    }
}

}  // namespace zb
