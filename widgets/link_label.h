// A caption that opens a web address when the left mouse button is pressed
// on it. Its colour tells whether the pointer is over it and whether its
// address has been opened.
#pragma once

#include <QColor>
#include <QLabel>
#include <QUrl>

#include <functional>

namespace pimask::widgets {

class LinkLabel : public QLabel {
    Q_OBJECT

  public:
    // Asks the desktop to open an address; true when it did.
    using Opener = std::function<bool(const QUrl&)>;

    static inline const QColor kHoverColour{51, 153, 255};  // 0x3399FF
    static inline const QColor kVisitedColour{128, 0, 0};   // 0x800000

    // target may be a bare domain such as "www.example.org": it is opened as
    // a web address.
    LinkLabel(const QString& caption, const QString& target, const QColor& normalColour,
              QWidget* parent);

    QColor textColour() const;
    bool visited() const { return visited_; }

    // Replaces the desktop's opener (QDesktopServices::openUrl).
    void setOpener(Opener opener) { opener_ = std::move(opener); }

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void showColour();

    QUrl url_;
    QColor normalColour_;
    Opener opener_;
    bool pointerOver_ = false;
    bool visited_ = false;
};

}  // namespace pimask::widgets
