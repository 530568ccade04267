#pragma once

#include "data/AddressView.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

// The name grid draws straight from the name list and the record list; it
// keeps no texts of its own, so only the visible rows cost anything.
class NamesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit NamesModel(AddressView &list, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // After the name list or the search fields changed.
    void reset();
    // After one entry joined the name list at the row.
    void rowInserted(int row);
    // After one entry's texts changed and it moved from one row to another
    // (it is at `to` now; the same row when it stayed).
    void rowMoved(int from, int to);
    // After marks or texts changed, without a change of rows.
    void repaint();
    // The record of a grid row, nullptr outside the list.
    const TAdresse *record(int row) const;

private:
    AddressView &m_list;
    int m_rows = 0;
    int m_columns = 1;
};

// Red for marked addresses, "..." for texts wider than the column.
class NamesDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

// Roles beyond Qt's for the delegate.
enum NameRoles { MarkedRole = Qt::UserRole + 1 };

class NameGrid : public QTableView {
    Q_OBJECT
public:
    explicit NameGrid(AddressView &list, QWidget *parent = nullptr);
    NamesModel *namesModel() const { return m_model; }
    static constexpr int kRowHeight = 19;

private:
    NamesModel *m_model;
};
