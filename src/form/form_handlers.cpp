#include "form_handlers.h"

#include "text_pane.h"

std::string TableStr;

namespace hexquill::form {

namespace {

// The text to show in the input pane after a conversion: the pasted text
// itself when the engine handed back its lines unchanged, else the lines the
// engine left.
std::string restoredInput(const TextPane& input, const std::string& pasted)
{
    const TextPane asPasted = TextPane::fromText(pasted);
    if (input.count() == asPasted.count()) {
        bool same = true;
        for (int i = 0; same && i < input.count(); ++i)
            same = input.getLine(i) == asPasted.getLine(i);
        if (same)
            return pasted;
    }
    return input.text();
}

} // namespace

void runConversion(void (*convert)(ConversionPanes&), FormView& view)
{
    const std::string pasted = view.paneText(PaneId::Input);
    TextPane input = TextPane::fromText(pasted, view.paneCapacity(PaneId::Input));
    // The engine empties the output and the saved copy before it reads them.
    TextPane output(view.paneCapacity(PaneId::Output));
    TextPane saved(view.paneCapacity(PaneId::Saved));
    ConversionPanes panes{input, output, saved, view, TableStr};

    const auto showPanes = [&] {
        view.setPaneText(PaneId::Output, output.text());
        view.setPaneText(PaneId::Saved, saved.text());
        view.setPaneText(PaneId::Input, restoredInput(input, pasted));
    };
    try {
        convert(panes);
    } catch (...) {
        showPanes();
        throw;
    }
    showPanes();
}

} // namespace hexquill::form
