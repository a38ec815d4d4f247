// The menu tree: adding items and finding them by name.
#include "platform/Menu.h"

namespace plat {

void MenuItem::Append(std::unique_ptr<MenuItem> item)
{
    // A null item is dropped without a word, so Count and Item see only real items.
    if (item)
        children_.push_back(std::move(item));
}

MenuItem* MenuItem::Item(int index) const
{
    // An index out of range gives nullptr.
    if (index < 0 || index >= Count())
        return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

MenuItem* MenuItem::Child(const std::string& name) const
{
    // Only direct children are searched; with duplicate names the first one wins.
    for (const auto& c : children_)
        if (c->Name == name)
            return c.get();
    return nullptr;
}

MenuItem* MenuItem::find(const std::string& name) const
{
    // A child is checked before its subtree, and an earlier child's whole subtree is searched
    // before later siblings.
    for (const auto& c : children_) {
        if (c->Name == name)
            return c.get();
        if (auto* found = c->find(name))
            return found;
    }
    return nullptr;
}

} // namespace plat
