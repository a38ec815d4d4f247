// The list and button controls: drop-down list, list box, check box and bevel button.
#pragma once
#include "platform/Control.h"
#include <any>
#include <functional>
#include <string>
#include <vector>

namespace plat {

// A drop-down list. Setting ListIndex, also from code, raises Change at once;
// -1 selects no row. DropDown is raised as the user opens the list, before
// it shows, so that its rows can be made anew.
class PopupMenu : public Control {
public:
    explicit PopupMenu(ControlHost& host);
    void AddRow(const std::string& text);
    // Raises no Change, even when the selected row goes.
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    std::string List(int row) const;
    std::string Text() const;   // the selected row's text, empty for none
    int ListIndex() const;
    void setListIndex(int index);
    std::any RowTag(int row) const;
    void setRowTag(int row, std::any tag);
    std::function<void()> Change;
    std::function<void()> DropDown;

private:
    std::vector<std::any> tags_;
    bool settingFromCode_ = false;
};

// A list of rows with one or more columns.
class Listbox : public Control {
public:
    explicit Listbox(ControlHost& host, int columnCount = 1);
    void setHeadings(const std::vector<std::string>& headings);
    void setColumnWidths(const std::vector<int>& widths);
    // Without a background of its own the list shows what lies beneath it.
    void setTransparent(bool transparent);
    void setTextSize(int points);
    void AddRow(const std::vector<std::string>& cells);
    void AddRow(const std::string& text) { AddRow(std::vector<std::string>{text}); }
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    int ColumnCount() const;
    std::string Cell(int row, int column) const;
    void setCell(int row, int column, const std::string& text);
    int ListIndex() const;
    void setListIndex(int index);
    std::any RowTag(int row) const;
    void setRowTag(int row, std::any tag);
    std::function<void()> Change;
    std::function<void()> DoubleClick;

private:
    std::vector<std::any> tags_;
};

class CheckBox : public Control {
public:
    explicit CheckBox(ControlHost& host);
    std::string Caption() const;
    void setCaption(const std::string& caption);
    void setTextSize(int points);   // 0: the default size
    bool Value() const;
    void setValue(bool v);   // raises Action when it changes
    std::function<void()> Action;
};

class BevelButton : public Control {
public:
    explicit BevelButton(ControlHost& host);
    void setCaption(const std::string& caption);
    std::string Caption() const;
    void setBold(bool bold);
    void setTextSize(int points);
    std::function<void()> Action;
    void push();   // as a click does
};

} // namespace plat
