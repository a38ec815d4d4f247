// The picture well, the separator, the panel that holds controls, and control arrays by index.
#pragma once
#include "platform/Control.h"
#include "platform/ControlHost.h"
#include "platform/Picture.h"
#include <map>
#include <memory>
#include <functional>

namespace plat {

// Shows a picture, or nothing for nil.
class ImageWell : public Control {
public:
    explicit ImageWell(ControlHost& host);
    void setImage(PicturePtr pic);
    const PicturePtr& Image() const { return image_; }

private:
    PicturePtr image_;
};

// A thin line, vertical when taller than wide.
class Separator : public Control {
public:
    explicit Separator(ControlHost& host);
};

// A panel holding controls of its own.
class ContainerControl : public Control, public ControlHost {
public:
    explicit ContainerControl(ControlHost& host);
    ~ContainerControl() override;
    QWidget* hostWidget() const override;
    Window& ownerWindow() override { return window(); }
    void raiseOpen() override;   // its controls' Open first, then its own
};

// Controls addressed by index. Element 0 is made by the design; New makes a
// clone with the next index above the highest in use. Elements are owned by
// the host; the array only indexes them.
template <class T>
class ControlArray {
public:
    using Factory = std::function<T&(int index)>;

    ControlArray() = default;
    explicit ControlArray(Factory factory) : factory_(std::move(factory)) {}
    void setFactory(Factory factory) { factory_ = std::move(factory); }

    T& New()
    {
        int index = elements_.empty() ? 0 : elements_.rbegin()->first + 1;
        T& control = factory_(index);
        control.Index = index;
        elements_[index] = &control;
        return control;
    }
    // Registers an element built elsewhere (element 0 of the design).
    void put(int index, T& control)
    {
        control.Index = index;
        elements_[index] = &control;
    }
    // Removes and destroys the element.
    void Close(int index)
    {
        auto it = elements_.find(index);
        if (it == elements_.end())
            return;
        T* control = it->second;
        elements_.erase(it);
        control->host().removeControl(control);
    }
    T* operator()(int index) const
    {
        auto it = elements_.find(index);
        return it == elements_.end() ? nullptr : it->second;
    }
    T& at(int index) const { return *elements_.at(index); }
    int Ubound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    int size() const { return static_cast<int>(elements_.size()); }
    const std::map<int, T*>& elements() const { return elements_; }

private:
    Factory factory_;
    std::map<int, T*> elements_;
};

} // namespace plat
