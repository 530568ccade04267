/*
 * Lets the user choose what to print, for which addresses and on which printer, and writes the
 * choice into the caller's TPrintJob. m_page names the chosen kind; selectPage changes it,
 * fillList lists its entries, and loadEntry reads the selected entry into m_layout, m_title or
 * m_geometry. The stored settings are read once in the constructor and written back in bnOkClick,
 * which also fills the job, so a cancelled dialog leaves the job untouched. The menu commands for
 * label formats and list layouts take effect at once, whatever the dialog's result, and then
 * reload the list.
 */
#include "printing/gui/Tf_Print.h"

#include "data/IniFile.h"
#include "data/NameList.h"
#include "data/Settings.h"
#include "data/TextTools.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Printers.h"
#include "printing/LabelFormat.h"
#include "printing/ListLayoutSettings.h"
#include "printing/gui/Tf_EtFormat.h"
#include "printing/gui/Tf_Layout.h"
#include "platform/SettingsFile.h"
#include "platform/SharedSettings.h"
#include "platform/gui/HelpViewer.h"
#include "shell/AppServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace PD = PrintDialogSettings;

namespace {

const QString kOne = QStringLiteral("Eine Adresse drucken");
const QString kMarked = QStringLiteral("Markierte Adressen der angezeigten Kategorie drucken");
const QString kAll = QStringLiteral("Alle Adressen der angezeigten Kategorie drucken");

// Entries with their tabs expanded: a stop every width of "12345678901",
// starting 2 pixels in.
class TabbedEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lets the style draw the row without its text, so background, selection and focus look as
    // usual, and then draws the text part by part. x is the pixel offset reached so far: each part
    // adds its own width, and each tab moves x on to a tab stop. The stop is measured in the row's
    // font, so columns line up between rows as long as these share a font.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        // The view uses one painter for all rows, so the font and pen set here are put back at the
        // end.
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected
                                              ? QPalette::HighlightedText
                                              : QPalette::Text));
        const QFontMetrics metrics(opt.font);
        const int stop = metrics.horizontalAdvance(QStringLiteral("12345678901"));
        const int left = opt.rect.left() + 2;
        int x = 0;
        const QStringList parts = text.split(u'\t');
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0)
                x = PD::nextTabStop(x, stop);
            painter->drawText(QRect(left + x, opt.rect.top(), opt.rect.right() - left - x,
                                    opt.rect.height()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
            x += metrics.horizontalAdvance(parts[i]);
        }
        painter->restore();
    }
};

// The settings keep a multi-line text as one value with '#' between the lines, so the lines "A"
// and "B" are stored as "A#B". readSettings splits the value the same way.
QString joinedLines(const QPlainTextEdit *memo)
{
    return memo->toPlainText().split(u'\n').join(u'#');
}

QLabel *label(const QString &text, const QString &name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QSpinBox *spin(QWidget *parent, const char *name, int low, int high)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    return s;
}

} // namespace

// The controls must exist before the settings are read into them, and m_page must be set before
// fillList, which chooses the entries by it. job is held as a reference and filled only on OK, so
// it must outlive the dialog.
Tf_Print::Tf_Print(AppServices &services, TPrintJob &job, int markedCount, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
    , m_job(job)
{
    setObjectName(QStringLiteral("Tf_Print"));
    setWindowTitle(QStringLiteral("Adressen drucken..."));
    createControls();

    cbHowMuch->addItem(kOne, int(PrintScope::Current));
    if (markedCount > 0)
        cbHowMuch->addItem(kMarked, int(PrintScope::Marked));
    cbHowMuch->addItem(kAll, int(PrintScope::All));
    // The position of an entry depends on whether the marked one was added: "all" is at index 1
    // without marked addresses and at index 2 with them. That is why entries are found by their
    // PrintScope data and not by a fixed index.
    cbHowMuch->setCurrentIndex(cbHowMuch->findData(int(markedCount > 0 ? PrintScope::Marked
                                                                        : PrintScope::All)));

    readSettings();
    // Index 0 is the single address, which is added first in every case. Marked addresses take
    // precedence over this stored preference.
    if (m_stored.activePage == PD::Etiketten && markedCount == 0 && m_stored.printOneLabelStd)
        cbHowMuch->setCurrentIndex(0);

    Printers &printers = services.printers();
    // The stored printer is made current before the combo box is filled, and the box then shows
    // what is really current, even if the stored name was not accepted.
    if (!m_stored.activePrinter.isEmpty())
        printers.setCurrent(m_stored.activePrinter);
    cbPrinter->addItems(printers.names());
    cbPrinter->setCurrentIndex(cbPrinter->findText(printers.current()));
    // textActivated comes only from a choice by the user, so setting the index above does not
    // switch the printer. A choice takes effect at once and does not wait for OK.
    connect(cbPrinter, &QComboBox::textActivated, this,
            [&printers](const QString &name) { printers.setCurrent(name); });

    m_page = m_stored.activePage;
    // The button is found by its object name, "sb" plus the page name, so the stored page has to
    // be one of the kinds made in createControls. setChecked does not emit clicked; selectPage
    // therefore does not run and the list is filled just once, below.
    findChild<QToolButton *>(QStringLiteral("sb") + m_page)->setChecked(true);
    pc1->setCurrentIndex(0);
    fillList(true);
    updateScopeControls();
}

void Tf_Print::createControls()
{
    auto *kinds = new QVBoxLayout;
    auto *group = new QButtonGroup(this);
    // Makes one button for a kind of print. The object name is built from the page name because
    // the constructor and selectPage look the button up by it. The group is exclusive, so checking
    // one button releases the others.
    const auto kind = [&](QToolButton *&button, const QString &page, const QString &caption) {
        button = new QToolButton(this);
        button->setObjectName(QStringLiteral("sb") + page);
        button->setText(caption);
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        group->addButton(button);
        kinds->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, page] { selectPage(page); });
    };
    kind(sbListen, PD::Listen, QStringLiteral("&Listen"));
    kind(sbKalender, PD::Kalender, QStringLiteral("&Kalender"));
    kind(sbEtiketten, PD::Etiketten, QStringLiteral("&Etiketten"));
    kind(sbUmschlaege, PD::Umschlaege, QStringLiteral("&Umschläge"));
    kind(sbKarten, PD::Karten, QStringLiteral("Ka&rten"));
    kinds->addStretch();

    cbPrinter = new QComboBox(this);
    cbPrinter->setObjectName(QStringLiteral("cbPrinter"));
    cbHowMuch = new QComboBox(this);
    cbHowMuch->setObjectName(QStringLiteral("cbHowMuch"));
    lbAnzahl = new QLabel(QStringLiteral("Anzahl:"), this);
    lbAnzahl->setObjectName(QStringLiteral("lbAnzahl"));
    seAnzahl = spin(this, "seAnzahl", 1, 50);
    // Connected only after lbAnzahl and seAnzahl exist, because filling the combo box in the
    // constructor already changes its index and runs the slot.
    connect(cbHowMuch, &QComboBox::currentIndexChanged, this, &Tf_Print::updateScopeControls);

    pc1 = new QTabBar(this);
    pc1->setObjectName(QStringLiteral("pc1"));
    pc1->addTab(QStringLiteral("Standard-Layouts"));
    pc1->addTab(QStringLiteral("Benutzer-Layouts"));
    // Connected after the tabs are added, since adding the first tab changes the current index and
    // would otherwise fill the list too early.
    connect(pc1, &QTabBar::currentChanged, this, [this] { fillList(false); });

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setItemDelegate(new TabbedEntryDelegate(List1));
    connect(List1, &QListWidget::currentRowChanged, this, [this] { loadEntry(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { bnOkClick(); });

    bnLayout = new QPushButton(QStringLiteral("Layou&t ... "), this);
    bnLayout->setObjectName(QStringLiteral("bnLayout"));
    connect(bnLayout, &QPushButton::clicked, this, &Tf_Print::bnLayoutClick);

    // Builds a popup menu and hands its first three actions back through the references. Object
    // names are prefix plus suffix, such as "mnuEtNeu" or "mnuLayLoeschen". The last entry has no
    // handler; choosing it just closes the menu.
    const auto menu = [this](QMenu *&m, const char *name, QAction *&neu, QAction *&edit,
                             QAction *&del, const char *prefix) {
        m = new QMenu(this);
        m->setObjectName(QLatin1String(name));
        const auto item = [&](const QString &text, const QString &suffix) {
            QAction *a = m->addAction(text);
            a->setObjectName(QLatin1String(prefix) + suffix);
            return a;
        };
        neu = item(QStringLiteral("&Neu"), QStringLiteral("Neu"));
        edit = item(QStringLiteral("&Bearbeiten"), QStringLiteral("Bearbeiten"));
        del = item(QStringLiteral("&Löschen"), QStringLiteral("Loeschen"));
        m->addSeparator();
        item(QStringLiteral("&Abbruch"), QStringLiteral("Abbruch"));
    };
    menu(popEtiketten, "popEtiketten", mnuEtNeu, mnuEtBearbeiten, mnuEtLoeschen, "mnuEt");
    menu(popListen, "popListen", mnuLayNeu, mnuLayBearbeiten, mnuLayLoeschen, "mnuLay");
    connect(mnuEtNeu, &QAction::triggered, this, &Tf_Print::labelNewClick);
    connect(mnuEtBearbeiten, &QAction::triggered, this, &Tf_Print::labelEditClick);
    connect(mnuLayNeu, &QAction::triggered, this, &Tf_Print::layoutNewClick);
    connect(mnuLayBearbeiten, &QAction::triggered, this, &Tf_Print::layoutEditClick);
    connect(mnuLayLoeschen, &QAction::triggered, this, &Tf_Print::layoutDeleteClick);
    connect(mnuEtLoeschen, &QAction::triggered, this, &Tf_Print::labelDeleteClick);
    // The list layout editor is not there yet; its commands do nothing.

    cbPreview = new QCheckBox(QStringLiteral("&Vorschau zeigen"), this);
    cbPreview->setObjectName(QStringLiteral("cbPreview"));
    // The preview is switched on each time the dialog opens; the stored settings have no part in
    // it.
    cbPreview->setChecked(true);

    pnEtiketten = new QWidget(this);
    pnEtiketten->setObjectName(QStringLiteral("pnEtiketten"));
    // This is the widest range for a start position; setGrid lowers the maximum to the columns and
    // rows of the chosen format.
    seSpalte = spin(pnEtiketten, "seSpalte", LabelFormat::kStart.low, LabelFormat::kStart.high);
    seZeile = spin(pnEtiketten, "seZeile", LabelFormat::kStart.low, LabelFormat::kStart.high);
    sgPosition = new QTableWidget(pnEtiketten);
    sgPosition->setObjectName(QStringLiteral("sgPosition"));
    // The cells share the grid whatever the sheet; sizes computed before the
    // grid is first shown would clip its last row.
    for (QHeaderView *header : {sgPosition->horizontalHeader(), sgPosition->verticalHeader()}) {
        header->hide();
        // Stretched sections do not shrink below the minimum size, so with a larger minimum a
        // format with many rows would not fit into the fixed height of 120 pixels.
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Stretch);
    }
    sgPosition->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgPosition->setSelectionMode(QAbstractItemView::SingleSelection);
    sgPosition->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgPosition->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgPosition->setFixedSize(96, 120);
    connect(sgPosition, &QTableWidget::cellClicked, this, &Tf_Print::gridClick);
    connect(seSpalte, &QSpinBox::valueChanged, this, &Tf_Print::spinChanged);
    connect(seZeile, &QSpinBox::valueChanged, this, &Tf_Print::spinChanged);
    cbMemory = new QCheckBox(QStringLiteral("Letzte Druckposition merken"), pnEtiketten);
    cbMemory->setObjectName(QStringLiteral("cbMemory"));
    // Switching the box reloads the entry, which sets the start position anew: the remembered one
    // when checked, column 1 and row 1 when not.
    connect(cbMemory, &QCheckBox::toggled, this, [this] { loadEntry(); });
    auto *labels = new QGridLayout(pnEtiketten);
    labels->setContentsMargins(0, 0, 0, 0);
    labels->addWidget(label(QStringLiteral("Spalte:"), QStringLiteral("lbSpalte"), pnEtiketten), 0, 0);
    labels->addWidget(seSpalte, 0, 1);
    labels->addWidget(label(QStringLiteral("Zeile:"), QStringLiteral("lbZeile"), pnEtiketten), 1, 0);
    labels->addWidget(seZeile, 1, 1);
    labels->addWidget(sgPosition, 0, 2, 3, 1);
    labels->addWidget(cbMemory, 3, 0, 1, 3);
    labels->setRowStretch(2, 1);

    // createEnvelopeTabs returns a plain QWidget pointer, although the object is a QTabWidget, so
    // it is cast back here.
    tcUmschlag = qobject_cast<QTabWidget *>(createEnvelopeTabs());

    bnOk = new QPushButton(QStringLiteral("&OK"), this);
    bnOk->setObjectName(QStringLiteral("bnOk"));
    bnOk->setDefault(true);
    bnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    connect(bnOk, &QPushButton::clicked, this, &Tf_Print::bnOkClick);
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QGridLayout;
    top->addWidget(label(QStringLiteral("Drucker:"), QStringLiteral("lbPrinter"), this), 0, 0);
    top->addWidget(cbPrinter, 0, 1, 1, 3);
    top->addWidget(label(QStringLiteral("Umfang:"), QStringLiteral("lbHowMuch"), this), 1, 0);
    top->addWidget(cbHowMuch, 1, 1);
    top->addWidget(lbAnzahl, 1, 2);
    top->addWidget(seAnzahl, 1, 3);
    top->setColumnStretch(1, 1);

    auto *lower = new QHBoxLayout;
    lower->addWidget(bnLayout);
    lower->addWidget(cbPreview);
    lower->addStretch();
    lower->addWidget(bnOk);
    lower->addWidget(bnCancel);

    auto *middle = new QVBoxLayout;
    middle->addLayout(top);
    middle->addWidget(pc1);
    middle->addWidget(List1, 1);
    // List and envelope tabs share this place in the dialog; fillList shows one and hides the
    // other.
    middle->addWidget(tcUmschlag, 1);
    middle->addWidget(pnEtiketten);
    middle->addLayout(lower);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(kinds);
    layout->addLayout(middle, 1);
    resize(620, 420);
}

QWidget *Tf_Print::createEnvelopeTabs()
{
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tcUmschlag"));

    auto *format = new QWidget(tabs);
    format->setObjectName(QStringLiteral("tsFormat"));
    bnBriefformat = new QPushButton(QStringLiteral("Briefformat..."), format);
    bnBriefformat->setObjectName(QStringLiteral("bnBriefformat"));
    connect(bnBriefformat, &QPushButton::clicked, this,
            [this] { m_services.printers().pageSetup(this); });
    cbAbsenderDrucken = new QCheckBox(QStringLiteral("Absender drucken"), format);
    cbAbsenderDrucken->setObjectName(QStringLiteral("cbAbsenderDrucken"));
    cbAbsenderDrucken->setChecked(true);
    auto *formatLayout = new QVBoxLayout(format);
    formatLayout->addWidget(bnBriefformat, 0, Qt::AlignLeft);
    formatLayout->addWidget(cbAbsenderDrucken);
    formatLayout->addStretch();
    // A single ampersand would mark a shortcut key; the doubled one shows as one "&" in the tab.
    tabs->addTab(format, QStringLiteral("Format && Einzug"));

    mmAbsender = new QPlainTextEdit(tabs);
    mmAbsender->setObjectName(QStringLiteral("mmAbsender"));
    tabs->addTab(mmAbsender, QStringLiteral("Absender"));

    auto *position = new QWidget(tabs);
    position->setObjectName(QStringLiteral("tsDruckposition"));
    seSenderLeft = spin(position, "seSenderLeft", 0, 999);
    seSenderTop = spin(position, "seSenderTop", 0, 999);
    seReceiverRight = spin(position, "seReceiverRight", 0, 999);
    seReceiverBottom = spin(position, "seReceiverBottom", 0, 999);
    // Groups two distance fields. All names come from the spin boxes with their first two letters
    // cut off: "seSenderLeft" gives "gbSenderLeft", "lbSenderLeft" and "lbMmSenderLeft", while the
    // second box names only its own labels. Adding the spin boxes to the grid makes the group box
    // their new parent.
    const auto box = [position](const QString &title, const QString &a, QSpinBox *sa,
                                const QString &b, QSpinBox *sb) {
        auto *g = new QGroupBox(title, position);
        const QString names[] = {sa->objectName(), sb->objectName()};
        g->setObjectName(QStringLiteral("gb") + names[0].mid(2));
        auto *l = new QGridLayout(g);
        l->addWidget(label(a, QStringLiteral("lb") + names[0].mid(2), g), 0, 0);
        l->addWidget(sa, 0, 1);
        l->addWidget(label(QStringLiteral("mm"), QStringLiteral("lbMm") + names[0].mid(2), g), 0, 2);
        l->addWidget(label(b, QStringLiteral("lb") + names[1].mid(2), g), 1, 0);
        l->addWidget(sb, 1, 1);
        l->addWidget(label(QStringLiteral("mm"), QStringLiteral("lbMm") + names[1].mid(2), g), 1, 2);
        return g;
    };
    auto *positionLayout = new QHBoxLayout(position);
    positionLayout->addWidget(box(QStringLiteral(" Absenderadresse "), QStringLiteral("Von links:"),
                                  seSenderLeft, QStringLiteral("Von oben:"), seSenderTop));
    positionLayout->addWidget(box(QStringLiteral(" Empfängeradresse "),
                                  QStringLiteral("Von rechts:"), seReceiverRight,
                                  QStringLiteral("Von unten:"), seReceiverBottom));
    tabs->addTab(position, QStringLiteral("Druckposition"));

    mmZusaetze = new QPlainTextEdit(tabs);
    mmZusaetze->setObjectName(QStringLiteral("mmZusaetze"));
    mmZusaetze->setToolTip(QStringLiteral("Benutzerfelder in spitzen Klammern, z. B. <Feld1>"));
    tabs->addTab(mmZusaetze, QStringLiteral("Zusätze"));
    return tabs;
}

void Tf_Print::readSettings()
{
    m_services.settingsFile().read([this](const IniFile &ini) { m_stored.read(ini); });
    m_geometry = m_stored.labelDefaults;
    // If the stored value is true, this toggles the box and already runs loadEntry, at a time when
    // the list is still empty. loadEntry must therefore cope with row -1.
    cbMemory->setChecked(m_stored.memory);
    const EnvelopeValues &e = m_stored.envelope;
    // Turns the stored '#' separators back into line breaks, the reverse of joinedLines.
    mmAbsender->setPlainText(e.senderLines.split(u'#').join(u'\n'));
    mmZusaetze->setPlainText(e.extraLines.split(u'#').join(u'\n'));
    seSenderLeft->setValue(e.senderLeft);
    seSenderTop->setValue(e.senderTop);
    seReceiverRight->setValue(e.receiverRight);
    seReceiverBottom->setValue(e.receiverBottom);
    cbAbsenderDrucken->setChecked(e.printSender);
}

bool Tf_Print::userTab() const
{
    // The tab index alone is not enough, because user layouts exist only for lists; for the other
    // kinds the second tab is hidden.
    return m_page == PD::Listen && pc1->currentIndex() == 1;
}

bool Tf_Print::previewWanted() const
{
    return cbPreview->isChecked();
}

void Tf_Print::selectPage(const QString &page)
{
    m_page = page;
    // Checks the button also when the page is not changed by a click on it. setChecked does not
    // emit clicked, so this does not call selectPage again.
    if (auto *button = findChild<QToolButton *>(QStringLiteral("sb") + page))
        button->setChecked(true);
    // The way back to the first tab would otherwise fill the list through currentChanged, and then
    // the call below would fill it a second time.
    const QSignalBlocker block(pc1);
    pc1->setCurrentIndex(0);
    fillList(false);
}

// Label formats come from the copy in m_labels, which fillList refreshes; user layouts are read
// from the settings file on each call. For labels the result holds the stored format strings, not
// the texts shown in the list.
QStringList Tf_Print::entries() const
{
    if (m_page == PD::Etiketten)
        return m_labels;
    if (userTab())
        return m_services.settingsFile().read(
            [](const IniFile &ini) { return PD::userListEntries(ini); });
    return PD::standardEntries(m_page);
}

// Fills the list for the current page and tab, shows the controls that belong to the page and
// loads the selected entry. first is true only for the call from the constructor; only then does
// the remembered label format count, later calls start with the first entry.
void Tf_Print::fillList(bool first)
{
    // readList is given a writable IniFile, so this goes through edit and not through read as in
    // entries.
    if (m_page == PD::Etiketten)
        m_labels = m_services.settingsFile().edit([](IniFile &ini) {
            return LabelFormat::readList(ini);
        });
    const QStringList texts = entries();
    int select = texts.isEmpty() ? -1 : 0;
    // The stored index may no longer fit the list: with 12 formats, 0 to 11 are accepted, while 12
    // or -1 leaves no row selected. bnOkClick handles that case.
    if (m_page == PD::Etiketten && first)
        select = m_stored.lastType >= 0 && m_stored.lastType < texts.size() ? m_stored.lastType
                                                                            : -1;
    {
        // Clearing and refilling would run loadEntry for passing rows, so the signals are held
        // back and it is called once at the end, when the controls of the page are in place.
        const QSignalBlocker block(List1);
        List1->clear();
        for (const QString &t : texts)
            List1->addItem(m_page == PD::Etiketten ? LabelFormat::listText(t) : t);
        List1->setCurrentRow(select);
    }
    // The tab being hidden is never the current one here, because selectPage goes back to the
    // first tab before it calls fillList.
    pc1->setTabVisible(1, m_page == PD::Listen);
    const bool envelope = m_page == PD::Umschlaege;
    List1->setVisible(!envelope);
    tcUmschlag->setVisible(envelope);
    pc1->setVisible(!envelope);
    pnEtiketten->setVisible(m_page == PD::Etiketten);
    loadEntry();
}

// Brings the members and controls into line with the selected row. It runs on each change of row,
// after each refill and after edits, so it must also work without a selection, when the row is -1.
void Tf_Print::loadEntry()
{
    const int index = List1->currentRow();
    m_layout.section = PD::layoutSection(userTab(), m_page, index);
    if (m_page == PD::Etiketten) {
        if (index >= 0 && index < m_labels.size()) {
            const QString &format = m_labels[index];
            m_geometry = LabelFormat::geometry(format);
            // The grid comes first because it sets the maximum of the spin boxes. Coming from a
            // format with 2 columns, a start column of 3 would otherwise be cut to 2.
            setGrid(m_geometry.columns, m_geometry.rows);
            const bool memory = cbMemory->isChecked();
            seSpalte->setValue(memory ? LabelFormat::nextStartColumn(format) : 1);
            seZeile->setValue(memory ? LabelFormat::nextStartRow(format) : 1);
            // setValue emits nothing if the value stays the same, for example 1 and 1 in both
            // formats. The grid may have new dimensions all the same, so its current cell is set
            // explicitly.
            spinChanged();
        }
    } else if (m_page == PD::Listen) {
        // The section found above is passed in, and then the whole of m_layout is replaced by what
        // was read; the title arrives separately through m_title.
        m_layout = m_services.settingsFile().read([&](const IniFile &ini) {
            return PD::readListLayout(ini, m_layout.section, index, &m_title);
        });
    } else if (m_page == PD::Kalender) {
        m_title = PD::calendarTitle(index);
    }
    updateLayoutControls();
}

// Depends on the page, the tab, the selected row and the number of entries, so it is called after
// each load and once more just before the menu opens.
void Tf_Print::updateLayoutControls()
{
    const int index = List1->currentRow();
    bool visible = m_page == PD::Etiketten || m_page == PD::Listen;
    // Of the standard lists only the first two have a layout that can be edited; layoutEditClick
    // keeps to the same limit.
    if (m_page == PD::Listen && !userTab())
        visible = index == 0 || index == 1;
    bnLayout->setVisible(visible);

    const bool user = userTab();
    mnuLayNeu->setEnabled(user);
    // On the standard tab this stays enabled because the button that opens the menu is hidden for
    // entries that cannot be edited. User layouts need at least one entry.
    mnuLayBearbeiten->setEnabled(!user || List1->count() > 0);
    mnuLayLoeschen->setEnabled(user && List1->count() > 0);
    // A negative kind code means that the present choice cannot be printed; bnOkClick makes the
    // same test, as it can also be reached by a double click.
    bnOk->setEnabled(kindCode() >= 0);
}

void Tf_Print::updateScopeControls()
{
    // The number of copies applies to a single address only, so its field is hidden for the other
    // scopes. It keeps its value while hidden, and bnOkClick then uses 1 instead.
    const bool one = cbHowMuch->currentData().toInt() == int(PrintScope::Current);
    lbAnzahl->setVisible(one);
    seAnzahl->setVisible(one);
}

void Tf_Print::bnLayoutClick()
{
    if (m_page == PD::Listen && !userTab() && List1->currentRow() == 4)
        return;
    updateLayoutControls();
    QMenu *menu = m_page == PD::Etiketten ? popEtiketten : popListen;
    // Opens the menu at the lower left corner of the button. popup returns at once, and the chosen
    // action arrives through its triggered signal.
    menu->popup(bnLayout->mapToGlobal(QPoint(0, bnLayout->height())));
}

// Fits the grid and the spin boxes to a format. The counts are bounded first, so both always have
// the same limits. Lowering a maximum can lower the value of a spin box, which calls spinChanged,
// so the table must have its new size by then.
void Tf_Print::setGrid(int columns, int rows)
{
    const QSignalBlocker block(sgPosition);
    columns = LabelFormat::kStart.bound(columns);
    rows = LabelFormat::kStart.bound(rows);
    sgPosition->setColumnCount(columns);
    sgPosition->setRowCount(rows);
    seSpalte->setMaximum(columns);
    seZeile->setMaximum(rows);
}

// Cells count from 0 and the spin boxes from 1, so a click on row 2, column 1 gives "Zeile" 3 and
// "Spalte" 2. Without the flag the first setValue would run spinChanged with the new column and
// the old row and move the current cell away from the one clicked.
void Tf_Print::gridClick(int row, int column)
{
    if (m_syncingGrid)
        return;
    m_syncingGrid = true;
    seSpalte->setValue(column + 1);
    seZeile->setValue(row + 1);
    m_syncingGrid = false;
}

void Tf_Print::spinChanged()
{
    if (m_syncingGrid)
        return;
    m_syncingGrid = true;
    sgPosition->setCurrentCell(seZeile->value() - 1, seSpalte->value() - 1);
    m_syncingGrid = false;
}

int Tf_Print::kindCode() const
{
    return PD::kindCode(m_page, userTab(), List1->currentRow());
}

// Stores the settings and fills the job within one edit of the settings file, because some job
// values are read from the same IniFile. Nothing is changed if the choice has no kind code.
void Tf_Print::bnOkClick()
{
    const int kind = kindCode();
    if (kind < 0)
        return;
    TPrintJob &job = m_job;
    job.scope = PrintScope(cbHowMuch->currentData().toInt());
    job.copies = job.scope == PrintScope::Current ? seAnzahl->value() : 1;

    m_services.settingsFile().edit([&](IniFile &ini) {
        // m_stored takes over the controls before it is written, so the next dialog opens with the
        // same page, printer and envelope texts.
        m_stored.activePage = m_page;
        m_stored.activePrinter = m_services.printers().current();
        m_stored.memory = cbMemory->isChecked();
        EnvelopeValues &e = m_stored.envelope;
        e.senderLines = joinedLines(mmAbsender);
        e.extraLines = joinedLines(mmZusaetze);
        e.senderLeft = seSenderLeft->value();
        e.senderTop = seSenderTop->value();
        e.receiverRight = seReceiverRight->value();
        e.receiverBottom = seReceiverBottom->value();
        e.printSender = cbAbsenderDrucken->isChecked();
        m_stored.write(ini);

        job.kind = kind;
        job.title = m_title;
        job.startColumn = seSpalte->value();
        job.startRow = seZeile->value();
        job.listIndex = List1->currentRow();
        job.labelList = entries();
        job.layout = m_layout;
        // The job belongs to the caller and may carry a value from before, so the flag is cleared
        // first; for user layouts and envelopes it stays false.
        job.listZusatz = false;
        // The names are kept in one string separated by '#'. Empty parts are dropped, so "a##b"
        // gives two names and an empty string gives none.
        job.printFields = m_services.settings().values().printFields.split(u'#', Qt::SkipEmptyParts);

        if (m_page == PD::Listen || m_page == PD::Kalender) {
            if (!userTab())
                job.listZusatz = PD::readListZusatz(ini);
        } else if (m_page == PD::Etiketten) {
            // With no format selected (a remembered index beyond the list) the
            // first format is printed.
            if (job.listIndex < 0 && !m_labels.isEmpty()) {
                // loadEntry had no row to work from, so m_geometry and the spin boxes do not
                // describe this format. Geometry and start position are therefore taken from it
                // here, replacing the values copied above.
                job.listIndex = 0;
                m_geometry = LabelFormat::geometry(m_labels.first());
                const bool memory = cbMemory->isChecked();
                job.startColumn = memory ? LabelFormat::nextStartColumn(m_labels.first()) : 1;
                job.startRow = memory ? LabelFormat::nextStartRow(m_labels.first()) : 1;
            }
            job.label = m_geometry;
            job.labelOptions = PD::readLabelOptions(ini);
            job.listZusatz = PD::readListZusatz(ini);
            // Stores the index that is really printed, including the fallback to 0, so that the
            // next dialog selects this format.
            ini.writeInteger(PD::Etiketten, QStringLiteral("LastType"), job.listIndex);
        } else if (m_page == PD::Umschlaege) {
            job.envelope = e;
            job.envelope.fontHeight = m_stored.envelope.fontHeight;
        }
        // A failed save is reported, but the job is complete by then and the dialog is still
        // accepted.
        if (!ini.save())
            m_services.dialogs().error(ini.errorString());
    });
    accept();
}

// Rebuilds the list from m_labels without reading the file and selects the given format. If it is
// not in the list, indexOf gives -1 and no row is selected. The signals are blocked, so the caller
// has to run loadEntry afterwards, as saveLabels does.
void Tf_Print::selectLabel(const QString &format)
{
    const int i = m_labels.indexOf(format);
    const QSignalBlocker block(List1);
    List1->clear();
    for (const QString &t : m_labels)
        List1->addItem(LabelFormat::listText(t));
    List1->setCurrentRow(i);
}

// Common end of the label commands, called after m_labels has been changed. select is an index
// into the list in its new order; the list is shown as changed even if saving failed and was
// reported.
void Tf_Print::saveLabels(int select)
{
    m_services.settingsFile().edit([this](IniFile &ini) {
        Settings::SaveLabelList(ini, m_labels);
        if (!ini.save())
            m_services.dialogs().error(ini.errorString());
    });
    selectLabel(select >= 0 && select < m_labels.size() ? m_labels[select] : QString());
    loadEntry();
}

void Tf_Print::labelNewClick()
{
    Tf_EtFormat editor(m_services.dialogs(), m_services.help(), this);
    editor.setWindowTitle(QStringLiteral("Neues Etikettenformat erstellen..."));
    editor.setNew();
    if (editor.exec() != QDialog::Accepted)
        return;
    const QString format = editor.format(1, 1);
    m_labels.append(format);
    SortListEntries(m_labels);
    // Sorting may put the new format anywhere, so its row is looked up by its text afterwards.
    saveLabels(int(m_labels.indexOf(format)));
}

void Tf_Print::labelEditClick()
{
    const int index = List1->currentRow();
    if (index < 0 || index >= m_labels.size() || m_labels[index].isEmpty())
        return;
    // A copy is needed, because the entry itself is removed below, while its start position is
    // still taken from the old text.
    const QString old = m_labels[index];
    Tf_EtFormat editor(m_services.dialogs(), m_services.help(), this);
    editor.setWindowTitle(QStringLiteral("Etikettenformat bearbeiten..."));
    editor.setFormat(old);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The stored start position stays with the format.
    QString format = editor.format(1, 1);
    // The editor delivers a format with its own start values; items 8 and 9 are overwritten with
    // those of the old text, so editing the measurements does not reset the position on a sheet
    // already begun.
    format = SetItem(u'|', format, 8, GetItem(u'|', old, 8));
    format = SetItem(u'|', format, 9, GetItem(u'|', old, 9));
    m_labels.removeAt(index);
    m_labels.append(format);
    SortListEntries(m_labels);
    saveLabels(int(m_labels.indexOf(format)));
}

void Tf_Print::labelDeleteClick()
{
    if (m_labels.size() == 1) {
        m_services.dialogs().message(Dialogs::Icon::Information,
                                     QStringLiteral("Es muß mindestens 1 Format erhalten bleiben"),
                                     0, QStringLiteral("Info"));
        return;
    }
    const int index = List1->currentRow();
    if (index < 0 || index >= m_labels.size())
        return;
    m_labels.removeAt(index);
    // The entry that moves up into the gap is selected. Deleting index 1 of 4 selects 1 again;
    // deleting index 3 of 4 leaves 3 entries, so the last one, index 2, is selected.
    saveLabels(std::min(index, int(m_labels.size()) - 1));
}

namespace {

// The editor's values of the layout the dialog has loaded.
ListLayoutSettings::Values editorValues(const ListLayout &l, const QString &title,
                                        const QString &entry)
{
    ListLayoutSettings::Values v;
    v.name = entry;
    v.title = title;
    // The margins are edited as text, so the numbers are converted here.
    v.left = QString::number(l.left);
    v.right = QString::number(l.right);
    v.top = QString::number(l.top);
    v.bottom = QString::number(l.bottom);
    v.indexOnPage = l.indexOnPage;
    v.indexRight = l.indexRight;
    v.indexNewPage = l.indexNewPage;
    v.horizontalLines = l.horizontalLines;
    v.verticalLines = l.verticalLines;
    v.paper = l.paper;
    v.orientation = l.orientation;
    v.fontName = l.fontName;
    v.fontSize = l.fontSize;
    return v;
}

} // namespace

void Tf_Print::layoutEditClick()
{
    if (m_page != PD::Listen)
        return;
    const int index = List1->currentRow();
    const bool user = userTab();
    // Limits standard lists to rows 0 and 1, as for the visibility of the button; user layouts can
    // be edited in every row.
    if (index < 0 || (!user && index > 1))
        return;
    Tf_Layout editor(m_services, this);
    const ListLayoutSettings::Values values =
        editorValues(m_layout, m_title, List1->item(index)->text());
    if (user)
        editor.setUser(m_layout.section, values, values.name);
    else
        editor.setStandard(m_layout.section, values, values.name);
    if (editor.exec() != QDialog::Accepted)
        return;
    m_title = editor.values().title;
    if (user) {
        // The list is read again because the name of the layout may have changed. That selects the
        // first row, so the earlier row is set again, limited to the last one; if the list is
        // empty this gives -1.
        fillList(false);
        List1->setCurrentRow(std::min(index, List1->count() - 1));
    }
    // Reads the entry back from the settings file, so m_layout holds what is stored there. The
    // call is needed for standard lists, whose list is not refilled.
    loadEntry();
}

void Tf_Print::layoutNewClick()
{
    if (m_page != PD::Listen || !userTab())
        return;
    // The section for the new layout is determined before the editor opens and handed to it
    // through setNew.
    const QString section = m_services.settingsFile().read(
        [](const IniFile &ini) { return ListLayoutSettings::newUserSection(ini); });
    Tf_Layout editor(m_services, this);
    editor.setNew(section, m_title);
    const int before = List1->currentRow();
    if (editor.exec() != QDialog::Accepted) {
        loadEntry();
        return;
    }
    // The new layout is listed and chosen at once.
    fillList(false);
    // A new layout is expected at the end of the list. The earlier row is used only if the list is
    // empty, where count minus 1 gives -1.
    const int added = List1->count() - 1;
    List1->setCurrentRow(added >= 0 ? added : before);
    loadEntry();
}

void Tf_Print::layoutDeleteClick()
{
    if (m_page != PD::Listen || !userTab() || List1->currentRow() < 0)
        return;
    if (m_services.dialogs().question(Dialogs::Icon::Question,
                                      QStringLiteral("Soll dieses Layout tatsächlich gelöscht "
                                                     "werden?"),
                                      Dialogs::Buttons(Dialogs::Yes | Dialogs::No), 0,
                                      QStringLiteral("Velunda"))
        != Dialogs::Yes)
        return;
    // loadEntry has set this section for the selected row. The refill below loads another entry
    // into m_layout, so the section is copied before anything changes.
    const QString section = m_layout.section;
    m_services.settingsFile().edit([&](IniFile &ini) {
        ListLayoutSettings::deleteUserLayout(ini, section);
        if (!ini.save())
            m_services.dialogs().error(ini.errorString());
    });
    // Selects the first remaining layout, or none when the list is now empty, and updates the menu
    // accordingly.
    fillList(false);
}
