// Small pieces the strategy windows share: the sunken text panel, the
// heading strip in the theme's colour, and the Yes/No, OK and rename boxes.
#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <string>

class QLabel;
class QWidget;

namespace zb {
struct ColourTheme;
}

namespace zb::strategy {

// A word-wrapped text on a sunken panel.
QLabel* textPanel(const QString& text, QWidget* parent);
// White text on the theme's heading colour; call after the window's colour
// scheme is applied.
void paintHeadingStrip(QLabel* heading, const ColourTheme& theme);

// A Yes/No question; true for Yes.
bool askYesNo(QWidget* owner, const std::string& title, const std::string& text, bool noIsDefault);
// A box with an OK button only, under the owner's caption.
void informOk(QWidget* owner, const std::string& text);
// "Rename": the new name, at most `maxLength` characters; nothing when
// cancelled.
std::optional<std::string> askNewName(QWidget* owner, const std::string& current, std::size_t maxLength);

}  // namespace zb::strategy
