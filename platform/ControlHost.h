// What windows and panels share: owning their controls and opening them in creation order.
#pragma once
#include "platform/Control.h"
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace plat {

class Window;

// Anything that holds controls: a window or a container control. It owns
// them; a control removed from its host is destroyed.
class ControlHost {
public:
    virtual ~ControlHost();

    virtual QWidget* hostWidget() const = 0;
    virtual Window& ownerWindow() = 0;

    // Creates a control of type T in this host and keeps it.
    template <class T, class... Args>
    T& add(const std::string& name, Args&&... args)
    {
        auto owned = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *owned;
        adopt(std::move(owned), name);
        return ref;
    }

    void removeControl(Control* control);
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    // The first control of that name (element 0 for a control array), or nullptr.
    Control* findControl(const std::string& name) const;

protected:
    // Raises the Open event of every control, in creation order, depth first.
    void openControls();
    void destroyControls();

private:
    void adopt(std::unique_ptr<Control> control, const std::string& name);
    std::vector<std::unique_ptr<Control>> controls_;
};

} // namespace plat
