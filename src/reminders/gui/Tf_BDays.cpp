/*
 * Builds the birthday dialog and keeps an edited copy of its lines. List rows and m_lines share
 * one index: selecting a row loads its distance into the spin box, and a change there is written
 * back to the same index. Nothing reaches the address book from here; the caller reads lines(),
 * action() and selectedId() after the dialog closes. The list must therefore never be sorted or
 * filtered on its own.
 */
#include "reminders/gui/Tf_BDays.h"

#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace {

constexpr int kHelpContext = 3335;

// The columns of a line, kept with its list entry.
enum Role { DateRole = Qt::UserRole + 1, NameRole, PhoneRole };

// Date, name and telephone in three columns, placed by the width of sample
// texts in the list's font.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // With the text cleared, the style draws only background, selection and focus; the three
        // columns are then painted over it by hand.
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const QFontMetrics fm(opt.font);
        // Measured in the item's font, so the columns follow its size. If the samples measure 80
        // and 200 pixels, names start 80 and telephones 280 pixels from the left edge of the row.
        const int date = fm.horizontalAdvance(QStringLiteral("22.02.1961++"));
        const int name = fm.horizontalAdvance(QStringLiteral("Name-Doppelt und Vorname und"));
        // The view uses the same painter for the other rows, so the changed pen must not leak out.
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        const QRect r = opt.rect;
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        painter->drawText(r, flags, u' ' + index.data(DateRole).toString());
        painter->drawText(r.adjusted(date, 0, 0, 0), flags, index.data(NameRole).toString());
        painter->drawText(r.adjusted(date + name, 0, 0, 0), flags,
                          QStringLiteral("  ") + index.data(PhoneRole).toString());
        painter->restore();
    }
};

} // namespace

Tf_BDays::Tf_BDays(const QList<BirthdayLine> &lines, bool atStart, const QDate &today,
                   Offered offered, HelpViewer &help, QWidget *parent)
    : QDialog(parent)
    , m_lines(lines)
{
    setObjectName(QStringLiteral("f_BDays"));
    setWindowTitle(atStart ? QStringLiteral("Erinnerung an Geburtstage")
                           : QStringLiteral("Anstehende Geburtstage"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    auto *heading = new QLabel(QStringLiteral("Geburtstage:"), this);
    lbBDays = new QListWidget(this);
    lbBDays->setObjectName(QStringLiteral("lbBDays"));
    // A view does not take ownership of its delegate; the parent given here deletes it.
    lbBDays->setItemDelegate(new LineDelegate(lbBDays));
    for (const BirthdayLine &line : m_lines) {
        // Giving the list as parent appends the item, so rows arise in the order of m_lines. The
        // delegate does not paint this joined text, but the view still uses it for size hints and
        // keyboard search.
        auto *item = new QListWidgetItem(line.geboren + u' ' + line.name + QStringLiteral("  ") + line.phone,
                                         lbBDays);
        item->setData(DateRole, line.geboren);
        item->setData(NameRole, line.name);
        item->setData(PhoneRole, line.phone);
    }
    lbBDays->setMinimumWidth(QFontMetrics(lbBDays->font()).horizontalAdvance(
                                 QStringLiteral("22.02.1961++Name-Doppelt und Vorname und  Tel: 0000 000000 0000 000000")));

    lbToday = new QLabel(QStringLiteral("Heute: ") + today.toString(QStringLiteral("dd.MM.yyyy")), this);
    lbToday->setObjectName(QStringLiteral("lbToday"));
    lbToday->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *actionLabel = new QLabel(QStringLiteral("Aktion jetzt ausführen:"), this);
    cbAktion = new QComboBox(this);
    cbAktion->setObjectName(QStringLiteral("cbAktion"));
    cbAktion->addItems({QStringLiteral("Keine"), QStringLiteral("Anrufen"),
                        QStringLiteral("E-Mail schicken"), QStringLiteral("Brief schreiben")});
    // Items 1 to 3 follow the order of the texts added above; a new entry in between would shift
    // these indexes. Entry 0, "Keine", stays enabled, so there is always a valid choice.
    if (auto *model = qobject_cast<QStandardItemModel *>(cbAktion->model())) {
        model->item(1)->setEnabled(offered.call);
        model->item(2)->setEnabled(offered.mail);
        model->item(3)->setEnabled(offered.letter);
    }
    cbAktion->setCurrentIndex(0);

    auto *remindLabel = new QLabel(QStringLiteral("Wieder erinnern:"), this);
    seNextRemind = new QSpinBox(this);
    seNextRemind->setObjectName(QStringLiteral("seNextRemind"));
    // setValue clamps to this range: a line holding 400 shows 364, yet keeps 400 until the user
    // changes the value.
    seNextRemind->setRange(0, 364);
    // Only the arrows change it.
    if (auto *box = seNextRemind->findChild<QLineEdit *>())
        box->setReadOnly(true);
    auto *daysLabel = new QLabel(QStringLiteral("Tage vor dem Termin"), this);
    auto *note = new QLabel(
        QStringLiteral("Einträge, bei denen \"Wieder erinnern\" auf 0 Tage steht, werden erst am "
                       "Geburtstag selber wieder zur Anzeige gebracht."),
        this);
    note->setWordWrap(true);

    bnOK = FormButton(this, "bnOK", QStringLiteral("&Ok"));
    bnOK->setDefault(true);
    bnCancel = FormButton(this, "bnCancel", QStringLiteral("Abbrechen"));
    bnHelp = FormButton(this, "bnHelp", QStringLiteral("&Hilfe"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(heading, 0, 0);
    grid->addWidget(lbToday, 0, 1, 1, 3);
    grid->addWidget(lbBDays, 1, 0, 1, 4);
    grid->addWidget(actionLabel, 2, 0);
    grid->addWidget(cbAktion, 2, 1, 1, 3);
    grid->addWidget(remindLabel, 3, 0);
    grid->addWidget(seNextRemind, 3, 1);
    grid->addWidget(daysLabel, 3, 2, 1, 2);
    grid->addWidget(note, 4, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnOK);
    buttons->addWidget(bnCancel);
    buttons->addWidget(bnHelp);
    grid->addLayout(buttons, 5, 0, 1, 4);

    // Connected before the first row is selected below, so that selection already loads its
    // distance into the spin box.
    connect(lbBDays, &QListWidget::currentRowChanged, this, &Tf_BDays::lbBDaysClick);
    connect(seNextRemind, &QSpinBox::valueChanged, this, &Tf_BDays::seNextRemindChange);
    connect(bnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The lambda refers to the caller's help viewer, not to the constructor's parameter, so the
    // viewer must live as long as the dialog.
    connect(bnHelp, &QPushButton::clicked, this, [&help] { help.showContext(kHelpContext); });

    if (!m_lines.isEmpty())
        lbBDays->setCurrentRow(0);
    // Taken last, when the layout holds all controls and the list has its minimum width; an
    // earlier hint would be too small.
    setFixedSize(sizeHint());
}

// The base class handles the event first; then the dialog is brought to the front and asks for the
// focus each time it is shown.
void Tf_BDays::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

// The text returned is what CheckAllBirthDays compares, so the wording in the combo box and there
// must stay the same.
QString Tf_BDays::action() const
{
    return cbAktion->currentIndex() > 0 ? cbAktion->currentText() : QString();
}

qint32 Tf_BDays::selectedId() const
{
    // currentRow is -1 when nothing is selected, which the range check turns into 0.
    const int row = lbBDays->currentRow();
    return row >= 0 && row < m_lines.size() ? m_lines[row].id : 0;
}

void Tf_BDays::lbBDaysClick()
{
    const int row = lbBDays->currentRow();
    if (row < 0 || row >= m_lines.size())
        return;
    // Loading the selected line's value is no change of it.
    m_loading = true;
    // Empty or non-numeric text gives 0. Moving from a line with 7 to one with an empty distance
    // changes the box to 0 and fires valueChanged at once; without the flag, "0" would replace the
    // empty text although the user touched nothing. Because the signal arrives inside setValue,
    // the flag can be dropped right after it.
    seNextRemind->setValue(m_lines[row].remind.trimmed().toInt());
    m_loading = false;
}

void Tf_BDays::seNextRemindChange(int value)
{
    const int row = lbBDays->currentRow();
    if (m_loading || row < 0 || row >= m_lines.size())
        return;
    // Only the dialog's own copy changes, so Cancel discards it simply by the caller not storing
    // the lines.
    m_lines[row].remind = QString::number(value);
}
