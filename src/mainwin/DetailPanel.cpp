/*
 * Shows the current address of the list on two pages, a grid of fields and a picture, with the
 * Info text below both. showAddress() fills the grid and Info, while checkPicture() loads the
 * picture when its page is open. The tab bar drives the page change through TabSet1Change(). An
 * event filter turns clicks on the grid, the Info text and its icon column into editRequested, so
 * the panel itself edits no text; it writes just the picture path to the address and then emits
 * modified.
 */
#include "mainwin/DetailPanel.h"

#include "pictures/gui/PictureBox.h"
#include "pictures/PictureFile.h"
#include "pictures/gui/PictureQuestions.h"
#include "mainwin/Hints.h"
#include "mainwin/Icons.h"
#include "platform/gui/Dialogs.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTagColumnWidth = 31;
const QColor kGrey(128, 128, 128);
const QString kClickHint = QStringLiteral("Klicken zum bearbeiten. |");

// Gives a null pixmap for a tag without an icon. The size of 16 by 16 is in logical pixels; the
// device's pixel ratio makes the icon sharp on scaled screens.
QPixmap tagPixmap(const QString &tag, const QPaintDevice *device)
{
    const QIcon icon = Icons::tagIcon(tag);
    if (icon.isNull())
        return {};
    return icon.pixmap(QSize(16, 16), device ? device->devicePixelRatioF() : 1.0);
}

// Draws the detail grid's cells: tag icons, wrapped texts with grey markers,
// separator lines.
class DetailDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        // The tag is read from column 0 for both columns, so that the text cell of a "line" row
        // also knows to draw its part of the separator.
        const QString tag = index.siblingAtColumn(0).data().toString();
        // The clip and the pens set here must not reach the next cell, so the painter's state is
        // saved and restored around the drawing.
        painter->save();
        painter->setClipRect(cell);
        painter->fillRect(cell, option.palette.color(QPalette::Base));

        if (index.column() == 0) {
            const QPixmap icon = tagPixmap(tag, painter->device());
            // The "pers" icon sits 3 pixels below the top of the cell, the others 1 pixel.
            if (!icon.isNull())
                painter->drawPixmap(cell.left() + 5, cell.top() + (tag == u"pers" ? 3 : 1), icon);
        } else {
            drawText(painter, option, index.data().toString());
        }

        if (tag == u"line") {
            // Half way down the cell: with a top of 40 and a height of 20 the line runs at y 50.
            const int y = cell.top() + cell.height() / 2;
            painter->setPen(kGrey);
            painter->drawLine(cell.left() + 2, y, cell.left() + cell.width() - 3, y);
        }
        painter->restore();
    }

private:
    // Draws the text wrapped and centred vertically. The height is known after all lines are laid
    // out, so drawing comes last.
    static void drawText(QPainter *painter, const QStyleOptionViewItem &option,
                         const QString &text)
    {
        if (text.isEmpty())
            return;
        // The margins take 5 pixels of the width, 2 on the left and 3 on the right.
        // updateRowHeights() subtracts the same 5 when it tests whether a text fits, so both have
        // to change together.
        const QRect r = option.rect.adjusted(2, 0, -3, 0);
        // A text layout takes "&" literally and places the grey markers
        // exactly where the wrapped text puts them.
        QTextLayout layout(text, option.font, painter->device());
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrap);
        QList<QTextLayout::FormatRange> formats;
        for (const MarkerSpan &marker : greyMarkers(text)) {
            QTextLayout::FormatRange range;
            range.start = int(marker.start);
            range.length = int(marker.length);
            range.format.setForeground(kGrey);
            formats.append(range);
        }
        layout.setFormats(formats);

        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the next createLine(), because it decides how much
            // text this line takes and where the next one begins.
            line.setLineWidth(r.width());
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();

        painter->setPen(option.palette.color(QPalette::Text));
        // In a cell 40 pixels high, a text of 26 starts 7 pixels below the top. A text higher than
        // the cell gets a negative offset, and the clip set in paint() cuts it at both ends.
        layout.draw(painter, QPointF(r.left(), r.top() + (r.height() - height) / 2));
    }
};

// The grid draws a grey line along the tag column over its whole height.
class DetailGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class paints first, so the line lies over the cells. The painter works on the
        // viewport, since that is where a table draws its contents.
        QTableWidget::paintEvent(event);
        QPainter painter(viewport());
        painter.setPen(kGrey);
        // The last pixel column of the tag column: at position 0 and a width of 31 this is x 30.
        const int x = columnViewportPosition(0) + columnWidth(0) - 1;
        painter.drawLine(x, 1, x, viewport()->height() - 3);
    }
};

// Left of the Info text: its icon, while the name list has entries.
class InfoColumn : public QFrame {
public:
    InfoColumn(const AddressView &list, QWidget *parent) : QFrame(parent), m_list(list)
    {
        setFrameShape(QFrame::StyledPanel);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The inner block ends this painter before the base class draws the frame, as a widget
            // may have just one active painter at a time.
            QPainter painter(this);
            const QRect area = contentsRect();
            painter.fillRect(area, palette().color(QPalette::Base));
            if (!m_list.names().isEmpty())
                painter.drawPixmap(area.left() + 5, area.top() + 1, tagPixmap(QStringLiteral("info"), this));
        }
        QFrame::paintEvent(event);
    }

private:
    const AddressView &m_list;
};

// The cast is unchecked, so the caller must have tested that this is a mouse event. eventFilter()
// does so with the type comparison in front of each call.
bool isLeftButton(QEvent *event)
{
    return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
}

} // namespace

DetailPanel::DetailPanel(AddressView &list, Dialogs &dialogs, const QString &programDirectory,
                         QWidget *parent)
    : QWidget(parent), m_list(list), m_dialogs(dialogs), m_programDirectory(programDirectory)
{
    setObjectName(QStringLiteral("TabN1"));

    // The tab bar is a child of the panel's parent where there is one, so it can be placed outside
    // the panel. It then does not follow the panel's enabled state or lifetime, which
    // setAddressEnabled() and the destructor make up for.
    TabSet1 = new QTabBar(parent ? parent : this);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setShape(QTabBar::RoundedSouth);
    TabSet1->setDrawBase(false);
    TabSet1->addTab(QStringLiteral("&1 Daten"));
    TabSet1->addTab(QStringLiteral("&2 Bild"));
    // Connected after the tabs are added: the first addTab() changes the current index, and the
    // slot would then use m_pages before it exists.
    connect(TabSet1, &QTabBar::currentChanged, this, &DetailPanel::TabSet1Change);

    // Page 1: the grid.
    sgAdress = new DetailGrid(kDetailRowCount, 2);
    sgAdress->setObjectName(QStringLiteral("sgAdress"));
    // A view does not take ownership of its delegate; the grid as parent deletes it.
    sgAdress->setItemDelegate(new DetailDelegate(sgAdress));
    sgAdress->horizontalHeader()->hide();
    sgAdress->verticalHeader()->hide();
    sgAdress->horizontalHeader()->setMinimumSectionSize(1);
    // With the style's own minimum, rows lower than a line of text would be forced up to it.
    sgAdress->verticalHeader()->setMinimumSectionSize(1);
    sgAdress->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgAdress->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    sgAdress->horizontalHeader()->resizeSection(0, kTagColumnWidth);
    sgAdress->horizontalHeader()->setStretchLastSection(true);
    sgAdress->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgAdress->setShowGrid(false);
    sgAdress->setSelectionMode(QAbstractItemView::NoSelection);
    sgAdress->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgAdress->setFocusPolicy(Qt::NoFocus);
    for (int r = 0; r < kDetailRowCount; ++r) {
        for (int c = 0; c < 2; ++c) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            sgAdress->setItem(r, c, item);
        }
    }
    setHint(sgAdress, kClickHint);
    // Mouse events of a scroll area go to its viewport, so the filter is installed there and not
    // on the grid. The same holds for memo1 below.
    sgAdress->viewport()->installEventFilter(this);

    // Page 2: the picture.
    auto *picturePage = new QWidget;
    // The box is made with m_picture, and each place that changes the image calls pbBild->update()
    // afterwards.
    pbBild = new PictureBox(m_picture, QColor(0xc0, 0xc0, 0xc0), picturePage); // silver
    pbBild->setObjectName(QStringLiteral("pbBild"));
    sbAddPic = new QToolButton(picturePage);
    sbAddPic->setObjectName(QStringLiteral("sbAddPic"));
    sbAddPic->setText(QStringLiteral("Hinzufügen"));
    sbAddPic->setIcon(Icons::toolbarIcon(QStringLiteral("bnAdd")));
    sbAddPic->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sbRemovePic = new QToolButton(picturePage);
    sbRemovePic->setObjectName(QStringLiteral("sbRemovePic"));
    sbRemovePic->setText(QStringLiteral("Entfernen"));
    sbRemovePic->setIcon(Icons::toolbarIcon(QStringLiteral("bnMin")));
    sbRemovePic->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sbRemovePic->setEnabled(false);
    connect(sbAddPic, &QToolButton::clicked, this, &DetailPanel::sbAddPicClick);
    connect(sbRemovePic, &QToolButton::clicked, this, &DetailPanel::sbRemovePicClick);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sbAddPic);
    buttons->addWidget(sbRemovePic);
    buttons->addStretch();
    auto *pictureLayout = new QVBoxLayout(picturePage);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(pbBild, 1);
    pictureLayout->addLayout(buttons);

    m_pages = new QStackedWidget;
    m_pages->addWidget(sgAdress);
    m_pages->addWidget(picturePage);

    // Below, on both pages: the Info text with its icon column.
    auto *infoArea = new QWidget;
    sgDummy = new InfoColumn(m_list, infoArea);
    sgDummy->setObjectName(QStringLiteral("sgDummy"));
    sgDummy->setFixedWidth(kTagColumnWidth + 1);
    sgDummy->installEventFilter(this);
    memo1 = new QPlainTextEdit(infoArea);
    memo1->setObjectName(QStringLiteral("memo1"));
    memo1->setReadOnly(true);
    memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont bold = memo1->font();
    bold.setBold(true);
    memo1->setFont(bold);
    setHint(memo1, kClickHint);
    memo1->viewport()->installEventFilter(this);
    auto *infoLayout = new QHBoxLayout(infoArea);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->setSpacing(0);
    infoLayout->addWidget(sgDummy);
    infoLayout->addWidget(memo1, 1);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(m_pages);
    Splitter1->addWidget(infoArea);
    // The grid keeps its height when the window grows; Info takes the rest.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // The filter tells when the splitter is shown or resized, which is when a waiting grid height
    // can be applied.
    Splitter1->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1);

    setRows(DetailRows{});
}

// The parent may have deleted the tab bar already; the pointer is then null and the delete does
// nothing. Otherwise the bar would outlive the panel in the parent.
DetailPanel::~DetailPanel()
{
    delete TabSet1.data();
}

QTabBar *DetailPanel::tabSet() const
{
    return TabSet1;
}

// Brings the grid and the Info text up to the current address. The picture is not part of this;
// checkPicture() handles it.
void DetailPanel::showAddress()
{
    const TAdresse *address = m_list.current();
    if (!address) {
        setRows(DetailRows{});
    } else {
        setRows(buildDetailRows(*address));
        // Most addresses have no Info: the memo is only laid out anew when
        // its text changes.
        const QString info = infoToText((*address)[fInfo], QStringLiteral("\n"));
        // m_shownInfo mirrors what the memo holds and has to be changed with it, or a needed
        // update would be skipped here.
        if (info != m_shownInfo) {
            memo1->setPlainText(info);
            m_shownInfo = info;
        }
    }
    sgDummy->update();
}

// Returns the Info text as the memo wraps it, one entry per visible line and not per paragraph.
// The result therefore depends on the memo's width and font. An empty document gives an empty
// list, not a list with one empty line.
QStringList DetailPanel::infoLines() const
{
    QStringList lines;
    QTextDocument *document = memo1->document();
    if (document->isEmpty())
        return lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Asking for the block's size lays it out.
        document->documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        // A block without laid-out lines is passed on whole, so its text is not lost.
        if (!layout || layout->lineCount() == 0) {
            lines << block.text();
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // The line's start counts from the start of its block. "Hallo Welt" wrapped after the
            // blank gives start 0 with length 6, then start 6 with length 4.
            lines << block.text().mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

void DetailPanel::setRows(const DetailRows &rows)
{
    // The rows are stored before the heights are computed, because updateRowHeights() reads m_rows
    // and not the cells.
    m_rows = rows;
    for (int r = 0; r < kDetailRowCount; ++r) {
        sgAdress->item(r, 0)->setText(m_rows[size_t(r)].tag);
        sgAdress->item(r, 1)->setText(m_rows[size_t(r)].text);
    }
    updateRowHeights();
}

// Gives each row its own height, or double the standard one if its text is wider than the column.
// It runs for new rows and again when the viewport changes its width.
void DetailPanel::updateRowHeights()
{
    // The text column stretches over the rest of the viewport; the header
    // follows a resize only later, so measure the viewport.
    const int textWidth = sgAdress->viewport()->width() - sgAdress->columnWidth(0) - 5;
    // The measuring object belongs to one font, so it is kept across calls and made anew when the
    // grid's font differs.
    if (!m_fit || m_fit->font() != sgAdress->font())
        m_fit.emplace(sgAdress->font());
    for (int r = 0; r < kDetailRowCount; ++r) {
        const DetailRow &row = m_rows[size_t(r)];
        int height = rowHeightPixels(row.height);
        if (!row.text.isEmpty() && m_fit->isWider(row.text, textWidth))
            height = 2 * kDetailRowHeight;
        // Setting a height makes the table lay out again, so unchanged rows are left alone.
        if (sgAdress->rowHeight(r) != height)
            sgAdress->setRowHeight(r, height);
    }
}

// Matches the image to the page and the address. The file is read just while the picture page is
// open; on the other page a loaded image is dropped, which frees its memory and disables the
// remove button. Without entries nothing changes.
void DetailPanel::checkPicture()
{
    if (!hasEntries())
        return;
    if (activePage() != 1) {
        if (!m_picture.isNull()) {
            m_picture = QImage();
            pbBild->update();
            sbRemovePic->setEnabled(false);
        }
        return;
    }
    const TAdresse *address = m_list.current();
    // No current address gives a null image, and the remove button follows from that two lines
    // below.
    m_picture = address ? loadPicture((*address)[fPicturePath]) : QImage();
    pbBild->update();
    sbRemovePic->setEnabled(!m_picture.isNull());
}

int DetailPanel::activePage() const
{
    return m_pages->currentIndex();
}

// Goes through the tab bar where it exists, so that tab and page stay together; its currentChanged
// signal then calls TabSet1Change(). Asking for the page that is already current emits nothing and
// so has no effect.
void DetailPanel::setActivePage(int page)
{
    if (TabSet1)
        TabSet1->setCurrentIndex(page);
    else
        TabSet1Change(page);
}

// An index outside the pages is ignored, such as the -1 a tab bar reports when it has no current
// tab. The page has to change before checkPicture(), which decides by activePage().
void DetailPanel::TabSet1Change(int page)
{
    if (page < 0 || page >= m_pages->count())
        return;
    m_pages->setCurrentIndex(page);
    emit pageSwitched();
    checkPicture();
}

// While a height still waits to be applied, that height is returned, so a value set before the
// window is shown can be read back unchanged.
int DetailPanel::detailGridHeight() const
{
    if (m_pendingGridHeight >= 0)
        return m_pendingGridHeight;
    return Splitter1->sizes().value(0);
}

void DetailPanel::setDetailGridHeight(int height)
{
    // A negative value means that no height is waiting, so a request below 0 becomes 0: -20 is
    // stored as 0.
    m_pendingGridHeight = std::max(0, height);
    applyGridHeight();
}

// Applies the waiting height once the splitter is visible and has room; until then it stays stored
// and eventFilter() tries again on show and resize.
void DetailPanel::applyGridHeight()
{
    const int total = Splitter1->height() - Splitter1->handleWidth();
    if (m_pendingGridHeight < 0 || !Splitter1->isVisible() || total <= 0)
        return;
    // With a total of 395, a wish of 250 asks for 250 and 145, and a wish of 500 is cut to 395 and
    // 0. The splitter still keeps its parts at their minimum sizes, as they may not collapse.
    const int grid = std::min(m_pendingGridHeight, total);
    Splitter1->setSizes({grid, total - grid});
    // From here on the splitter's real sizes count, so later resizes do not undo what the user has
    // dragged.
    m_pendingGridHeight = -1;
}

// The tab bar is switched separately because it can be outside the panel. Switching off also
// empties the Info text.
void DetailPanel::setAddressEnabled(bool on)
{
    setEnabled(on);
    if (TabSet1)
        TabSet1->setEnabled(on);
    if (!on) {
        memo1->clear();
        // Cleared together with the memo; otherwise showAddress() would take an equal Info text as
        // already shown and leave the memo empty.
        m_shownInfo.clear();
    }
}

void DetailPanel::sbAddPicClick()
{
    const TAdresse *address = m_list.current();
    if (!address)
        return;
    std::optional<ChosenPicture> chosen = choosePicture(m_dialogs, m_programDirectory);
    if (!chosen)
        return;
    // The image just chosen is shown directly, so the file is not loaded again. The path goes into
    // the record before modified is emitted, so receivers find the new value.
    m_picture = std::move(chosen->image);
    pbBild->update();
    m_list.book().setField(m_list.currentRecord(), fPicturePath, chosen->path);
    sbRemovePic->setEnabled(true);
    emit modified();
}

void DetailPanel::sbRemovePicClick()
{
    const TAdresse *address = m_list.current();
    if (!address || (*address)[fPicturePath].isEmpty())
        return;
    if (!confirmPictureRemoval(m_dialogs))
        return;
    // The path has to be emptied before checkPicture(), which reads it again to decide what is
    // shown.
    m_list.book().setField(m_list.currentRecord(), fPicturePath, QString());
    emit modified();
    checkPicture();
}

// A click counts when the left button goes down and up in the same widget; the press sets a flag
// for its area and the release asks for the edit. The base class's result is returned on every
// path, so the filter takes no event away from the grid, the memo or the splitter.
bool DetailPanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == Splitter1) {
        if (type == QEvent::Resize || type == QEvent::Show)
            applyGridHeight();
        return QWidget::eventFilter(watched, event);
    }
    // Whether a text is wide depends on the grid's width.
    if (watched == sgAdress->viewport() && type == QEvent::Resize)
        updateRowHeights();
    const bool press = type == QEvent::MouseButtonPress && isLeftButton(event);
    const bool release = type == QEvent::MouseButtonRelease && isLeftButton(event);
    if (!press && !release)
        return QWidget::eventFilter(watched, event);
    // Clicks edit the current address, so there must be one.
    if (!hasEntries()) {
        // Forgets a press made earlier, so that its release cannot ask for an edit once the
        // entries are gone.
        m_gridPressed = m_memoPressed = m_dummyPressed = false;
        return QWidget::eventFilter(watched, event);
    }
    const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
    auto *widget = static_cast<QWidget *>(watched);

    if (watched == sgAdress->viewport()) {
        if (press) {
            const int row = sgAdress->rowAt(pos.y());
            // The line is fixed at the press, so a release over another row still edits the first
            // one. Below the last row rowAt() gives -1 and the line stays empty.
            m_pressedLine = row < 0 ? QString() : focusLineOf(sgAdress->item(row, 1)->text());
            m_gridPressed = true;
        } else if (m_gridPressed) {
            m_gridPressed = false;
            // Moving out of the widget before letting go cancels the click; the flag is already
            // reset by then.
            if (widget->rect().contains(pos))
                emit editRequested({m_pressedLine, false, 0});
        }
    } else if (watched == memo1->viewport()) {
        // The press has placed the caret where the user clicked.
        if (press) {
            m_memoPressed = true;
        } else if (m_memoPressed) {
            m_memoPressed = false;
            // The request carries the caret's position in the Info text, so editing can go on at
            // the place that was clicked.
            if (widget->rect().contains(pos))
                emit editRequested({QString(), true, memo1->textCursor().position()});
        }
    } else if (watched == sgDummy) {
        if (press) {
            m_dummyPressed = true;
        } else if (m_dummyPressed) {
            m_dummyPressed = false;
            // The icon column has no caret, so a click there asks for the Info text at position 0.
            if (widget->rect().contains(pos))
                emit editRequested({QString(), true, 0});
        }
    }
    return QWidget::eventFilter(watched, event);
}
