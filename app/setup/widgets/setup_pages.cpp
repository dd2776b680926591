// The set-up pages as the start-up window hosts them; see setup_pages.h.
#include "app/setup/widgets/setup_pages.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/setup/logic/main_toolbar.h"

namespace zb {

// Builds one plain widget per editor page, with its title centred, and keeps them in a map by page
// index, from which a host fetches them. The widgets start without a parent; embedding gives them
// one, and with it an owner. The destructor therefore deletes only those that were never embedded.
PlaceholderSetupPages::PlaceholderSetupPages() {
    const std::pair<int, const char*> pages[] = {
        {setup::kSetupPage, "Setup: general sim parameters"},
        {setup::kRulesPage, "Rules: common rules"},
        {setup::kPayoffsPage, "Payoffs: unusual rules and modified decks"},
        {setup::kPlayingPage, "Playing: playing strategies"},
        {setup::kBettingPage, "Betting: betting strategies"},
        {setup::kTcCalcPage, "TC Calc.: true count calculations"},
        {setup::kIndexesPage, "Indexes: index generation options"},
        {setup::kComplexPage, "Nuances: complex options"},
    };
    for (const auto& [index, title] : pages) {
        auto* page = new QWidget;
        page->setObjectName(QString("setupPage%1").arg(index));
        auto* layout = new QVBoxLayout(page);
        auto* label = new QLabel(QString::fromUtf8(title));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        pages_[index] = page;
    }
}

PlaceholderSetupPages::~PlaceholderSetupPages() {
    for (auto& [index, page] : pages_)
        if (page && !page->parent()) delete page;
}

// Looks the index up with find() because operator[] would add a null entry for an unknown index.
QWidget* PlaceholderSetupPages::pageWidget(int pageIndex) {
    auto it = pages_.find(pageIndex);
    return it == pages_.end() ? nullptr : it->second;
}

}  // namespace zb
