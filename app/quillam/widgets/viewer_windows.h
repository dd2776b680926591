// The Quillam area's window port: the batch viewer opened modally on an
// archived batch (the archive browser, the batch window) or on the
// simulation in memory (the results window's "ZbQm").
#pragma once

#include "app/context/window_ports.h"

namespace zb {
class AppContext;
}

namespace zb::quillam {

class QuillamWindows : public QuillamPort {
public:
    explicit QuillamWindows(AppContext& ctx) : ctx_(ctx) {}

    // Unpacks the batch's "temp.SZZ" from the archive the file name gives
    // into the data folder (a failure is told and nothing opens), takes the
    // batch's notes, kind and Extend flag from its index record, and shows
    // the viewer.
    void showQuillamViewer(QWidget* owner, const std::string& simName,
                           const std::string& archiveFileName) override;
    void showViewerFromResults(QWidget* owner) override;

private:
    AppContext& ctx_;
};

}  // namespace zb::quillam
