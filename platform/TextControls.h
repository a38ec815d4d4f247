#pragma once
#include "platform/Color.h"
#include "platform/Control.h"
#include <functional>
#include <string>

namespace plat {

enum class Align { Left = 0, Center = 1, Right = 2 };

// A label.
class StaticText : public Control {
public:
    explicit StaticText(ControlHost& host);
    std::string Text() const;
    void setText(const std::string& text);
    void setTextColor(Color c);
    void setTextSize(int points);   // 0: the default size
    void setBold(bool bold);
    void setItalic(bool italic);
    void setAlignment(Align a);
    void setMultiline(bool multiline);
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
    void setScrollBars(bool vertical, bool horizontal);
    // The 0-based line on which character position pos lies once wrapped.
    int LineNumAtCharPos(int pos) const;
    std::function<bool(const std::string& key)> KeyDown;
    std::function<void()> TextChange;
};

} // namespace plat
