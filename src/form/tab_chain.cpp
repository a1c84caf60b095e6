#include "form/tab_chain.h"

#include <algorithm>
#include <string_view>

namespace hexquill::form {

namespace {

void collect(std::string_view parent, std::vector<const ComponentDesign*>& chain)
{
    std::vector<const ComponentDesign*> children;
    for (const ComponentDesign& design : components()) {
        if (design.parent == parent)
            children.push_back(&design);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const ComponentDesign* a, const ComponentDesign* b) { return a->tabOrder < b->tabOrder; });
    for (const ComponentDesign* child : children) {
        if (child->tabOrder >= 0 && child->visible)
            chain.push_back(child);
        collect(child->name, chain);
    }
}

} // namespace

std::vector<const ComponentDesign*> tabChain()
{
    std::vector<const ComponentDesign*> chain;
    collect(kFormName, chain);
    return chain;
}

} // namespace hexquill::form
