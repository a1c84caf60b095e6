#include "form/form_handlers.h"

#include <algorithm>
#include <array>

#include "conversion/text_pane.h"

std::string TableStr;

namespace hexquill::form {

namespace {

constexpr std::array kHandlers = {
    HandlerEntry{Handler::Delphitable1Click, "Delphitable1Click", &FormHandlers::Delphitable1Click},
    HandlerEntry{Handler::VBtable1Click, "VBtable1Click", &FormHandlers::VBtable1Click},
    HandlerEntry{Handler::ASM1Click, "ASM1Click", &FormHandlers::ASM1Click},
    HandlerEntry{Handler::Ctable1Click, "Ctable1Click", &FormHandlers::Ctable1Click},
    HandlerEntry{Handler::Exit1Click, "Exit1Click", &FormHandlers::Exit1Click},
    HandlerEntry{Handler::Label4Click, "Label4Click", &FormHandlers::Label4Click},
    HandlerEntry{Handler::Label5Click, "Label5Click", &FormHandlers::Label5Click},
    HandlerEntry{Handler::AnyDumpClick, "AnyDumpClick", &FormHandlers::AnyDumpClick},
    HandlerEntry{Handler::TableOptionsClick, "TableOptionsClick", &FormHandlers::TableOptionsClick},
    HandlerEntry{Handler::OpenDumpClick, "OpenDumpClick", &FormHandlers::OpenDumpClick},
    HandlerEntry{Handler::SaveBytesClick, "SaveBytesClick", &FormHandlers::SaveBytesClick},
};

const HandlerEntry* entryOf(Handler handler)
{
    const auto found = std::find_if(kHandlers.begin(), kHandlers.end(),
                                    [&](const HandlerEntry& entry) { return entry.handler == handler; });
    return found == kHandlers.end() ? nullptr : &*found;
}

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

PaneInsertionError::PaneInsertionError() : std::runtime_error("RichEdit line insertion error") {}

void runConversion(void (*convert)(ConversionPanes&), FormView& view)
{
    view.setStatusText(component("StatusBar1").text);
    const std::string pasted = view.paneText(PaneId::Input);
    TextPane input = TextPane::fromText(pasted, view.paneCapacity(PaneId::Input));
    // The engine empties the output and the saved copy before it reads them.
    TextPane output(view.paneCapacity(PaneId::Output));
    TextPane saved(view.paneCapacity(PaneId::Saved));
    ConversionPanes panes{input, output, saved, TableStr};

    const auto showPanes = [&] {
        view.setPaneText(PaneId::Output, output.text());
        view.setPaneText(PaneId::Saved, saved.text());
        view.setPaneText(PaneId::Input, restoredInput(input, pasted));
    };
    try {
        convert(panes);
    } catch (const CapacityExceeded&) {
        showPanes();
        throw PaneInsertionError();
    } catch (...) {
        showPanes();
        throw;
    }
    view.selectPage(kOutputPage);
    showPanes();
}

void FormHandlers::Delphitable1Click(void*)
{
    runConversion(delphiTable, handlerView());
}

void FormHandlers::VBtable1Click(void*)
{
    runConversion(vbTable, handlerView());
}

void FormHandlers::ASM1Click(void*)
{
    runConversion(asmTable, handlerView());
}

void FormHandlers::Ctable1Click(void*)
{
    runConversion(cppTable, handlerView());
}

void FormHandlers::Exit1Click(void*)
{
    handlerView().closeApplication();
}

void FormHandlers::Label4Click(void*)
{
    handlerView().openInShell(webLink().target);
}

void FormHandlers::Label5Click(void*)
{
    handlerView().openInShell(mailLink().target);
}

void FormHandlers::AnyDumpClick(void* Sender)
{
    const auto* item = static_cast<const MenuItemDesign*>(Sender);
    if (!item || item->onClick != Handler::AnyDumpClick)
        throw std::logic_error("AnyDumpClick needs the menu item that names the table");
    dumpCommands_.anyDumpTo(item->writer, handlerView());
}

void FormHandlers::TableOptionsClick(void*)
{
    dumpCommands_.tableOptions(handlerView());
}

void FormHandlers::OpenDumpClick(void*)
{
    dumpCommands_.openDump(handlerView());
}

void FormHandlers::SaveBytesClick(void*)
{
    dumpCommands_.saveBytes(handlerView());
}

FormHandlers::FormHandlers(std::optional<std::filesystem::path> settingsFile)
    : dumpCommands_(std::move(settingsFile))
{
}

void FormHandlers::runHandler(Handler handler, void* Sender)
{
    if (const HandlerEntry* entry = entryOf(handler))
        (this->*entry->method)(Sender);
}

void FormHandlers::inputPasted()
{
    handlerView().setStatusText(component("StatusBar1").text);
}

std::span<const HandlerEntry> handlerTable()
{
    return kHandlers;
}

std::string_view handlerName(Handler handler)
{
    const HandlerEntry* entry = entryOf(handler);
    return entry ? entry->name : std::string_view();
}

} // namespace hexquill::form
