// The text controls: label, one-line field and multi-line area.
#pragma once
#include "platform/Color.h"
#include "platform/Control.h"
#include <functional>
#include <string>

namespace plat {

enum class Align { Left = 0, Center = 1, Right = 2 };

// A label. A subclass that handles the mouse overrides the Event_ methods;
// a press it does not take goes on to the window beneath.
class StaticText : public Control {
public:
    explicit StaticText(ControlHost& host);
    ~StaticText() override;
    std::string Text() const;
    void setText(const std::string& text);
    Color TextColor() const;
    void setTextColor(Color c);
    void setTextSize(int points);   // 0: the default size
    void setBold(bool bold);
    void setItalic(bool italic);
    bool Underline() const;
    void setUnderline(bool underline);
    void setAlignment(Align a);
    void setMultiline(bool multiline);

    // x and y are relative to the label's top-left corner.
    virtual bool Event_MouseDown(int /*x*/, int /*y*/) { return false; }   // true: the press's MouseUp follows
    virtual void Event_MouseUp(int /*x*/, int /*y*/) {}
    virtual void Event_MouseCancel() {}   // a taken press ended without a release
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}
};

// A one-line editable field. KeyDown returns true to consume the key.
class TextField : public Control {
public:
    explicit TextField(ControlHost& host);
    std::string Text() const;
    void setText(const std::string& text);
    void setTextSize(int points);
    void setMaxLength(int n);
    void SelectAll();
    std::function<bool(const std::string& key)> KeyDown;
    std::function<void()> TextChange;
};

// A multi-line text field.
class TextArea : public Control {
public:
    explicit TextArea(ControlHost& host);
    std::string Text() const;
    void setText(const std::string& text);
    void setTextSize(int points);
    void setBold(bool bold);
    void setReadOnly(bool ro);
    void setAlignment(Align a);
    void setScrollBars(bool vertical, bool horizontal);
    // The 0-based line on which character position pos lies once wrapped.
    int LineNumAtCharPos(int pos) const;
    std::function<bool(const std::string& key)> KeyDown;
    std::function<void()> TextChange;
};

} // namespace plat
