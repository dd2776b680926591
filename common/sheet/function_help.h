// The help page of the formulas' functions, written from the evaluator's
// table of functions (formula_eval.h), so that the page lists exactly the
// functions a formula can call, with their arguments, and cannot drift from
// them. The help build (tools/make_help) makes the page from it.
#pragma once

#include <string>
#include <string_view>

namespace zb::sheet {

// The page in the help's Markdown: a heading `title`, how to read the
// lists, then each family of functions with one entry per function: its
// call with its arguments, what it gives, and how it treats ranges, texts
// and errors.
std::string functionsHelpPage(std::string_view title);

}  // namespace zb::sheet
