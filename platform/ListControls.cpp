// The drop-down list, the list box, the check box and the bevel button over the toolkit's widgets.
#include "platform/ListControls.h"
#include "platform/Action.h"
#include "platform/WidgetFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace plat {
namespace {
// Reads the string's bytes as UTF-8.
QString qt(const std::string& s) { return QString::fromStdString(s); }

// A row shows at most this wide, so that a very long text cannot stretch the
// drop-down list across the screen; the whole text stays the row's own.
constexpr int kMaxRowPixels = 320;
// The role that holds a row's whole text, set only when the shown text was shortened; List reads
// it back before the shown text.
constexpr int kFullTextRole = Qt::UserRole + 1;

// Tells its owner that the list is about to drop down.
class DroppingCombo : public QComboBox {
public:
    // Set by the PopupMenu constructor to raise DropDown.
    std::function<void()> aboutToDrop;

    void showPopup() override
    {
        // The QPointer turns null if the combo is destroyed while the handlers run, so the check
        // below never touches a deleted widget.
        const QPointer<QComboBox> alive = this;
        if (aboutToDrop)
            aboutToDrop();
        // What it has to say comes before the list drops down.
        Action::sayPending();
        // What ran may have shown a message, and its window closed meanwhile.
        if (alive && isVisible())
            QComboBox::showPopup();
    }
};
} // namespace

// ---- PopupMenu ----

PopupMenu::PopupMenu(ControlHost& host) : Control(host, std::make_unique<DroppingCombo>())
{
    // This cast is valid only because the constructor handed Control a DroppingCombo.
    auto* combo = static_cast<DroppingCombo*>(widget());
    combo->aboutToDrop = [this] {
        if (DropDown)
            DropDown();
    };
    // The toolkit sends currentIndexChanged for changes made by code too. settingFromCode_ mutes
    // it during AddRow, RemoveRow, DeleteAllRows and setListIndex, and setListIndex then raises
    // Change itself.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this] {
        if (!settingFromCode_ && Change)
            Change();
    });
}

void PopupMenu::AddRow(const std::string& text)
{
    auto* combo = static_cast<QComboBox*>(widget());
    const QString full = qt(text);
    // When the text fits in kMaxRowPixels, shown equals full and the row stores no extra data.
    const QString shown = combo->fontMetrics().elidedText(full, Qt::ElideRight, kMaxRowPixels);
    settingFromCode_ = true;
    combo->addItem(shown);
    if (shown != full) {
        // The whole text goes under kFullTextRole for List and into the tooltip, so the user can
        // still read it.
        combo->setItemData(combo->count() - 1, full, kFullTextRole);
        combo->setItemData(combo->count() - 1, full, Qt::ToolTipRole);
    }
    settingFromCode_ = false;
    // tags_ stays parallel to the rows: each added row gets an empty tag at the same index.
    tags_.emplace_back();
}

void PopupMenu::RemoveRow(int row)
{
    // Out-of-range rows are ignored, which keeps the tags_ erase below in bounds.
    if (row < 0 || row >= ListCount())
        return;
    settingFromCode_ = true;
    static_cast<QComboBox*>(widget())->removeItem(row);
    settingFromCode_ = false;
    tags_.erase(tags_.begin() + row);
}

void PopupMenu::DeleteAllRows()
{
    settingFromCode_ = true;
    static_cast<QComboBox*>(widget())->clear();
    settingFromCode_ = false;
    tags_.clear();
}

int PopupMenu::ListCount() const { return static_cast<QComboBox*>(widget())->count(); }
std::string PopupMenu::List(int row) const
{
    // For a row out of range, including -1 from Text with no selection, both lookups come back
    // empty, so the result is an empty string.
    auto* combo = static_cast<QComboBox*>(widget());
    const QVariant full = combo->itemData(row, kFullTextRole);
    return (full.isValid() ? full.toString() : combo->itemText(row)).toStdString();
}

std::string PopupMenu::Text() const { return List(ListIndex()); }
int PopupMenu::ListIndex() const { return static_cast<QComboBox*>(widget())->currentIndex(); }

void PopupMenu::setListIndex(int index)
{
    // -1 is accepted and clears the selection. Change is raised even when the index does not move,
    // so setListIndex(2) called twice raises it twice.
    if (index < -1 || index >= ListCount())
        return;
    settingFromCode_ = true;
    static_cast<QComboBox*>(widget())->setCurrentIndex(index);
    settingFromCode_ = false;
    // Code that selects a row expects the same reaction as a user's choice.
    if (Change)
        Change();
}

std::any PopupMenu::RowTag(int row) const
{
    // A row out of range gives an empty std::any rather than failing.
    return row >= 0 && row < static_cast<int>(tags_.size()) ? tags_[static_cast<std::size_t>(row)] : std::any{};
}

void PopupMenu::setRowTag(int row, std::any tag)
{
    if (row >= 0 && row < static_cast<int>(tags_.size()))
        tags_[static_cast<std::size_t>(row)] = std::move(tag);
}

// ---- Listbox ----

Listbox::Listbox(ControlHost& host, int columnCount) : Control(host, std::make_unique<QTreeWidget>())
{
    auto* tree = static_cast<QTreeWidget*>(widget());
    // A column count of 0 or less still makes one column.
    tree->setColumnCount(std::max(1, columnCount));
    tree->setRootIsDecorated(false);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setUniformRowHeights(true);
    tree->setIndentation(0);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Unlike PopupMenu, nothing mutes this signal, so selecting from code, and removing or
    // clearing a selected row, can raise Change as well.
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, [this] {
        if (Change)
            Change();
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [this] {
        if (DoubleClick)
            DoubleClick();
    });
}

void Listbox::setHeadings(const std::vector<std::string>& headings)
{
    auto* tree = static_cast<QTreeWidget*>(widget());
    QStringList labels;
    for (const auto& h : headings)
        labels << qt(h);
    // The header stays hidden from the constructor until headings are given.
    tree->setHeaderLabels(labels);
    tree->setHeaderHidden(false);
}

void Listbox::setColumnWidths(const std::vector<int>& widths)
{
    auto* tree = static_cast<QTreeWidget*>(widget());
    // Only the first widths.size() columns are set; the others keep their widths.
    for (std::size_t i = 0; i < widths.size(); ++i)
        tree->setColumnWidth(static_cast<int>(i), widths[i]);
}

void Listbox::setTransparent(bool transparent)
{
    auto* tree = static_cast<QTreeWidget*>(widget());
    // Both the viewport and the tree must stop filling their backgrounds. Turning transparency off
    // sets an empty style sheet, which drops any other style on the tree.
    tree->viewport()->setAutoFillBackground(!transparent);
    tree->setAutoFillBackground(!transparent);
    tree->setStyleSheet(transparent ? QStringLiteral("QTreeWidget { background: transparent; }"
                                                     " QTreeWidget::item { padding: 0px 1px; }")
                                    : QString());
}

void Listbox::setTextSize(int points) { detail::setFontPixels(widget(), points); }

void Listbox::AddRow(const std::vector<std::string>& cells)
{
    auto* tree = static_cast<QTreeWidget*>(widget());
    auto* item = new QTreeWidgetItem(tree);   // owned by the tree
    for (std::size_t i = 0; i < cells.size(); ++i)
        item->setText(static_cast<int>(i), qt(cells[i]));
    tags_.emplace_back();
}

void Listbox::RemoveRow(int row)
{
    auto* tree = static_cast<QTreeWidget*>(widget());
    if (row < 0 || row >= ListCount())
        return;
    // takeTopLevelItem removes the item without freeing it, so it is deleted here. The tag at the
    // same index goes too, to keep tags_ parallel.
    delete tree->takeTopLevelItem(row);
    tags_.erase(tags_.begin() + row);
}

void Listbox::DeleteAllRows()
{
    static_cast<QTreeWidget*>(widget())->clear();
    tags_.clear();
}

int Listbox::ListCount() const { return static_cast<QTreeWidget*>(widget())->topLevelItemCount(); }
int Listbox::ColumnCount() const { return static_cast<QTreeWidget*>(widget())->columnCount(); }

std::string Listbox::Cell(int row, int column) const
{
    auto* item = static_cast<QTreeWidget*>(widget())->topLevelItem(row);
    // A missing row gives an empty string.
    return item ? item->text(column).toStdString() : std::string();
}

void Listbox::setCell(int row, int column, const std::string& text)
{
    if (auto* item = static_cast<QTreeWidget*>(widget())->topLevelItem(row))
        item->setText(column, qt(text));
}

int Listbox::ListIndex() const
{
    auto* tree = static_cast<QTreeWidget*>(widget());
    const auto selected = tree->selectedItems();
    // Selection is single, so the first selected item is the only one.
    return selected.isEmpty() ? -1 : tree->indexOfTopLevelItem(selected.first());
}

void Listbox::setListIndex(int index)
{
    auto* tree = static_cast<QTreeWidget*>(widget());
    // Any negative index clears the selection; a positive index out of range leaves the selection
    // as it was.
    if (index < 0) {
        tree->clearSelection();
        return;
    }
    if (auto* item = tree->topLevelItem(index)) {
        // Making the item current moves the keyboard position; setSelected makes sure it is also
        // the selected row.
        tree->setCurrentItem(item);
        item->setSelected(true);
    }
}

std::any Listbox::RowTag(int row) const
{
    return row >= 0 && row < static_cast<int>(tags_.size()) ? tags_[static_cast<std::size_t>(row)] : std::any{};
}

void Listbox::setRowTag(int row, std::any tag)
{
    if (row >= 0 && row < static_cast<int>(tags_.size()))
        tags_[static_cast<std::size_t>(row)] = std::move(tag);
}

// ---- CheckBox ----

CheckBox::CheckBox(ControlHost& host) : Control(host, std::make_unique<QCheckBox>())
{
    auto* box = static_cast<QCheckBox*>(widget());
    // toggled fires only when the state changes, for a click or for setValue alike, so setting the
    // value it already has raises no Action.
    QObject::connect(box, &QCheckBox::toggled, box, [this] {
        if (Action)
            Action();
    });
}

std::string CheckBox::Caption() const { return static_cast<QCheckBox*>(widget())->text().toStdString(); }
void CheckBox::setCaption(const std::string& caption) { static_cast<QCheckBox*>(widget())->setText(qt(caption)); }
void CheckBox::setTextSize(int points) { detail::setFontPixels(widget(), points); }

bool CheckBox::Value() const { return static_cast<QCheckBox*>(widget())->isChecked(); }
void CheckBox::setValue(bool v) { static_cast<QCheckBox*>(widget())->setChecked(v); }

// ---- BevelButton ----

BevelButton::BevelButton(ControlHost& host) : Control(host, std::make_unique<QPushButton>())
{
    auto* button = static_cast<QPushButton*>(widget());
    button->setFocusPolicy(Qt::NoFocus);   // bevel buttons are clicked, not tabbed to
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        if (Action)
            Action();
    });
}

void BevelButton::setCaption(const std::string& caption) { static_cast<QPushButton*>(widget())->setText(qt(caption)); }
std::string BevelButton::Caption() const { return static_cast<QPushButton*>(widget())->text().toStdString(); }
void BevelButton::setBold(bool bold) { detail::setFontBold(widget(), bold); }

void BevelButton::setTextSize(int points) { detail::setFontPixels(widget(), points); }

// click() sends clicked, so Action runs just as it does for a user's click.
void BevelButton::push() { static_cast<QPushButton*>(widget())->click(); }

} // namespace plat
