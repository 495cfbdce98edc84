#include "ui/control_factory.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/qt_text.h"
#include "ui/resource_pictures.h"
#include "widgets/colour.h"
#include "widgets/edit_box.h"
#include "widgets/integer_edit_box.h"
#include "widgets/link_label.h"
#include "widgets/picture_box.h"
#include "widgets/scaled_option_style.h"
#include "widgets/separator_bar.h"

namespace pimask::ui {

namespace {

// The application font, with the row's pixel size, weight and slant when it
// gives a font; all of it at the scale's size.
QFont FontFor(const FontSpec& control, const WindowScale& scale) {
    QFont font = QApplication::font();
    if (control.pixelSize > 0) {
        font.setPixelSize(control.pixelSize);
        font.setWeight(control.bold ? QFont::Bold : QFont::Normal);
        font.setItalic(control.italic);
    }
    return scale.Font(font);
}

// The text colour of a label or option button, black unless its row gives
// another, whatever the desktop's theme; one that shows it already (where
// every state of the theme's text is that colour) keeps the palette it
// inherits, which costs nothing.
void SetTextColour(QWidget* widget, std::uint32_t colour) {
    QPalette palette = widget->palette();
    if (widgets::HasColour(palette, QPalette::WindowText, widgets::ToQColor(colour))) {
        return;
    }
    palette.setColor(QPalette::WindowText, widgets::ToQColor(colour));
    widget->setPalette(palette);
}

QWidget* CreateLabel(const ControlRow& control, QWidget* parent) {
    auto* label = new QLabel(ToQString(control.text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFocusPolicy(Qt::NoFocus);
    SetTextColour(label, control.colour);
    return label;
}

QWidget* CreateButton(const ControlRow& control, QWidget* parent) {
    auto* button = new QPushButton(ToQString(control.text), parent);
    // Enter runs nothing: no button is a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// The option buttons sharing a parent form one group: choosing one clears the others.
QWidget* CreateOptionButton(const ControlRow& control, QWidget* parent, const WindowScale& scale) {
    auto* option = new QRadioButton(ToQString(control.text), parent);
    option->setAutoExclusive(true);
    option->setFocusPolicy(Qt::StrongFocus);
    SetTextColour(option, control.colour);
    if (!scale.isIdentity()) {
        auto* style = new widgets::ScaledOptionStyle(scale.factor());
        style->setParent(option);
        option->setStyle(style);
    }
    return option;
}

QWidget* CreateEditBox(const ControlRow& control, QWidget* parent, const WindowScale& scale) {
    const widgets::EditBox::Border border = (control.options & kThinBorder) != 0
                                                ? widgets::EditBox::Border::Thin
                                                : widgets::EditBox::Border::Sunken;
    widgets::EditBox* box = (control.options & kIntegerTyping) != 0
                                ? new widgets::IntegerEditBox(border, parent)
                                : new widgets::EditBox(border, parent);
    box->setAlignment((control.options & kCentred) != 0 ? Qt::AlignCenter
                                                        : Qt::AlignLeft | Qt::AlignVCenter);
    box->setTextColour(widgets::ToQColor(control.colour));
    box->setFocusPolicy(Qt::StrongFocus);
    if (!scale.isIdentity()) {
        box->setEdgeWidth(scale.Edge(box->edgeWidth()));
    }
    return box;
}

QWidget* CreateGroupBox(QWidget* parent, const WindowScale& scale) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);  // etched, no caption
    frame->setLineWidth(scale.Edge(frame->lineWidth()));
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

QWidget* CreateWidget(const ControlRow& control, QWidget* parent, const WindowScale& scale) {
    switch (control.kind) {
        case ControlKind::Label:
            return CreateLabel(control, parent);
        case ControlKind::Button:
            return CreateButton(control, parent);
        case ControlKind::EditBox:
            return CreateEditBox(control, parent, scale);
        case ControlKind::GroupBox:
            return CreateGroupBox(parent, scale);
        case ControlKind::SeparatorBar:
            return new widgets::SeparatorBar(parent, scale.Edge(widgets::SeparatorBar::kPenWidth));
        case ControlKind::PictureBox:
            return new widgets::PictureBox(
                ScaledPicture(ToQString(control.target), scale, parent->devicePixelRatioF()),
                (control.options & kTakesLeftPress) != 0, parent);
        case ControlKind::LinkLabel:
            return new widgets::LinkLabel(ToQString(control.text), ToQString(control.target),
                                          widgets::ToQColor(control.colour), parent);
        case ControlKind::OptionButton:
            return CreateOptionButton(control, parent, scale);
    }
    return nullptr;
}

}  // namespace

QWidget* CreateControl(const ControlRow& control, QWidget* parent, const WindowScale& scale) {
    QWidget* widget = CreateWidget(control, parent, scale);
    widget->setObjectName(ToQString(control.name));
    widget->setGeometry(scale.Rect(control.x, control.y, control.width, control.height));
    // At factor 1 a control without a font of its own keeps the inherited
    // application font; a scaled window gives each control its scaled font.
    if (control.font.pixelSize > 0 || !scale.isIdentity()) {
        widget->setFont(FontFor(control.font, scale));
    }
    return widget;
}

}  // namespace pimask::ui
