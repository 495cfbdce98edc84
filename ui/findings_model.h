// check's findings as the rows of the findings window's list: a model, so
// that a configuration of hundreds of thousands of findings costs the list
// only the rows in view, each made when it is drawn.
#pragma once

#include <QAbstractListModel>

#include <vector>

#include "ui/window_reading.h"

namespace pimask::ui {

class FindingsModel : public QAbstractListModel {
    Q_OBJECT

  public:
    using QAbstractListModel::QAbstractListModel;

    // The findings as check prints them, one row each; errors, by their
    // severity, in red. No findings is one row that says so.
    void SetFindings(std::vector<WindowReading::Finding> findings);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    std::vector<WindowReading::Finding> findings_;
};

}  // namespace pimask::ui
