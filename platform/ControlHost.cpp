// Windows and panels owning their controls and opening them in creation order.
#include "platform/ControlHost.h"
#include "platform/Control.h"

#include <algorithm>

namespace plat {

ControlHost::~ControlHost() = default;

void ControlHost::adopt(std::unique_ptr<Control> control, const std::string& name)
{
    control->Name = name;
    controls_.push_back(std::move(control));
}

void ControlHost::removeControl(Control* control)
{
    auto it = std::find_if(controls_.begin(), controls_.end(),
                           [control](const std::unique_ptr<Control>& c) { return c.get() == control; });
    if (it == controls_.end())
        return;
    // Take it out first: destroying it must not see itself in the list.
    std::unique_ptr<Control> doomed = std::move(*it);
    controls_.erase(it);
}

Control* ControlHost::findControl(const std::string& name) const
{
    for (const auto& c : controls_)
        if (c->Name == name && c->Index <= 0)
            return c.get();
    return nullptr;
}

void ControlHost::openControls()
{
    // Controls made by an Open handler are opened by whoever made them.
    const std::size_t count = controls_.size();
    for (std::size_t i = 0; i < count && i < controls_.size(); ++i)
        controls_[i]->raiseOpen();
}

void ControlHost::destroyControls()
{
    while (!controls_.empty()) {
        std::unique_ptr<Control> last = std::move(controls_.back());
        controls_.pop_back();
    }
}

} // namespace plat
