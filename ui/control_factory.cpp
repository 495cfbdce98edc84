#include "ui/control_factory.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/colour.h"
#include "ui/edit_box.h"
#include "ui/integer_edit_box.h"
#include "ui/link_label.h"
#include "ui/picture_box.h"
#include "ui/separator_bar.h"

namespace pimask::ui {

namespace {

// Most labels show the colour they inherit: a palette of their own would
// only cost time, once per label.
void SetTextColour(QWidget* widget, std::uint32_t colour) {
    QPalette palette = widget->palette();
    if (HasColour(palette, QPalette::WindowText, ToQColor(colour))) {
        return;
    }
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    widget->setPalette(palette);
}

QWidget* CreateLabel(const ControlSpec& spec, QWidget* parent) {
    auto* label = new QLabel(ToQString(spec.text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFocusPolicy(Qt::NoFocus);
    SetTextColour(label, spec.colour);
    return label;
}

QWidget* CreateButton(const ControlSpec& spec, QWidget* parent) {
    auto* button = new QPushButton(ToQString(spec.text), parent);
    // Enter runs nothing: no button is a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QWidget* CreateEditBox(const ControlSpec& spec, QWidget* parent) {
    const EditBox::Border border =
        (spec.options & kThinBorder) != 0 ? EditBox::Border::Thin : EditBox::Border::Sunken;
    EditBox* box = (spec.options & kIntegerTyping) != 0 ? new IntegerEditBox(border, parent)
                                                        : new EditBox(border, parent);
    box->setAlignment((spec.options & kCentred) != 0 ? Qt::AlignCenter
                                                     : Qt::AlignLeft | Qt::AlignVCenter);
    box->setTextColour(ToQColor(spec.colour));
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

QWidget* CreateGroupBox(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);  // etched, no caption
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

QWidget* CreateWidget(const ControlSpec& spec, QWidget* parent) {
    switch (spec.kind) {
        case ControlKind::Label:
            return CreateLabel(spec, parent);
        case ControlKind::Button:
            return CreateButton(spec, parent);
        case ControlKind::EditBox:
            return CreateEditBox(spec, parent);
        case ControlKind::GroupBox:
            return CreateGroupBox(parent);
        case ControlKind::SeparatorBar:
            return new SeparatorBar(parent);
        case ControlKind::PictureBox:
            return new PictureBox(ToQString(spec.target), (spec.options & kTakesLeftPress) != 0,
                                  parent);
        case ControlKind::LinkLabel:
            return new LinkLabel(ToQString(spec.text), ToQString(spec.target),
                                 ToQColor(spec.colour), parent);
    }
    return nullptr;
}

}  // namespace

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont FontFor(const FontSpec& spec) {
    QFont font = QApplication::font();
    if (spec.pixelSize > 0) {
        font.setPixelSize(spec.pixelSize);
        font.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
        font.setItalic(spec.italic);
    }
    return font;
}

QWidget* CreateControl(const ControlSpec& spec, QWidget* parent) {
    QWidget* widget = CreateWidget(spec, parent);
    widget->setObjectName(ToQString(spec.name));
    widget->setGeometry(spec.x, spec.y, spec.width, spec.height);
    if (spec.font.pixelSize > 0) {
        widget->setFont(FontFor(spec.font));
    }
    return widget;
}

}  // namespace pimask::ui
