// The label, the text field and the text area over the toolkit's widgets.
#include "platform/TextControls.h"
#include "platform/KeyNames.h"
#include "platform/PointerEvents.h"
#include "platform/WidgetFont.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <limits>

namespace plat {
namespace {

QString qt(const std::string& s) { return QString::fromStdString(s); }

// A one-line label whose text is wider than the label steps its font down
// until it fits, rather than cutting the text off. Mouse events go to the
// owning StaticText once it is built (owner is set last, cleared first).
class FittingLabel : public detail::PointerEvents<QLabel, StaticText> {
public:
    // Each call starts again from the design size, so a label that grows wider gets its larger
    // font back. It then steps down 1 px at a time while the text is wider than the label,
    // stopping at 8 px. For example, at a design size of 14 with text 130 px wide in a 100 px
    // label, it tries 13, 12, … until the text fits. A word-wrapped label is never shrunk.
    void fit()
    {
        QFont f = font();
        f.setPixelSize(designPixels());
        while (!wordWrap() && f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(text()) > width())
            f.setPixelSize(f.pixelSize() - 1);
        // Setting the font only when it differs avoids a needless FontChange. fitting_ stops
        // changeEvent from taking the fitted size as the new design size.
        if (f != font()) {
            fitting_ = true;
            setFont(f);
            fitting_ = false;
        }
    }

protected:
    void changeEvent(QEvent* e) override
    {
        // pixelSize() is -1 for a font sized in points, so the resolved pixel size from QFontInfo
        // is recorded instead.
        if (e->type() == QEvent::FontChange && !fitting_)
            design_ = font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
        QLabel::changeEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        // The base handler runs first so width() already holds the new width when fit() measures
        // against it.
        QLabel::resizeEvent(e);
        fit();
    }
    // A press the owner does not take goes on to the window.
    void mousePressEvent(QMouseEvent* e) override
    {
        // Accepting the press stops it here; a press the owner declines goes to QLabel's handling
        // instead.
        if (takePress(e))
            e->accept();
        else
            QLabel::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!deliverRelease(e))
            QLabel::mouseReleaseEvent(e);
    }

private:
    // design_ stays 0 until the first FontChange, so until then the font's resolved pixel size
    // serves.
    int designPixels() const { return design_ > 0 ? design_ : QFontInfo(font()).pixelSize(); }
    int design_ = 0;
    bool fitting_ = false;
};

// Offers each key to the control's KeyDown first; true there consumes it.
template <class Base>
class KeyedEdit : public Base {
public:
    // Points at the owning control's KeyDown member rather than copying it, so a handler assigned
    // after construction is still seen.
    std::function<bool(const std::string&)>* keyDown = nullptr;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && keyDown && *keyDown) {
            const std::string key = detail::keyText(*static_cast<QKeyEvent*>(e));
            // A key that keyText renders as an empty string never reaches KeyDown and gets the
            // widget's normal handling.
            if (!key.empty() && (*keyDown)(key)) {
                e->accept();
                return true;
            }
        }
        // Keys KeyDown declines, and every other event, get the widget's normal editing behaviour.
        return Base::event(e);
    }
};

using LineEdit = KeyedEdit<QLineEdit>;
using MultiEdit = KeyedEdit<QTextEdit>;

} // namespace

// ---- StaticText ----

StaticText::StaticText(ControlHost& host) : Control(host, std::make_unique<FittingLabel>())
{
    auto* label = static_cast<FittingLabel*>(widget());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->owner = this;
}

// The owner is cleared first so no mouse event is routed to a StaticText that is being destroyed.
StaticText::~StaticText() { static_cast<FittingLabel*>(widget())->owner = nullptr; }

std::string StaticText::Text() const { return static_cast<QLabel*>(widget())->text().toStdString(); }
void StaticText::setText(const std::string& text)
{
    auto* label = static_cast<FittingLabel*>(widget());
    label->setText(qt(text));
    // The new text may be wider or narrower than the old, so the font is fitted again.
    label->fit();
}

Color StaticText::TextColor() const
{
    const QColor c = widget()->palette().color(QPalette::WindowText);
    // The colour's alpha is not carried over.
    return RGB(c.red(), c.green(), c.blue());
}

bool StaticText::Underline() const { return widget()->font().underline(); }

void StaticText::setUnderline(bool underline)
{
    QFont f = widget()->font();
    f.setUnderline(underline);
    widget()->setFont(f);
}

void StaticText::setTextColor(Color c)
{
    QPalette pal = widget()->palette();
    pal.setColor(QPalette::WindowText, QColor(c.red, c.green, c.blue));
    widget()->setPalette(pal);
}

void StaticText::setTextSize(int points)
{
    // setFontPixels triggers a FontChange, which records the new design size before fit() steps
    // down from it; 0 leaves the size as it was.
    detail::setFontPixels(widget(), points);
    static_cast<FittingLabel*>(widget())->fit();
}

void StaticText::setBold(bool bold) { detail::setFontBold(widget(), bold); }

void StaticText::setItalic(bool italic) { detail::setFontItalic(widget(), italic); }

void StaticText::setAlignment(Align a)
{
    auto* label = static_cast<QLabel*>(widget());
    // Any value other than Center or Right aligns left.
    const Qt::Alignment h = a == Align::Center ? Qt::AlignHCenter : a == Align::Right ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(h | Qt::AlignTop);
}

void StaticText::setMultiline(bool multiline) { static_cast<QLabel*>(widget())->setWordWrap(multiline); }

// ---- TextField ----

TextField::TextField(ControlHost& host) : Control(host, std::make_unique<LineEdit>())
{
    auto* edit = static_cast<LineEdit*>(widget());
    edit->keyDown = &KeyDown;
    // Qt cuts text at 32,767 characters unless told otherwise; a field keeps
    // all it is given until a caller sets a limit of its own.
    edit->setMaxLength(std::numeric_limits<int>::max());
    // textChanged also fires for setText, so TextChange runs for changes made in code as well as
    // for typing. The edit is the context object, so the connection ends with the widget.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
        if (TextChange)
            TextChange();
    });
}

std::string TextField::Text() const { return static_cast<QLineEdit*>(widget())->text().toStdString(); }
void TextField::setText(const std::string& text) { static_cast<QLineEdit*>(widget())->setText(qt(text)); }
void TextField::setTextSize(int points) { detail::setFontPixels(widget(), points); }
// Qt cuts any existing text that is longer than n.
void TextField::setMaxLength(int n) { static_cast<QLineEdit*>(widget())->setMaxLength(n); }
void TextField::SelectAll() { static_cast<QLineEdit*>(widget())->selectAll(); }

// ---- TextArea ----

TextArea::TextArea(ControlHost& host) : Control(host, std::make_unique<MultiEdit>())
{
    auto* edit = static_cast<MultiEdit*>(widget());
    edit->keyDown = &KeyDown;
    // Pasted or dropped rich text arrives as plain text.
    edit->setAcceptRichText(false);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    QObject::connect(edit, &QTextEdit::textChanged, edit, [this] {
        if (TextChange)
            TextChange();
    });
}

std::string TextArea::Text() const { return static_cast<QTextEdit*>(widget())->toPlainText().toStdString(); }
void TextArea::setText(const std::string& text) { static_cast<QTextEdit*>(widget())->setPlainText(qt(text)); }
void TextArea::setTextSize(int points) { detail::setFontPixels(widget(), points); }

void TextArea::setBold(bool bold) { detail::setFontBold(widget(), bold); }

void TextArea::setReadOnly(bool ro) { static_cast<QTextEdit*>(widget())->setReadOnly(ro); }

void TextArea::setAlignment(Align a)
{
    auto* edit = static_cast<QTextEdit*>(widget());
    const Qt::Alignment h = a == Align::Center ? Qt::AlignHCenter : a == Align::Right ? Qt::AlignRight : Qt::AlignLeft;
    // Applies to the text there is now and to every later setText.
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment(h);
    edit->document()->setDefaultTextOption(option);
}

void TextArea::setScrollBars(bool vertical, bool horizontal)
{
    auto* edit = static_cast<QTextEdit*>(widget());
    edit->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // With a horizontal bar, lines are not wrapped; long lines run on and scroll instead.
    edit->setLineWrapMode(horizontal ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
}

int TextArea::LineNumAtCharPos(int pos) const
{
    auto* edit = static_cast<QTextEdit*>(widget());
    // Lay the text out afresh at the field's wrapping width: the field may
    // never have been shown, so its own layout cannot be trusted yet.
    QTextDocument doc;
    doc.setDefaultFont(edit->font());
    doc.setDocumentMargin(edit->document()->documentMargin());
    doc.setPlainText(edit->toPlainText());
    // The wrapping width is the widget width minus the frame on both sides; a vertical bar's width
    // comes off only when it is always shown.
    int width = edit->width() - 2 * edit->frameWidth();
    if (edit->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        width -= edit->verticalScrollBar()->sizeHint().width();
    if (edit->lineWrapMode() != QTextEdit::NoWrap)
        doc.setTextWidth(std::max(1, width));
    doc.documentLayout();   // forces the layout
    int line = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        const int inBlock = pos - block.position();
        // length() counts the block's trailing separator, so offsets 0 to length-1 fall in this
        // block. A pos past the end of the text lands in the last block.
        if (inBlock <= block.length() - 1 || !block.next().isValid()) {
            if (!layout || layout->lineCount() == 0)
                return line;
            // The clamp keeps a negative pos on the first character and a pos past the end on the
            // block's last position.
            const QTextLine tl = layout->lineForTextPosition(std::clamp(inBlock, 0, block.length() - 1));
            return line + (tl.isValid() ? tl.lineNumber() : layout->lineCount() - 1);
        }
        // A block with no layout or no lines still counts as one line.
        line += layout ? std::max(1, layout->lineCount()) : 1;
    }
    return line;
}

} // namespace plat
