/*
 * Shows the name list as a table with one or two columns. The model fetches texts and marks from
 * the list and its records at each request, but keeps its own row and column counts, which change
 * only in reset and rowInserted. The owner therefore has to report each change of the list through
 * the matching method, after the list itself has changed. The delegate then paints each cell from
 * the model's text and its mark role.
 */
#include "mainwin/NameGrid.h"

#include "mainwin/NameListView.h"

#include <QHeaderView>
#include <QPainter>

NamesModel::NamesModel(AddressView &list, QObject *parent)
    : QAbstractTableModel(parent), m_list(list)
{
}

int NamesModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_rows;
}

int NamesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

const TAdresse *NamesModel::record(int row) const
{
    // Checked against the list's present count, not m_rows, because the list may have shrunk
    // before the model is told. data then returns an empty value.
    if (row < 0 || row >= m_list.names().count())
        return nullptr;
    return &m_list.records()[size_t(m_list.names().objects(row))];
}

QVariant NamesModel::data(const QModelIndex &index, int role) const
{
    const TAdresse *a = record(index.row());
    if (!a)
        return {};
    // The first column uses the text stored in the name list; the second is built from the record
    // at each request.
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? m_list.names().strings(index.row())
                                   : displayName(*a, m_list.searchField2());
    if (role == MarkedRole)
        return a->Marked;
    return {};
}

QVariant NamesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? m_list.searchField1() : m_list.searchField2();
}

// The second column exists only while a second search field is set. The counts change between the
// begin and end calls, so that attached views drop their old indices along with them.
void NamesModel::reset()
{
    beginResetModel();
    m_rows = m_list.names().count();
    m_columns = m_list.searchField2().isEmpty() ? 1 : 2;
    endResetModel();
}

// The list must already hold the new entry, and just one per call, since a single row is announced
// while m_rows takes the list's full count.
void NamesModel::rowInserted(int row)
{
    beginInsertRows(QModelIndex(), row, row);
    m_rows = m_list.names().count();
    endInsertRows();
}

// A reset makes the view lose its current row and selection; an entry that stays in its row keeps
// them, as only its cells are redrawn.
void NamesModel::rowMoved(int from, int to)
{
    // A move through beginMoveRows costs more than a reset at 50,000 rows
    // (bench_mainwin, BM_ChangeAddressInShownList/1).
    if (from != to) {
        reset();
        return;
    }
    emit dataChanged(index(to, 0), index(to, m_columns - 1));
}

void NamesModel::repaint()
{
    // Without rows the last index would be row -1, which is not valid.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
}

void NamesDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette &pal = option.palette;
    painter->save();
    painter->fillRect(option.rect, selected ? pal.highlight() : pal.base());
    QColor colour = selected ? pal.highlightedText().color() : pal.text().color();
    // Comes after the selection colour and overrides it, so a marked row stays red on the
    // highlight too.
    if (index.data(MarkedRole).toBool())
        colour = Qt::red;
    painter->setPen(colour);
    painter->setFont(option.font);
    const QFontMetrics fm(option.font);
    // Measured with the same font that the painter uses, so the shortened text matches what is
    // drawn.
    const QString text = NameListView::shortened(
        index.data(Qt::DisplayRole).toString(), option.rect.width(),
        [&fm](const QString &s) { return fm.horizontalAdvance(s); });
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
}

NameGrid::NameGrid(AddressView &list, QWidget *parent)
    : QTableView(parent), m_model(new NamesModel(list, this))
{
    setObjectName(QStringLiteral("sgNames"));
    setModel(m_model);
    // The view does not take ownership of a delegate; the parent given here deletes it.
    setItemDelegate(new NamesDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    // Tab leaves the grid for the next control instead of moving from cell to cell.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Fixed rows cannot be resized by the user, and their height does not follow the contents.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setFixedHeight(kRowHeight + 1);
    // The last column takes up the remaining width, which suits the horizontal scroll bar being
    // switched off.
    horizontalHeader()->setStretchLastSection(true);
}
