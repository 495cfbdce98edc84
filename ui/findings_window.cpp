#include "ui/findings_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "ui/findings_model.h"
#include "ui/qt_text.h"

namespace pimask::ui {

namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 280;
// Holding a port's wiring table too, at most this tall.
constexpr int kPortHeight = 520;
constexpr int kFontPixels = 14;
// Beside the main window it shrinks to the room there, down to this.
constexpr int kLeastWidth = 360;
constexpr int kLeastHeight = 150;
constexpr int kMargin = 8;
constexpr int kSpacing = 4;
// A plan's caption holds at most this many characters of a problem, and
// its tooltip this many problems: the list holds check's findings whole.
constexpr qsizetype kCaptionCharacters = 200;
constexpr std::size_t kTooltipProblems = 10;

// Each caption in Chinese with the English beside it, as in the main window.
const QString kTitle = QStringLiteral("检查结果  Findings");
const QString kFilePlan = QStringLiteral("文件的方案  The file's plan:  ");
const QString kFittedPlan = QStringLiteral("适配的方案  Fitted plan:  ");
const QString kCopy = QStringLiteral("复制  Copy");
const QString kClose = QStringLiteral("关闭  Close");

// The text cut to kCaptionCharacters, never inside a character.
QString Bounded(const std::string& text) {
    QString shown = ToQString(text);
    if (shown.size() <= kCaptionCharacters) {
        return shown;
    }
    const qsizetype cut = shown.at(kCaptionCharacters - 1).isHighSurrogate()
                              ? kCaptionCharacters - 1
                              : kCaptionCharacters;
    return shown.left(cut) + QStringLiteral("…");
}

// The plan's line, or why there is none: the one problem, or how many
// there are and the first.
QString PlanCaption(const QString& caption, const std::optional<LinePlan>& plan,
                    const std::vector<std::string>& problems) {
    if (plan) {
        // The line is the user's text; the problems are escaped already.
        return caption + PrintableText(plan->line);
    }
    if (problems.size() <= 1) {
        return caption + (problems.empty() ? QString() : Bounded(problems.front()));
    }
    return caption + QStringLiteral("%1 个问题  %1 problems, the first: ").arg(problems.size()) +
           Bounded(problems.front());
}

// The caption's tooltip: the first problems, each on a line of its own.
QString PlanTooltip(const QString& caption, const std::vector<std::string>& problems) {
    QString tooltip = caption;
    const std::size_t shown = std::min(problems.size(), kTooltipProblems);
    for (std::size_t i = 0; i < shown; ++i) {
        tooltip += u'\n' + Bounded(problems[i]);
    }
    if (problems.size() > shown) {
        tooltip += QStringLiteral("\n… +%1").arg(problems.size() - shown);
    }
    return tooltip;
}

}  // namespace

FindingsWindow::FindingsWindow(const WindowScale& scale, QWidget* parent)
    : QWidget(parent, Qt::Window),
      scale_(scale),
      source_(new QLabel(this)),
      findings_(new QListView(this)),
      model_(new FindingsModel(this)),
      portStatus_(new QLabel(this)),
      wiring_(new QTableWidget(this)),
      filePlan_(new QRadioButton(this)),
      fittedPlan_(new QRadioButton(this)) {
    setObjectName(QStringLiteral("检查窗口"));
    setWindowTitle(kTitle);
    QFont font = QApplication::font();
    font.setPixelSize(kFontPixels);
    setFont(scale.Font(font));
    resize(scale.Size(QSize(kWidth, kHeight)));

    source_->setObjectName(QStringLiteral("检查文件"));
    source_->setTextFormat(Qt::PlainText);
    findings_->setObjectName(QStringLiteral("发现列表"));
    // One line a row, all of one height: the list then lays out and
    // scrolls through any number of rows at once. A row too long for the
    // window is cut off at its edge; its tooltip holds it whole.
    findings_->setModel(model_);
    findings_->setUniformItemSizes(true);
    findings_->setWordWrap(false);
    findings_->setTextElideMode(Qt::ElideRight);
    // Cut off, not scrolled sideways: a scroll bar that comes with one long
    // row would take a row's height from the list.
    findings_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    portStatus_->setObjectName(QStringLiteral("移植状态"));
    portStatus_->setTextFormat(Qt::PlainText);
    wiring_->setObjectName(QStringLiteral("接线表"));
    wiring_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wiring_->setSelectionBehavior(QAbstractItemView::SelectRows);
    wiring_->verticalHeader()->hide();
    wiring_->horizontalHeader()->setStretchLastSection(true);
    wiring_->setWordWrap(false);
    // Tab leaves the table for the next control, as it leaves the list.
    wiring_->setTabKeyNavigation(false);
    portStatus_->hide();
    wiring_->hide();
    filePlan_->setObjectName(QStringLiteral("文件方案"));
    fittedPlan_->setObjectName(QStringLiteral("适配方案"));
    auto* copy = new QPushButton(kCopy, this);
    copy->setObjectName(QStringLiteral("检查复制按钮"));
    copy->setAutoDefault(false);
    auto* close = new QPushButton(kClose, this);
    close->setObjectName(QStringLiteral("关闭按钮"));
    close->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(QMargins(1, 1, 1, 1) * scale.Length(kMargin));
    layout->setSpacing(scale.Length(kSpacing));
    layout->addWidget(source_);
    layout->addWidget(findings_, 1);
    layout->addWidget(portStatus_);
    layout->addWidget(wiring_, 2);
    layout->addWidget(filePlan_);
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(fittedPlan_, 1);
    lastRow->addWidget(copy);
    lastRow->addWidget(close);
    layout->addLayout(lastRow);
    // Long paths and lines are cut off at the window's edge (their tooltips
    // hold them whole) rather than widening it; the list shrinks to two rows
    // on a small screen.
    for (QWidget* caption :
         {static_cast<QWidget*>(source_), static_cast<QWidget*>(filePlan_),
          static_cast<QWidget*>(fittedPlan_), static_cast<QWidget*>(portStatus_)}) {
        caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    findings_->setMinimumHeight(2 * fontMetrics().height());
    wiring_->setMinimumHeight(2 * fontMetrics().height());

    connect(filePlan_, &QRadioButton::clicked, this, [this] { emit planChosen(PlanChoice::File); });
    connect(fittedPlan_, &QRadioButton::clicked, this,
            [this] { emit planChosen(PlanChoice::Fitted); });
    connect(copy, &QPushButton::clicked, this, &FindingsWindow::copyChosen);
    // Also by key, from wherever the focus is in this window.
    auto* copyKey = new QShortcut(QKeySequence::Copy, this);
    copy->setToolTip(copyKey->key().toString(QKeySequence::NativeText));
    connect(copyKey, &QShortcut::activated, this, &FindingsWindow::copyChosen);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void FindingsWindow::Show(const WindowReading& reading, PlanChoice chosen) {
    source_->setText(kTitle + QStringLiteral(":  ") + ToQString(reading.source));
    model_->SetFindings(reading.findings);
    findings_->setCurrentIndex(model_->index(0));
    source_->setToolTip(source_->text());
    const std::vector<std::string> ownProblems{reading.ownProblem};
    filePlan_->setText(PlanCaption(kFilePlan, reading.own, ownProblems));
    fittedPlan_->setText(PlanCaption(kFittedPlan, reading.fitted, reading.fitProblems));
    filePlan_->setToolTip(reading.own ? filePlan_->text() : PlanTooltip(kFilePlan, ownProblems));
    fittedPlan_->setToolTip(reading.fitted ? fittedPlan_->text()
                                           : PlanTooltip(kFittedPlan, reading.fitProblems));
    filePlan_->setEnabled(reading.own.has_value());
    fittedPlan_->setEnabled(reading.fitted.has_value());
    // An auto-exclusive option cannot be cleared by itself: the chosen one
    // is set with the exclusion off, so that neither is checked where the
    // chosen plan is missing.
    QRadioButton* chosenOption = chosen == PlanChoice::File ? filePlan_ : fittedPlan_;
    for (QRadioButton* option : {filePlan_, fittedPlan_}) {
        option->setAutoExclusive(false);
        option->setChecked(option == chosenOption && option->isEnabled());
        option->setAutoExclusive(true);
    }
    show();
    raise();
    activateWindow();
    findings_->setFocus();
}

void FindingsWindow::ShowPort(const WindowPort* port, const WrittenPort* written) {
    portStatus_->setVisible(port != nullptr);
    // A port refused has no table: its line says why.
    wiring_->setVisible(port != nullptr && !port->wiring.empty());
    if (port == nullptr) {
        return;
    }
    const bool failed =
        written != nullptr ? !written->refusal.empty() || !written->clean : !port->plan.has_value();
    QPalette palette = portStatus_->palette();
    palette.setColor(QPalette::WindowText, failed ? QColor(0xC0, 0, 0) : QColor(0, 0x80, 0));
    portStatus_->setPalette(palette);
    portStatus_->setText(ToQString(PortStatus(*port, written)));
    // The tooltip holds the line whole, and check's findings of the port.
    QString tooltip = portStatus_->text();
    if (written != nullptr) {
        const std::size_t shown = std::min(written->findings.size(), kTooltipProblems);
        for (std::size_t i = 0; i < shown; ++i) {
            tooltip += u'\n' + ToQString(written->findings[i].text);
        }
    }
    portStatus_->setToolTip(tooltip);
    const std::vector<std::vector<std::string>>& rows = port->wiring;
    wiring_->clear();
    wiring_->setRowCount(rows.empty() ? 0 : static_cast<int>(rows.size() - 1));
    wiring_->setColumnCount(rows.empty() ? 0 : static_cast<int>(rows.front().size()));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            auto* item = new QTableWidgetItem(ToQString(rows[row][column]));
            if (row == 0) {
                wiring_->setHorizontalHeaderItem(static_cast<int>(column), item);
            } else {
                wiring_->setItem(static_cast<int>(row - 1), static_cast<int>(column), item);
            }
        }
    }
    wiring_->resizeColumnsToContents();
    // Taller for the table, before it is first placed, which fits it to
    // the screen; once shown, the user's size is kept.
    if (!isVisible() && height() < scale_.Length(kPortHeight)) {
        resize(width(), scale_.Length(kPortHeight));
    }
}

void FindingsWindow::PlaceBeside(const QWidget& mainWindow, const CoverLimits& cover) {
    const QScreen* screen = mainWindow.screen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QRect frame = mainWindow.frameGeometry();
    // The free strips of the screen around the main window's frame.
    const std::array<QRect, 4> strips{
        QRect(QPoint(area.left(), frame.bottom() + 1), area.bottomRight()),
        QRect(QPoint(frame.right() + 1, area.top()), area.bottomRight()),
        QRect(area.topLeft(), QPoint(frame.left() - 1, area.bottom())),
        QRect(area.topLeft(), QPoint(area.right(), frame.top() - 1)),
    };
    const auto space = [](const QRect& strip) {
        return strip.isValid() ? strip.width() * strip.height() : 0;
    };
    const QRect roomiest = *std::ranges::max_element(strips, {}, space);
    const QSize frameExtra = frameGeometry().size() - size();
    const QSize least = minimumSizeHint().expandedTo(scale_.Size(QSize(kLeastWidth, kLeastHeight)));
    const QSize room = roomiest.size() - frameExtra;
    if (roomiest.isValid() && room.width() >= least.width() && room.height() >= least.height()) {
        // As wide as the main window above or below it, as tall beside it.
        const bool besideIt = roomiest.top() == area.top() && roomiest.bottom() == area.bottom();
        const QSize wanted = besideIt ? QSize(size().width(), frame.height())
                                      : QSize(frame.width(), size().height());
        const QSize fitted = wanted.boundedTo(room).expandedTo(least);
        resize(fitted);
        const QSize outer = fitted + frameExtra;
        // Lined up with the main window's edge where the strip allows.
        const int x = besideIt ? roomiest.left()
                               : std::clamp(frame.left(), roomiest.left(),
                                            roomiest.right() + 1 - outer.width());
        const int y = besideIt ? std::clamp(frame.top(), roomiest.top(),
                                            roomiest.bottom() + 1 - outer.height())
                               : roomiest.top();
        move(x, y);
        return;
    }
    // No room beside the window: over its lower part down to the screen's
    // bottom, from its footer where that leaves room enough, else from just
    // under its lowest cells, so that every cell stays in view. It can be
    // moved or closed.
    const int leastOuter = least.height() + frameExtra.height();
    const int top = std::max(
        {area.top(), cover.cellsEnd, std::min(cover.footerTop, area.bottom() + 1 - leastOuter)});
    const int width = std::min(frame.width(), area.width()) - frameExtra.width();
    resize(QSize(width, std::max(least.height(), area.bottom() + 1 - top - frameExtra.height())));
    move(std::max(area.left(), frame.left()), top);
}

}  // namespace pimask::ui
