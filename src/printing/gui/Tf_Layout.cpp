/*
 * Edits the layout of a printed list and writes it to one section of the settings file. The dialog
 * has two modes: a standard layout shows just the page tab with some controls locked, a user
 * layout shows all the tabs including the column grid. One of setStandard, setUser and setNew has
 * to run before the dialog is shown, as they choose the mode, the section and the values. The
 * controls hold the state from then on; OK reads them back, checks them and closes only after a
 * successful save.
 */
#include "printing/gui/Tf_Layout.h"

#include "data/IniFile.h"
#include "platform/SettingsFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HelpViewer.h"
#include "printing/FontMeasure.h"
#include "shell/AppServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace LS = ListLayoutSettings;

namespace {

// Returns the widget with its own type, so a control can be created, named and assigned to its
// member in one expression.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Compares whole texts without regard to case: "quer" selects "Quer", while an unknown "Letter" in
// the paper list selects its first entry, "DIN A4". In an empty box index 0 does not exist and
// nothing is selected.
void selectText(QComboBox *box, const QString &text)
{
    const int i = box->findText(text, Qt::MatchFixedString);
    box->setCurrentIndex(i >= 0 ? i : 0);
}

} // namespace

Tf_Layout::Tf_Layout(AppServices &services, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("Tf_Layout"));
    setWindowTitle(QStringLiteral("Layout festlegen"));
    createControls();
}

void Tf_Layout::createControls()
{
    pnTop = named(new QLabel(this), "pnTop");
    pnTop->setFrameShape(QFrame::StyledPanel);
    PageControl = named(new QTabWidget(this), "PageControl");

    // The tab pages are created without a parent; the tab widget takes them over when showPages
    // adds them.
    tsAllgemein = named(new QWidget, "tsAllgemein");
    edDescr = named(new QLineEdit(tsAllgemein), "edDescr");
    auto *general = new QFormLayout(tsAllgemein);
    general->addRow(QStringLiteral("Name des Layouts   "), edDescr);

    tsSeite = named(new QWidget, "tsSeite");
    const auto box = [](const char *name, const QString &title) {
        return named(new QGroupBox(title), name);
    };
    auto *gbIndex = box("gbIndex", QStringLiteral("Indexbuchstaben"));
    cbIndexInText = named(new QCheckBox(QStringLiteral("Indexbuchstaben im Text drucken")),
                          "cbIndexInText");
    cbIndexRight = named(new QCheckBox(QStringLiteral("Indexregister am rechten Rand drucken")),
                         "cbIndexRight");
    cbIndexNewPage = named(new QCheckBox(QStringLiteral("Bei Buchstabenwechsel neue Seite")),
                           "cbIndexNewPage");
    auto *index = new QVBoxLayout(gbIndex);
    index->addWidget(cbIndexInText);
    index->addWidget(cbIndexRight);
    index->addWidget(cbIndexNewPage);

    auto *gbLines = box("gbLines", QStringLiteral("Trennlinien"));
    cbHorzLine = named(new QCheckBox(QStringLiteral("Horizontale Linien drucken")), "cbHorzLine");
    cbVertLine = named(new QCheckBox(QStringLiteral("Vertikale Linien drucken")), "cbVertLine");
    auto *lines = new QVBoxLayout(gbLines);
    lines->addWidget(cbHorzLine);
    lines->addWidget(cbVertLine);

    auto *gbTitle = box("gbTitle", QStringLiteral("Text für Kopfzeile"));
    edTitle = named(new QLineEdit, "edTitle");
    (new QVBoxLayout(gbTitle))->addWidget(edTitle);

    auto *gbFormat = box("gbFormat", QStringLiteral("Seitenformat"));
    cbPaperSize = named(new QComboBox, "cbPaperSize");
    // These entries are data as well as labels: values takes the shown text, and PrintOut compares
    // a layout's paper and orientation with "DIN A5" and "Hoch". Rewording them changes what is
    // stored.
    cbPaperSize->addItems({QStringLiteral("DIN A4"), QStringLiteral("DIN A5")});
    cbOrientation = named(new QComboBox, "cbOrientation");
    cbOrientation->addItems({QStringLiteral("Hoch"), QStringLiteral("Quer")});
    auto *format = new QFormLayout(gbFormat);
    format->addRow(QStringLiteral("Größe:"), cbPaperSize);
    format->addRow(QStringLiteral("Ausrichtung:"), cbOrientation);

    auto *gbMargins = box("gbMargins", QStringLiteral("Seitenränder in mm"));
    edLeft = named(new QLineEdit, "edLeft");
    edRight = named(new QLineEdit, "edRight");
    edTop = named(new QLineEdit, "edTop");
    edBottom = named(new QLineEdit, "edBottom");
    auto *margins = new QFormLayout(gbMargins);
    margins->addRow(QStringLiteral("Links:"), edLeft);
    margins->addRow(QStringLiteral("Rechts:"), edRight);
    margins->addRow(QStringLiteral("Oben:"), edTop);
    margins->addRow(QStringLiteral("Unten:"), edBottom);

    auto *page = new QGridLayout(tsSeite);
    page->addWidget(gbIndex, 0, 0);
    page->addWidget(gbLines, 0, 1);
    page->addWidget(gbTitle, 1, 0, 1, 2);
    page->addWidget(gbFormat, 2, 0);
    page->addWidget(gbMargins, 2, 1);

    tsSchrift = named(new QWidget, "tsSchrift");
    cbFont = named(new QComboBox, "cbFont");
    cbFont->addItems(FontMeasure::families());
    seFontSize = named(new QSpinBox, "seFontSize");
    // The spin box also limits stored sizes: 20 is shown as 14 and written back as 14 on OK.
    seFontSize->setRange(6, 14);
    seFontSize->setValue(10);
    auto *gbSample = box("gbSample", QStringLiteral("Beispiel"));
    pnSample = named(new QLabel, "pnSample");
    pnSample->setText(QStringLiteral("Erika Mustermann\nLindenweg 3\n34117 Kassel\nFax 0561 123456"));
    pnSample->setAutoFillBackground(true);
    pnSample->setBackgroundRole(QPalette::Base);
    (new QVBoxLayout(gbSample))->addWidget(pnSample);
    auto *font = new QGridLayout(tsSchrift);
    font->addWidget(new QLabel(QStringLiteral("Schrfitart und Größe:")), 0, 0, 1, 2);
    font->addWidget(cbFont, 1, 0);
    font->addWidget(seFontSize, 1, 1);
    font->addWidget(new QLabel(QStringLiteral("(Wert zwischen 6 und 14)")), 2, 1);
    font->addWidget(gbSample, 3, 0, 1, 2);
    // Connected after the font list and the size are filled in and pnSample exists, so no signal
    // reaches updateSample too early.
    connect(cbFont, &QComboBox::currentIndexChanged, this, &Tf_Layout::updateSample);
    connect(seFontSize, &QSpinBox::valueChanged, this, &Tf_Layout::updateSample);

    tsFelder = named(new QWidget, "tsFelder");
    // The grid lies on its side: each printed field is a column, with the field in row 0, its
    // title in row 1 and its width in row 2.
    sgFields = named(new QTableWidget(3, 0), "sgFields");
    sgFields->setVerticalHeaderLabels(
        {QStringLiteral("Spalte"), QStringLiteral("Titel"), QStringLiteral("Breite (mm)")});
    // Dragging a header changes only the visual position; items keep their logical column. Code
    // that cares about the printing order has to translate between the two, as columns and
    // bnRemoveClick do.
    sgFields->horizontalHeader()->setSectionsMovable(true);
    sgFields->setEditTriggers(QAbstractItemView::EditKeyPressed);
    cbFields = named(new QComboBox, "cbFields");
    bnAdd = named(new QPushButton(QStringLiteral("Hinzufügen")), "bnAdd");
    bnRemove = named(new QPushButton(QStringLiteral("Entfernen")), "bnRemove");
    auto *hint = new QLabel(QStringLiteral(
        "Wählen Sie in der Drop-Downliste ein Feld und drücken \"Hinzufügen\". Oder markieren "
        "Sie eine Zelle in der Tabelle und drücken \"Entfernen\". Die Reihenfolge der Felder "
        "ändern Sie durch ziehen des Tabellenkopfes mit der Maus. Zelle wird mit F2 "
        "editierbar."));
    hint->setWordWrap(true);
    auto *fields = new QGridLayout(tsFelder);
    fields->addWidget(new QLabel(QStringLiteral("Zu druckende Felder:")), 0, 0, 1, 3);
    fields->addWidget(sgFields, 1, 0, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Verfügbare Felder:")), 2, 0);
    fields->addWidget(cbFields, 2, 1);
    fields->addWidget(bnAdd, 2, 2);
    fields->addWidget(bnRemove, 3, 2);
    fields->addWidget(hint, 4, 0, 1, 3);
    connect(bnAdd, &QPushButton::clicked, this, &Tf_Layout::bnAddClick);
    connect(bnRemove, &QPushButton::clicked, this, &Tf_Layout::bnRemoveClick);

    bnOk = named(new QPushButton(QStringLiteral("&Ok")), "bnOk");
    bnOk->setDefault(true);
    bnCancel = named(new QPushButton(QStringLiteral("&Abbrechen")), "bnCancel");
    bnHelp = named(new QPushButton(QStringLiteral("Hilfe")), "bnHelp");
    connect(bnOk, &QPushButton::clicked, this, &Tf_Layout::bnOkClick);
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bnHelp, &QPushButton::clicked, this,
            [this] { m_services.help().showContext(3341); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnOk);
    buttons->addWidget(bnCancel);
    buttons->addWidget(bnHelp);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnTop);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    // Shows all four pages once, which gives each of them a parent. A dialog used only for a
    // standard layout would otherwise leave three pages without an owner.
    showPages(true);
}

// Switches between the two modes. m_user is kept because bnOkClick decides by it whether a name is
// required and whether columns are written.
void Tf_Layout::showPages(bool user)
{
    m_user = user;
    // Takes the pages out without deleting them, so the members stay valid and the pages can be
    // added again below.
    PageControl->clear();
    if (user)
        PageControl->addTab(tsAllgemein, QStringLiteral("Allgemein"));
    PageControl->addTab(tsSeite, QStringLiteral("Seite"));
    if (user) {
        PageControl->addTab(tsSchrift, QStringLiteral("Schriftart"));
        PageControl->addTab(tsFelder, QStringLiteral("Felder"));
    }
    // Set in both modes, not just locked, so that a dialog used for a standard layout first is
    // unlocked again for a user layout.
    for (QWidget *w : {static_cast<QWidget *>(cbPaperSize), static_cast<QWidget *>(cbOrientation),
                       static_cast<QWidget *>(cbHorzLine), static_cast<QWidget *>(cbVertLine)})
        w->setEnabled(user);
    // The page tab is the one present in both modes; without this line a user layout would open on
    // the first tab, "Allgemein".
    PageControl->setCurrentWidget(tsSeite);
}

// The counterpart of values: a setting added to one needs its line in the other, or it is lost
// between opening and OK.
void Tf_Layout::showValues(const LS::Values &v)
{
    edDescr->setText(v.name);
    edTitle->setText(v.title);
    edLeft->setText(v.left);
    edRight->setText(v.right);
    edTop->setText(v.top);
    edBottom->setText(v.bottom);
    cbIndexInText->setChecked(v.indexOnPage);
    cbIndexRight->setChecked(v.indexRight);
    cbIndexNewPage->setChecked(v.indexNewPage);
    cbHorzLine->setChecked(v.horizontalLines);
    cbVertLine->setChecked(v.verticalLines);
    selectText(cbPaperSize, v.paper);
    selectText(cbOrientation, v.orientation);
    // No stored font means the first family in the list, which is then also what OK writes.
    if (v.fontName.isEmpty())
        cbFont->setCurrentIndex(0);
    else
        selectText(cbFont, v.fontName);
    seFontSize->setValue(v.fontSize);
    // Needed when font and size already match the new values, as the controls then emit no signal.
    updateSample();
}

void Tf_Layout::setStandard(const QString &section, const LS::Values &values,
                            const QString &entry)
{
    m_section = section;
    pnTop->setText(QStringLiteral("Einstellungen für: ") + entry);
    // No columns are loaded in this mode. The grid is not shown, and OK passes no columns on, so
    // whatever it still holds does no harm.
    showPages(false);
    showValues(values);
}

void Tf_Layout::setUser(const QString &section, const LS::Values &values, const QString &entry)
{
    m_section = section;
    pnTop->setText(QStringLiteral("Einstellungen für: ") + entry);
    showPages(true);
    showValues(values);
    // The columns are read from the same section that OK will write to.
    loadColumns(m_services.settingsFile().read(
        [&](const IniFile &ini) { return LS::readColumns(ini, section); }));
}

void Tf_Layout::setNew(const QString &section, const QString &title)
{
    m_section = section;
    pnTop->setText(QStringLiteral("Einstellungen für: Neues Layout1"));
    showPages(true);
    // Apart from the title, the values are the defaults of the structure. The columns still come
    // from the section, so a new layout starts with what readColumns returns for it.
    LS::Values v;
    v.title = title;
    showValues(v);
    loadColumns(m_services.settingsFile().read(
        [&](const IniFile &ini) { return LS::readColumns(ini, section); }));
}

// Rebuilds the grid and the list of fields on offer from one set of columns. Adding and removing
// go through here as well, so grid and list are derived from the same fields and cannot drift
// apart.
void Tf_Layout::loadColumns(const LS::Columns &c)
{
    const QStringList available = LS::availableFields(c.fields);
    cbFields->clear();
    cbFields->addItems(available);
    cbFields->setCurrentIndex(available.isEmpty() ? -1 : 0);

    // A fresh model: columns moved by their header before start in order.
    sgFields->clear();
    sgFields->setColumnCount(0);
    sgFields->setColumnCount(int(c.fields.size()));
    // Set again because clear has removed the header labels along with the items.
    sgFields->setVerticalHeaderLabels(
        {QStringLiteral("Spalte"), QStringLiteral("Titel"), QStringLiteral("Breite (mm)")});
    const QFontMetrics metrics(sgFields->font());
    int widest = metrics.horizontalAdvance(QStringLiteral(" Breite (mm) "));
    for (int k = 0; k < c.fields.size(); ++k) {
        // value returns an empty text beyond the end of a list, so three fields with only two
        // titles give an empty third title instead of an invalid access.
        const QString texts[] = {c.fields[k], c.titles.value(k), c.widths.value(k)};
        for (int row = 0; row < 3; ++row) {
            sgFields->setItem(row, k, new QTableWidgetItem(texts[row]));
            widest = std::max(widest, metrics.horizontalAdvance(texts[row]));
        }
    }
    // All columns share one width: with a widest text of 90 pixels each becomes 94. The search
    // starts from the row label's width, which is therefore the minimum.
    for (int k = 0; k < sgFields->columnCount(); ++k)
        sgFields->setColumnWidth(k, widest + 4);
}

// Reads the grid from left to right as the user sees it. With A, B, C loaded and C dragged to the
// front, the visual positions 0, 1, 2 are the logical columns 2, 0, 1 and the result is C, A, B.
LS::Columns Tf_Layout::columns() const
{
    LS::Columns c;
    const QHeaderView *header = sgFields->horizontalHeader();
    for (int visual = 0; visual < sgFields->columnCount(); ++visual) {
        const int k = header->logicalIndex(visual);
        const auto text = [&](int row) {
            // A cell without an item gives an empty text, which keeps the three lists equally long
            // and their entries aligned.
            const QTableWidgetItem *item = sgFields->item(row, k);
            return item ? item->text() : QString();
        };
        c.fields << text(0);
        c.titles << text(1);
        c.widths << text(2);
    }
    return c;
}

// Texts are taken as typed, margins included, so bnOkClick can check them and quote a wrong one
// back unchanged.
LS::Values Tf_Layout::values() const
{
    LS::Values v;
    v.name = edDescr->text();
    v.title = edTitle->text();
    v.left = edLeft->text();
    v.right = edRight->text();
    v.top = edTop->text();
    v.bottom = edBottom->text();
    v.indexOnPage = cbIndexInText->isChecked();
    v.indexRight = cbIndexRight->isChecked();
    v.indexNewPage = cbIndexNewPage->isChecked();
    v.horizontalLines = cbHorzLine->isChecked();
    v.verticalLines = cbVertLine->isChecked();
    v.paper = cbPaperSize->currentText();
    v.orientation = cbOrientation->currentText();
    v.fontName = cbFont->currentText();
    v.fontSize = seFontSize->value();
    return v;
}

void Tf_Layout::bnAddClick()
{
    const QString field = cbFields->currentText();
    // The text is empty when no field is left to offer, as loadColumns then selects nothing.
    if (field.isEmpty())
        return;
    // Starts from the grid as it stands, so edited titles and widths and the dragged order survive
    // the rebuild.
    loadColumns(LS::withColumn(columns(), field));
}

void Tf_Layout::bnRemoveClick()
{
    // A logical index, or -1 without a current cell. In the order C, A, B from above, marking C
    // gives 2, whose visual index is 0, the place of C in the list from columns. The last
    // remaining column is not removed.
    const int k = sgFields->currentColumn();
    if (k < 0 || sgFields->columnCount() <= 1)
        return;
    // The selected column in the order the grid shows.
    loadColumns(LS::withoutColumn(columns(), sgFields->horizontalHeader()->visualIndex(k)));
}

void Tf_Layout::bnOkClick()
{
    const LS::Values v = values();
    // Checked before anything is written, so a bad number leaves the
    // section as it was.
    if (const auto bad = LS::badMargin(v)) {
        m_services.dialogs().error(
            QStringLiteral("'%1' ist kein gültiger Wert für einen Seitenrand (0 bis 1000 mm).")
                .arg(*bad));
        return;
    }
    // Only user layouts need a name. The trimmed copy serves the test alone; v keeps the text as
    // typed. The tab with the name field is brought forward, since the user may be on another one.
    if (m_user) {
        const QString name = v.name.trimmed();
        if (name.isEmpty()) {
            m_services.dialogs().error(QStringLiteral("Bitte geben Sie dem Layout einen Namen."));
            PageControl->setCurrentWidget(tsAllgemein);
            return;
        }
    }
    const LS::Columns c = columns();
    // Set inside the callback and read after edit has returned, so this relies on edit running the
    // callback before it returns.
    bool saved = false;
    m_services.settingsFile().edit([&](IniFile &ini) {
        // A standard layout passes a null pointer instead of the columns, because its grid was
        // never filled for this section.
        LS::write(ini, m_section, v, m_user ? &c : nullptr, m_user);
        saved = ini.save();
        if (!saved)
            m_services.dialogs().error(ini.errorString());
    });
    // After a failed save the dialog stays open with all entries, so the user can try again or
    // cancel.
    if (saved)
        accept();
}

void Tf_Layout::updateSample()
{
    // The family alone would give the default size, so the chosen point size is set before the
    // label gets the font.
    QFont f(cbFont->currentText());
    f.setPointSize(seFontSize->value());
    pnSample->setFont(f);
}
