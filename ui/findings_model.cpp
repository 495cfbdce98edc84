#include "ui/findings_model.h"

#include <QColor>

#include <algorithm>
#include <limits>
#include <utility>

#include "ui/qt_text.h"

namespace pimask::ui {

namespace {

constexpr QRgb kErrorColour = 0xFF0000;
const QString kNoFindings = QStringLiteral("没有发现  No findings");

}  // namespace

void FindingsModel::SetFindings(std::vector<WindowReading::Finding> findings) {
    beginResetModel();
    findings_ = std::move(findings);
    endResetModel();
}

int FindingsModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    // A file of at most a few MiB holds far fewer findings than an int
    // counts; more would be cut here rather than wrap round.
    constexpr std::size_t kMostRows = std::numeric_limits<int>::max();
    return findings_.empty() ? 1 : static_cast<int>(std::min(findings_.size(), kMostRows));
}

QVariant FindingsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (findings_.empty()) {
        return role == Qt::DisplayRole ? QVariant(kNoFindings) : QVariant();
    }
    const WindowReading::Finding& finding = findings_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:  // rows are cut off at the window's edge
            return ToQString(finding.text);
        case Qt::ForegroundRole:
            if (finding.severity == hal::Severity::Error) {
                return QColor::fromRgb(kErrorColour);
            }
            return {};
        default:
            return {};
    }
}

}  // namespace pimask::ui
