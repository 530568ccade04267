/*
 * Builds and runs the modal dialog for entering, changing or duplicating one address: a page of
 * text boxes, a picture page and a button bar. Static tables name the boxes, and these names tie
 * everything together: lookup by box(), the record field that fillFrom reads, the key handling and
 * the layout. A caller fills the dialog, shows it, and after acceptance has writeInto put the
 * texts, Info and the picture path into a record. Changes made by the program while m_filling is
 * set do not count as input; others made while the dialog is visible set m_changed, which makes
 * reject ask first. A half-second timer keeps the clipboard buttons in step with the focused box.
 */
#include "editing/gui/TfrmAdrWork.h"

#include "data/AddressView.h"
#include "data/AddressBook.h"
#include "data/IniFile.h"
#include "data/NameList.h"
#include "data/Settings.h"
#include "editing/AddressInput.h"
#include "editing/gui/AcceptQuestions.h"
#include "categories/CategoryList.h"
#include "pictures/gui/PictureBox.h"
#include "pictures/PictureFile.h"
#include "pictures/gui/PictureQuestions.h"
#include "editing/Salutation.h"
#include "editing/gui/Tf_Fields.h"
#include "categories/gui/Tf_MoreKat.h"
#include "categories/gui/Tfrm_Katverw.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"
#include "platform/SettingsFile.h"
#include "platform/SharedSettings.h"
#include "shell/AppServices.h"
#include "platform/gui/WindowGeometry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The data page's pixel rules. The label columns are at least this wide,
// wider when a large font needs it.
constexpr int kLabelWidth = 95;
constexpr int kLeftMargin = 4;
constexpr int kFirstRowTop = 6;
constexpr int kColumnGap = 14;     // left boxes end 10 pixels before the middle
// The grid ends kInfoMargin before the edge and the RightMargin column adds 10 - 5 = 5 pixels, so
// the row boxes stop 10 pixels from the edge and Info stops 5 from it.
constexpr int kRightMargin = 10;   // of the row boxes
constexpr int kInfoMargin = 5;     // Info and the separator, left and right
constexpr int kBottomMargin = 3;
constexpr int kBoxGap = 2;         // between the boxes of one row
constexpr int kLabelGap = 4;       // after a label wider than the column
constexpr int kLandWidth = 30;
constexpr int kPlzWidth = 50;
constexpr int kNarrowPadding = 10; // frame and margins of a narrow box
// Must lie below the last row used in kBoxes, which is 12, with kInfoRow below it again.
constexpr int kSeparatorRow = 13;
constexpr int kInfoRow = 14;
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 475;

// Columns of the row grid: labels, boxes, the gap between the halves,
// labels, boxes, and the margin by which Info reaches further right.
enum Column { LeftLabels, LeftBoxes, Gap, RightLabels, RightBoxes, RightMargin, ColumnCount };

constexpr int kHelpContext = 200;
constexpr int kHelpTopic = 201;
constexpr int kDiscardHelpContext = 100;

// Key of the stored window position. restorePosition and done must use the same one.
const QString kWinPos = QStringLiteral("Adr-Edit");
// Section of the txtInternet entries. sbListeditClick spells the same name out again, so the two
// must change together.
const QString kInternetList = QStringLiteral("Internet_Liste");
const QString kItemPrefix = QStringLiteral("Kat");

// A box on the data page and where it goes.
enum class Place { Full, First, Second, Category, Land, Plz, Ort };

// The name becomes the widget's object name and is more than a label: without its first three
// letters it is the field name passed to GetField, and the handlers compare it. A box with right
// set takes the full width of its column, whatever its place says.
struct BoxDef {
    const char *name;
    int row;
    bool right;
    Place place;
};

// In the form's order: the dialog writes its boxes in this order and looks
// for the focus hint in it.
constexpr BoxDef kBoxes[] = {
    {"cboKategorie", 0, false, Place::Category},
    {"cboAnredeKopf", 1, false, Place::First},
    {"txtTitel", 1, false, Place::Second},
    {"txtVorname", 2, false, Place::First},
    {"txtGeboren", 2, false, Place::Second},
    {"txtName", 3, false, Place::Full},
    {"txtName2", 4, false, Place::Full},
    {"txtZusatz", 5, false, Place::Full},
    {"txtStrasse", 6, false, Place::Full},
    {"txtLand", 7, false, Place::Land},
    {"txtPLZ", 7, false, Place::Plz},
    {"txtOrt", 7, false, Place::Ort},
    {"txtStaat", 8, false, Place::Full},
    {"cboAnredeText", 9, false, Place::Full},
    {"txtAnmerkung1", 10, false, Place::First},
    {"txtAnmerkung2", 10, false, Place::Second},
    {"txtTelefon1", 11, false, Place::First},
    {"txtTelefon2", 11, false, Place::Second},
    {"txtFax", 12, false, Place::First},
    {"txtFax2", 12, false, Place::Second},
    {"txtHandy", 0, true, Place::Full},
    {"txteMail", 1, true, Place::Full},
    {"txteMail2", 2, true, Place::Full},
    {"txtInternet", 3, true, Place::Full},
    {"txtFeld1", 4, true, Place::Full},
    {"txtFeld2", 5, true, Place::Full},
    {"txtFeld3", 6, true, Place::Full},
    {"txtFeld4", 7, true, Place::Full},
    {"txtFeld5", 8, true, Place::Full},
    {"txtFeld6", 9, true, Place::Full},
    {"txtFeld7", 10, true, Place::Full},
    {"txtFeld8", 11, true, Place::Full},
    {"txtStichwort", 12, true, Place::Full},
};

// The buddy is the box that gets the focus through the caption's & letter. It must be a name from
// kBoxes.
struct LabelDef {
    const char *name;
    const char *caption;
    const char *buddy;
};

// The index in this table is the grid row, so the order must match the rows in kBoxes: lbTelefon
// stands at index 11, as txtTelefon1 has row 11.
constexpr LabelDef kLeftLabels[] = {
    {"lbKategorie", " &Kategorie", "cboKategorie"},
    {"lbAnrede", " An&rede, Titel:", "cboAnredeKopf"},
    {"lbVorname", " &Vorname, Geb.:", "txtVorname"},
    {"lbName", " &Name:", "txtName"},
    {"lbName2", " Na&me2:", "txtName2"},
    {"lbZusatz", " &Zusatz:", "txtZusatz"},
    {"lbStrasse", " &Straße / Postf.:", "txtStrasse"},
    {"lbOrt", " &L, PLZ, Ort:", "txtLand"},
    {"lbStaat", " Staa&t:", "txtStaat"},
    {"lbAnredeText", " Anre&de Text:", "cboAnredeText"},
    {"lbAnmerkung", " &Anmerk. 1+2:", "txtAnmerkung1"},
    {"lbTelefon", " Telef&on 1+2:", "txtTelefon1"},
    {"lbFax", " &Fax 1+2:", "txtFax"},
};

// Here too the index is the row. lbFeld1 must stay at index 4, because createDataPage counts from
// there, and the empty captions get their text from applyFieldNames.
constexpr LabelDef kRightLabels[] = {
    {"lbHandy", " &Handy:", "txtHandy"},
    {"lbeMail", " &e-Mail 1:", "txteMail"},
    {"lbeMail2", " e-Mail 2:", "txteMail2"},
    {"lbInternet", " Internet:", "txtInternet"},
    {"lbFeld1", "", "txtFeld1"},
    {"lbFeld2", "", "txtFeld2"},
    {"lbFeld3", "", "txtFeld3"},
    {"lbFeld4", "", "txtFeld4"},
    {"lbFeld5", "", "txtFeld5"},
    {"lbFeld6", "", "txtFeld6"},
    {"lbFeld7", "", "txtFeld7"},
    {"lbFeld8", "", "txtFeld8"},
    {"lbStichwort", " Stich&wort:", "txtStichwort"},
};

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Every list of the dialog sorts as the category lists do.
QStringList sortedEntries(QStringList entries)
{
    SortListEntries(entries);
    return entries;
}

// Returns the entries of the list only; a text typed into the box but not listed is not among
// them.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// This text also marks the mode: bnOKClick compares the window title with it to know whether a new
// address was entered.
QString TfrmAdrWork::newCaption()
{
    return QStringLiteral("Neue Adresse hinzufügen");
}

QString TfrmAdrWork::editCaption()
{
    return QStringLiteral("Adresse bearbeiten");
}

QString TfrmAdrWork::duplicateCaption()
{
    return QStringLiteral("Adresse duplizieren...");
}

// The button bar has to come first, because changes in the boxes switch bnUndo and bnInternet. The
// fonts, field names, position and lists follow once both pages exist.
TfrmAdrWork::TfrmAdrWork(AppServices &services, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
    , m_settings(services.settings())
{
    setObjectName(QStringLiteral("frmAdrWork"));
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setProperty("helpContext", kHelpContext);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    createButtonBar();
    // createButtonBar keeps no pointer to the bar itself, so it is reached as the parent of one of
    // its buttons.
    column->addWidget(bnOk->parentWidget());

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("Notebook"));
    m_dataPage = new QWidget(m_pages);
    m_dataPage->setObjectName(QStringLiteral("pgDaten"));
    auto *picturePage = new QWidget(m_pages);
    picturePage->setObjectName(QStringLiteral("pgBild"));
    // The pages are added in the order of the tabs below, since TabSetChange uses the tab's index
    // as the page's index.
    m_pages->addWidget(m_dataPage);
    m_pages->addWidget(picturePage);
    createDataPage(m_dataPage);
    createPicturePage(picturePage);
    column->addWidget(m_pages, 1);

    TabSet = new QTabBar(this);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    TabSet->setShape(QTabBar::RoundedSouth);
    TabSet->addTab(QStringLiteral("&Daten"));
    TabSet->addTab(QStringLiteral("&Bild"));
    // Connected after the tabs are added, so the signal that adding the first tab sends does not
    // reach TabSetChange.
    connect(TabSet, &QTabBar::currentChanged, this, &TfrmAdrWork::TabSetChange);
    column->addWidget(TabSet);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TfrmAdrWork::Timer1Timer);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this,
            [this] { m_services.help().showContext(kHelpContext); });

    m_immediateSave = false;
    // One read of the settings file for all that the dialog takes from it.
    services.settingsFile().edit([this](IniFile &ini) {
        applyFieldNames(m_settings.values().userFieldNames);
        // With the dialog as the receiver, the connection ends when the dialog is destroyed.
        connect(&m_settings, &SharedSettings::changed, this,
                [this] { applyFieldNames(m_settings.values().userFieldNames); });
        applyFontOptions(ini);
        // Needed again although applyFieldNames has already run it: the boxes may just have got a
        // larger or bold font, which changes their height.
        applyRowMetrics();
        // Comes after the row metrics, because these set the smallest size that the restored size
        // has to respect.
        restorePosition(ini);
        readLists(ini);
    });
    // Adding entries to an empty combo box selects the first one. This takes such selections back,
    // so the dialog starts with empty boxes.
    clearBoxes();
}

TfrmAdrWork::~TfrmAdrWork() = default;

// ---------------------------------------------------------------- building

void TfrmAdrWork::createButtonBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnButtons"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(1);
    // Takes the member pointer by reference and fills it in, so the call both creates the button
    // and stores it. Buttons appear in the order of the calls.
    const auto button = [&](QToolButton *&b, const char *name, const char *caption,
                            const char *hint) {
        b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setText(utf8(caption));
        // Some hints start with a blank, which trimmed() removes.
        b->setToolTip(utf8(hint).trimmed());
        b->setAutoRaise(true);
        // The focus stays in the box the button works on.
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    };
    button(bnOk, "bnOk", "OK", "Änderungen übernehmen");
    button(bnOKSave, "bnOKSave", "OK+Speichern",
           "Änderungen übernehmen und sofort auf Platte speichern");
    button(bnESC, "bnESC", "Abbrechen", "Änderungen verwerfen und Dialog schließen");
    row->addSpacing(8);
    button(bnCut, "bnCut", "Ausschn.", " Markierten Text ausschneiden (Ctrl+X)");
    button(bnCopy, "bnCopy", "Kopieren", "Markierten Text kopieren (Ctrl+C)");
    button(bnPaste, "bnPaste", "Einfügen", "Text einfügen (Ctrl+V)");
    button(bnUndo, "bnUndo", "Rückg.", "Rückgängig (Ctrl+Z)");
    row->addSpacing(8);
    button(bnDate, "bnDate", "Datum", "Aktuelles Datum in Feld 1-8, Info o. Geboren einfügen (Ctrl+D)");
    button(bnFax, "bnFax", "Fax", "Telefon-Nr bis Cursor-Pos. in Faxfeld kopieren (Ctrl+F)");
    button(bnInternet, "bnInternet", "http://",
           "1-3 Klicks: \"http://\", \"www.\" und \".de\" einfügen");
    button(sbListedit, "sbListedit", "Listen", "Internet- oder Feld-Listen verwalten");
    row->addStretch(1);
    button(bnHelp, "bnHelp", "Hilfe", "Hilfe anzeigen");

    bnOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    bnOKSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    bnESC->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    bnHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    bnOk->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Their hints say what they do; the bar keeps room for the texts of the
    // others within the dialog's smallest width.
    for (QToolButton *b : {bnOKSave, bnESC, bnHelp})
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // The argument tells bnOKClick whether the caller is to save at once.
    connect(bnOk, &QToolButton::clicked, this, [this] { bnOKClick(false); });
    connect(bnOKSave, &QToolButton::clicked, this, [this] { bnOKClick(true); });
    connect(bnESC, &QToolButton::clicked, this, &TfrmAdrWork::reject);
    connect(bnCut, &QToolButton::clicked, this, [this] { clipboardAction(Qt::Key_X); });
    connect(bnCopy, &QToolButton::clicked, this, [this] { clipboardAction(Qt::Key_C); });
    connect(bnPaste, &QToolButton::clicked, this, [this] { clipboardAction(Qt::Key_V); });
    connect(bnUndo, &QToolButton::clicked, this, [this] { clipboardAction(Qt::Key_Z); });
    connect(bnDate, &QToolButton::clicked, this, &TfrmAdrWork::bnDateClick);
    connect(bnFax, &QToolButton::clicked, this, &TfrmAdrWork::bnFaxClick);
    connect(bnInternet, &QToolButton::clicked, this, &TfrmAdrWork::bnInternetClick);
    connect(sbListedit, &QToolButton::clicked, this, &TfrmAdrWork::sbListeditClick);
    connect(bnHelp, &QToolButton::clicked, this, &TfrmAdrWork::showHelp);
}

// Creates a line edit and appends it to m_boxes. The order of these calls is therefore the order
// in which boxes are written, searched for the focus hint and reached with Tab. The event filter
// brings focus and key events to boxEntered and handleKey.
QLineEdit *TfrmAdrWork::addEdit(QWidget *page, const char *name)
{
    auto *edit = new QLineEdit(page);
    edit->setObjectName(QLatin1String(name));
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { boxChanged(edit); });
    m_boxes << edit;
    return edit;
}

// The counterpart of addEdit for boxes with a list. The text stays free: it need not be one of the
// entries.
QComboBox *TfrmAdrWork::addCombo(QWidget *page, const char *name, bool sorted)
{
    auto *combo = new QComboBox(page);
    combo->setObjectName(QLatin1String(name));
    // Must precede setCompleter below, which works on the line edit that this call creates.
    combo->setEditable(true);
    // Without this, Enter on a typed text would add that text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setProperty("sorted", sorted);
    // No completion by the box itself: the salutation and list entries are offers only.
    combo->setCompleter(nullptr);
    combo->installEventFilter(this);
    connect(combo, &QComboBox::editTextChanged, this, [this, combo] { boxChanged(combo); });
    m_boxes << combo;
    return combo;
}

// Creates the boxes first, then picks the ones with a member of their own by name, then adds the
// labels, which need their buddy boxes. placeRows comes after all of that because it lays out
// widgets that must already exist.
void TfrmAdrWork::createDataPage(QWidget *page)
{
    for (const BoxDef &def : kBoxes) {
        const QString name = QLatin1String(def.name);
        // A combo box is used for names starting with cbo, for txtInternet and for txtFeld1 to
        // txtFeld8; the other names get a line edit.
        const bool combo = name.startsWith(u"cbo") || name == u"txtInternet"
                           || name.startsWith(u"txtFeld");
        if (combo)
            addCombo(page, def.name, !name.startsWith(u"cbo"));
        else
            addEdit(page, def.name);
    }
    // box() searches m_boxes, so this works only after the loop above. A name missing from kBoxes
    // would give a null pointer here.
    cboKategorie = qobject_cast<QComboBox *>(box(QStringLiteral("cboKategorie")));
    cboKategorie->setProperty("sorted", true);
    cboKategorie->setMaxVisibleItems(15);
    cboAnredeKopf = qobject_cast<QComboBox *>(box(QStringLiteral("cboAnredeKopf")));
    cboAnredeKopf->addItems({QStringLiteral("Herrn"), QStringLiteral("Frau"),
                             QStringLiteral("Firma"), QStringLiteral("Familie"),
                             QStringLiteral("Eheleute")});
    cboAnredeText = qobject_cast<QComboBox *>(box(QStringLiteral("cboAnredeText")));
    txtInternet = qobject_cast<QComboBox *>(box(QStringLiteral("txtInternet")));
    // The array counts from 0 and the names from 1: txtFeld[0] is the box txtFeld1.
    for (int i = 0; i < 8; ++i)
        txtFeld[i] = qobject_cast<QComboBox *>(box(QStringLiteral("txtFeld") + QString::number(i + 1)));
    txtLand = qobject_cast<QLineEdit *>(box(QStringLiteral("txtLand")));
    txtPLZ = qobject_cast<QLineEdit *>(box(QStringLiteral("txtPLZ")));
    txtOrt = qobject_cast<QLineEdit *>(box(QStringLiteral("txtOrt")));

    sbKat = new QToolButton(page);
    sbKat->setObjectName(QStringLiteral("sbKat"));
    sbKat->setText(QStringLiteral("..."));
    sbKat->setToolTip(QStringLiteral("Eine oder mehrere Kategorie(n) zuweisen..."));
    sbKat->setFocusPolicy(Qt::NoFocus);
    connect(sbKat, &QToolButton::clicked, this, &TfrmAdrWork::sbKatClick);

    // A generic lambda, because the two tables are arrays whose types may differ in length. The
    // labels land in the list in table order, which placeRows turns into rows.
    const auto addLabels = [&](const auto &defs, QList<QLabel *> &out) {
        for (const LabelDef &def : defs) {
            auto *label = new QLabel(utf8(def.caption), page);
            label->setObjectName(QLatin1String(def.name));
            label->setBuddy(box(QLatin1String(def.buddy)));
            out << label;
        }
    };
    addLabels(kLeftLabels, m_leftLabels);
    addLabels(kRightLabels, m_rightLabels);
    // Four labels precede the fields, so lbFeld[0] is m_rightLabels[4] and lbFeld[7] is
    // m_rightLabels[11].
    for (int i = 0; i < 8; ++i)
        lbFeld[i] = m_rightLabels[4 + i];

    m_separator = new QFrame(page);
    m_separator->setObjectName(QStringLiteral("Bevel1"));
    m_separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    m_separatorIcon = new QLabel(page);
    m_separatorIcon->setObjectName(QStringLiteral("imgInfo"));
    m_separatorIcon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(16, 16));
    lbInfo = new QLabel(QStringLiteral(" &Info:"), page);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));

    txtInfo = new QPlainTextEdit(page);
    txtInfo->setObjectName(QStringLiteral("txtInfo"));
    txtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves Info instead of inserting a tab character; otherwise the tab order set below
    // would end there.
    txtInfo->setTabChangesFocus(true);
    txtInfo->installEventFilter(this);
    lbInfo->setBuddy(txtInfo);
    connect(txtInfo, &QPlainTextEdit::textChanged, this, [this] { boxChanged(txtInfo); });
    // Asks for the focused box and not for txtInfo, so a change in Info does not switch the undo
    // button while another box is being edited. With no box focused, updateUndo does nothing.
    connect(txtInfo, &QPlainTextEdit::undoAvailable, this, [this] { updateUndo(focusedBox()); });

    placeRows(page);

    for (QWidget *e : {box(QStringLiteral("txteMail")), box(QStringLiteral("txteMail2"))}) {
        auto *edit = qobject_cast<QLineEdit *>(e);
        // textEdited comes from the user's editing and not from setText, so the completed text
        // that emailEdited writes back does not start another completion.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { emailEdited(edit); });
    }
    // The tab order follows the form's order, Info after the left column.
    QWidget *previous = nullptr;
    // Each pair links a box to the one before it. After txtFax2 the chain goes to txtInfo and from
    // there to txtHandy, although txtInfo is not in m_boxes.
    for (QWidget *w : m_boxes) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
        if (w->objectName() == u"txtFax2") {
            setTabOrder(w, txtInfo);
            previous = txtInfo;
        }
    }
}

// Creates the picture and its two buttons. Code that changes m_picture later has to call
// pbBild->update() to have it redrawn.
void TfrmAdrWork::createPicturePage(QWidget *page)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(5, 5, 5, 5);
    pbBild = new PictureBox(m_picture, page->palette().color(QPalette::Window), page);
    pbBild->setObjectName(QStringLiteral("pbBild"));
    column->addWidget(pbBild, 1);
    auto *buttons = new QHBoxLayout;
    sbAddPic = new QToolButton(page);
    sbAddPic->setObjectName(QStringLiteral("sbAddPic"));
    sbAddPic->setText(QStringLiteral("Hinzufügen"));
    sbRemovePic = new QToolButton(page);
    sbRemovePic->setObjectName(QStringLiteral("sbRemovePic"));
    sbRemovePic->setText(QStringLiteral("Entfernen"));
    // There is nothing to remove until refreshPicture has loaded a picture or the user has added
    // one.
    sbRemovePic->setEnabled(false);
    buttons->addWidget(sbAddPic);
    buttons->addWidget(sbRemovePic);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(sbAddPic, &QToolButton::clicked, this, &TfrmAdrWork::sbAddPicClick);
    connect(sbRemovePic, &QToolButton::clicked, this, &TfrmAdrWork::sbRemovePicClick);
}

// A stored placement wins. Without one the dialog gets a default size, except on screens at most
// 640 wide, and goes to the middle of the primary screen.
void TfrmAdrWork::restorePosition(const IniFile &ini)
{
    const QSize screen = screenSizeOf(this);
    if (const auto placement = Settings::RestoreWindowPos(ini, kWinPos, screen)) {
        applyPlacement(*placement, this, true);
        return;
    }
    if (screen.width() > 640)
        resize(700, 520);
    // Uses the size just set, so it must follow resize. At 700 by 520 on an available area of 1920
    // by 1040 starting at 0,0, the centres are 959,519 and 349,259, which puts the corner at
    // 610,260.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

// Adds to the lists without emptying them first, so a second call would double the entries. The
// txtInternet list comes with default entries; the eight field lists have none.
void TfrmAdrWork::readLists(IniFile &ini)
{
    const QStringList internet = Settings::readItemListWithDefaults(
        ini, kInternetList, kItemPrefix, AddressInput::defaultInternetList());
    txtInternet->addItems(sortedEntries(internet));
    for (int n = 1; n <= 8; ++n)
        txtFeld[n - 1]->addItems(sortedEntries(
            ini.readItemList(QStringLiteral("Feldliste") + QString::number(n), kItemPrefix)));
}

void TfrmAdrWork::applyFontOptions(const IniFile &ini)
{
    const bool larger = ini.readBool(QStringLiteral("Font"), QStringLiteral("Size"), false);
    const bool bold = ini.readBool(QStringLiteral("Font"), QStringLiteral("Bold"), false);
    // txtInfo is added by hand because m_boxes does not hold it. Both options count as off when
    // the settings file lacks them.
    ApplyBoxFont(QList<QWidget *>(m_boxes) << txtInfo, larger, bold);
}

// Runs in the constructor and again on each change of the shared settings, so an existing dialog
// follows new names.
void TfrmAdrWork::applyFieldNames(const QStringList &names)
{
    Tf_Fields::applyToLabels(this, names, Tf_Fields::LabelStyle::Edit);
    applyRowMetrics(); // a longer name may widen the label columns
}

// ---------------------------------------------------------------- layout

void TfrmAdrWork::placeRows(QWidget *page)
{
    m_rows = new QGridLayout(page);
    m_rows->setContentsMargins(kLeftMargin, kFirstRowTop, kInfoMargin, kBottomMargin);
    m_rows->setHorizontalSpacing(0);
    m_rows->setColumnMinimumWidth(Gap, kColumnGap);
    m_rows->setColumnMinimumWidth(RightMargin, kRightMargin - kInfoMargin);
    // The two columns of boxes share the width alike.
    m_rows->setColumnStretch(LeftBoxes, 1);
    m_rows->setColumnStretch(RightBoxes, 1);

    // The position in the list is the row, as laid down in kLeftLabels and kRightLabels.
    for (int row = 0; row < m_leftLabels.size(); ++row)
        m_rows->addWidget(m_leftLabels[row], row, LeftLabels);
    for (int row = 0; row < m_rightLabels.size(); ++row)
        m_rows->addWidget(m_rightLabels[row], row, RightLabels);

    // Rows of several boxes: the boxes side by side with a small gap.
    QHash<int, QHBoxLayout *> shared;
    // Boxes that share a row are added in table order, which is their order from left to right:
    // txtLand, txtPLZ, txtOrt.
    for (const BoxDef &def : kBoxes) {
        QWidget *w = box(QLatin1String(def.name));
        // The column decides a box's width, not its contents.
        w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        if (def.right || def.place == Place::Full) {
            m_rows->addWidget(w, def.row, def.right ? RightBoxes : LeftBoxes);
            continue;
        }
        // operator[] enters a null pointer for a row not met before. Because row is a reference,
        // the layout created below is stored in the hash for the next box of that row.
        QHBoxLayout *&row = shared[def.row];
        if (!row) {
            row = new QHBoxLayout;
            row->setSpacing(kBoxGap);
            m_rows->addLayout(row, def.row, LeftBoxes);
        }
        // These two keep the width that applyRowMetrics gives them. The other boxes of a row have
        // stretch 1 and share what is left.
        const bool fixed = def.place == Place::Land || def.place == Place::Plz;
        if (fixed)
            w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(w, fixed ? 0 : 1);
    }
    // Possible only after the loop, which creates the layout of row 0 when it meets cboKategorie.
    // The button ends up to the right of that box.
    shared[0]->addWidget(sbKat);

    auto *separator = new QHBoxLayout;
    separator->setSpacing(kBoxGap);
    separator->addWidget(m_separatorIcon, 0, Qt::AlignVCenter);
    separator->addWidget(lbInfo);
    separator->addWidget(m_separator, 1, Qt::AlignVCenter);
    m_rows->addLayout(separator, kSeparatorRow, LeftLabels, 1, ColumnCount);

    // Info starts a pixel right of the labels.
    auto *info = new QHBoxLayout;
    info->setContentsMargins(kInfoMargin - kLeftMargin, 0, 0, 0);
    info->addWidget(txtInfo);
    m_rows->addLayout(info, kInfoRow, LeftLabels, 1, ColumnCount);
    // Info alone takes the height gained when the dialog grows; the rows above keep theirs.
    m_rows->setRowStretch(kInfoRow, 1);

    m_separatorIcon->setFixedSize(16, 16);
    m_separator->setFixedHeight(2);
    lbInfo->setMinimumWidth(60);
}

// Derives heights, label columns and the smallest window size from the current fonts. It can be
// repeated at will, and has to be whenever a font or a label text changes.
void TfrmAdrWork::applyRowMetrics()
{
    // A font change or new names can arrive before placeRows has made the grid; there is nothing
    // to measure then.
    if (!m_rows)
        return;
    // One standard edit line in the window's font, or in the boxes' own
    // font where that is the larger one.
    QLineEdit probe;
    probe.setFont(font());
    int h = probe.sizeHint().height();
    probe.setFont(box(QStringLiteral("txtName"))->font());
    h = std::max(h, probe.sizeHint().height());
    // Small screens step the rows by a pixel less than a box is high. Rows of
    // a layout cannot overlap, so there the boxes lose that pixel instead.
    const bool small = screenSizeOf(this).width() <= 640;
    // With h = 24 a normal screen gets steps of 26, boxes 24 high and a spacing of 2. A small
    // screen gets steps of 23, boxes 23 high and a spacing of 0.
    const int step = small ? h - 1 : h + 2;
    const int height = small ? step : h;
    m_rows->setVerticalSpacing(step - height);

    // Both label columns alike, so the right one still starts near the middle.
    int labelWidth = kLabelWidth;
    // The widest label of both sides counts. One that needs 120 pixels makes both columns 124
    // wide; if none needs more than 91, they stay at 95.
    for (const QLabel *label : std::as_const(m_leftLabels) + m_rightLabels)
        labelWidth = std::max(labelWidth, label->sizeHint().width() + kLabelGap);
    m_rows->setColumnMinimumWidth(LeftLabels, labelWidth);
    m_rows->setColumnMinimumWidth(RightLabels, labelWidth);

    for (QLabel *label : std::as_const(m_leftLabels) + m_rightLabels)
        label->setFixedHeight(height);
    lbInfo->setFixedHeight(height);
    for (QWidget *w : std::as_const(m_boxes))
        w->setFixedHeight(height);
    txtInfo->setMinimumHeight(height);
    sbKat->setFixedSize(height, height);

    // The narrow boxes take what their digits need in the boxes' font.
    const QFontMetrics metrics(txtPLZ->font());
    txtLand->setFixedWidth(
        std::max(kLandWidth, metrics.horizontalAdvance(QStringLiteral("WW")) + kNarrowPadding));
    txtPLZ->setFixedWidth(
        std::max(kPlzWidth, metrics.horizontalAdvance(QStringLiteral("000000")) + kNarrowPadding));
    // Enough for the rows of several boxes to stay usable.
    const int boxesWidth = txtLand->width() + txtPLZ->width() + 2 * kBoxGap
                           + metrics.horizontalAdvance(QStringLiteral("0000000"));
    // With the smallest fixed widths this is 30 + 50 + 2 * 2 = 84 pixels plus seven digits, so
    // txtOrt keeps room for about seven digits beside txtLand and txtPLZ. The right column gets
    // the same minimum to stay equal.
    m_rows->setColumnMinimumWidth(LeftBoxes, boxesWidth);
    m_rows->setColumnMinimumWidth(RightBoxes, boxesWidth);

    // Never smaller than the rows and the bar need, whatever the font.
    if (QLayout *column = layout()) {
        // Makes the layout take in the new sizes before its minimum is read. expandedTo then
        // compares width and height separately: a need of 700 by 460 gives 700 by 475.
        column->activate();
        setMinimumSize(QSize(kMinimumWidth, kMinimumHeight).expandedTo(column->totalMinimumSize()));
    }
}

// ---------------------------------------------------------------- filling

QWidget *TfrmAdrWork::box(const QString &name) const
{
    // The names are unique in kBoxes, so the first match is the box. txtInfo is checked apart
    // because it is not in the list, and an unknown name gives a null pointer.
    for (QWidget *w : m_boxes)
        if (w->objectName() == name)
            return w;
    return name == u"txtInfo" ? txtInfo : nullptr;
}

// For a combo box this is the text in its edit line, whether it is listed or not. A null pointer
// or another kind of widget gives an empty string.
QString TfrmAdrWork::textOf(const QWidget *w) const
{
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentText();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        return memo->toPlainText();
    return {};
}

// The boxes signal this like a user's change. Callers that do not want it to count as input must
// set m_filling around the call.
void TfrmAdrWork::setTextOf(QWidget *w, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        memo->setPlainText(text);
}

// Empties the texts but keeps the entries of the lists.
void TfrmAdrWork::clearBoxes()
{
    m_filling = true;
    for (QWidget *w : m_boxes) {
        // Drops the selected entry as well as the text, so no entry stays current behind an empty
        // edit line.
        if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setCurrentIndex(-1);
        setTextOf(w, QString());
    }
    txtInfo->clear();
    m_filling = false;
    // Comes before setPicturePath, which loads a picture only while the picture page is in front.
    showDataPage();
    setPicturePath(QString());
}

// Replaces the list and selects the first entry in sorted order, or none if the list is empty.
void TfrmAdrWork::setCategories(const QStringList &entries)
{
    m_filling = true;
    cboKategorie->clear();
    cboKategorie->addItems(sortedEntries(entries));
    cboKategorie->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    m_filling = false;
}

// The name must match an entry exactly, including case. If it does not, the box is left empty
// rather than on its former text.
void TfrmAdrWork::selectCategory(const QString &name)
{
    m_filling = true;
    const int i = cboKategorie->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cboKategorie->setCurrentIndex(i);
    if (i < 0)
        cboKategorie->setEditText(QString());
    m_filling = false;
}

// Also takes a text that is no entry of the list; the entries stay as they are.
void TfrmAdrWork::setCategoryText(const QString &text)
{
    m_filling = true;
    cboKategorie->setEditText(text);
    m_filling = false;
}

void TfrmAdrWork::selectLastNewCategory()
{
    // The index comes from the last new address accepted in bnOKClick. The list may have been
    // refilled since, so an index outside it leaves the selection alone.
    if (m_lastNewCategory >= 0 && m_lastNewCategory < cboKategorie->count()) {
        m_filling = true;
        cboKategorie->setCurrentIndex(m_lastNewCategory);
        m_filling = false;
    }
}

// Loads a record into the boxes, except for the category: the box goes to its first entry instead.
// A caller that wants another category has to select it after this call.
void TfrmAdrWork::fillFrom(const TAdresse &address)
{
    showDataPage();
    m_filling = true;
    // Dropping the first three letters of the object name gives the field: txtName reads "Name",
    // cboAnredeKopf reads "AnredeKopf".
    for (QWidget *w : m_boxes)
        if (w != cboKategorie)
            setTextOf(w, GetField(QStringView(w->objectName()).mid(3), address));
    txtInfo->setPlainText(infoToText(address[fInfo], QStringLiteral("\n")));
    if (cboKategorie->count() > 0)
        cboKategorie->setCurrentIndex(0);
    m_filling = false;
    setPicturePath(address[fPicturePath]);
}

// Stores the path and puts off loading. With the data page in front, the picture stays empty and
// the remove button off until TabSetChange calls refreshPicture.
void TfrmAdrWork::setPicturePath(const QString &path)
{
    m_picturePath = path;
    m_picture = QImage();
    if (TabSet->currentIndex() == 1)
        refreshPicture();
    pbBild->update();
    sbRemovePic->setEnabled(!m_picture.isNull());
}

void TfrmAdrWork::showDataPage()
{
    // If the picture page was in front, this runs TabSetChange, which also switches m_pages. If
    // the data page is already there, no signal comes.
    TabSet->setCurrentIndex(0);
}

void TfrmAdrWork::setDetailFocus(const QString &focusHint, bool focusInfo, int infoCaret)
{
    // Holds for the next showing only: showEvent clears m_fromDetail after takeFocus has used it.
    // Call this before the dialog is shown.
    m_fromDetail = true;
    m_focusHint = focusHint;
    m_focusInfo = focusInfo;
    m_infoCaret = infoCaret;
}

void TfrmAdrWork::writeInto(TAdresse &record) const
{
    // Pairs each box name with its current text in the order of kBoxes. Info and the picture path
    // go along separately, as neither is in m_boxes.
    QList<AddressInput::BoxText> texts;
    for (const QWidget *w : m_boxes)
        texts.append({w->objectName(), textOf(w)});
    AddressInput::writeRecord(texts, txtInfo->toPlainText(), m_picturePath, record);
}

// The line edits and Info. comboBoxes returns the rest, so together the two lists cover every box
// of the data page once.
QList<QWidget *> TfrmAdrWork::dragBoxes() const
{
    QList<QWidget *> out;
    for (QWidget *w : m_boxes)
        if (qobject_cast<QLineEdit *>(w))
            out << w;
    out << txtInfo;
    return out;
}

QList<QWidget *> TfrmAdrWork::comboBoxes() const
{
    QList<QWidget *> out;
    for (QWidget *w : m_boxes)
        if (qobject_cast<QComboBox *>(w))
            out << w;
    return out;
}

// ---------------------------------------------------------------- showing and closing

void TfrmAdrWork::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimized window
    // returns. Going on would forget the user's changes and move the focus.
    if (event->spontaneous())
        return;
    m_accepted = false;
    // What was filled in before the showing is the starting state, not a change.
    m_changed = false;
    m_completion = {};
    applyRowMetrics(); // the boxes' font may have changed meanwhile
    // Must run before m_fromDetail is cleared, because it decides by that flag.
    takeFocus();
    m_fromDetail = false;
    Timer1->start();
}

// Tries three targets in turn: Info with its caret, the box that fits the hint, and the category
// box.
void TfrmAdrWork::takeFocus()
{
    if (m_fromDetail && m_focusInfo) {
        txtInfo->setFocus(Qt::OtherFocusReason);
        QTextCursor cursor = txtInfo->textCursor();
        // An empty document still counts one character, its closing paragraph mark, so the last
        // valid position is the count less one: "abc" counts 4 and allows 0 to 3. Info may be
        // shorter than where the caret was.
        cursor.setPosition(std::clamp(m_infoCaret, 0, int(txtInfo->document()->characterCount() - 1)));
        txtInfo->setTextCursor(cursor);
        return;
    }
    if (m_fromDetail && !m_focusHint.isEmpty()) {
        QStringList texts;
        for (const QWidget *w : m_boxes)
            texts << textOf(w);
        // The texts were collected in the order of m_boxes, so the result can be used as an index
        // into it. A negative one means that no box fits.
        const int target = AddressInput::focusTarget(texts, m_focusHint);
        if (target >= 0) {
            m_boxes[target]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Also when no box holds the hint: the first box, not the last showing's.
    cboKategorie->setFocus(Qt::OtherFocusReason);
}

// accept and reject both end here, so the position is stored however the dialog closes. If saving
// fails, the user gets a message and the dialog closes all the same.
void TfrmAdrWork::done(int result)
{
    m_services.settingsFile().edit([this](IniFile &ini) {
        Settings::SaveWindowPos(ini, kWinPos, placementOf(this));
        if (!ini.save())
            m_services.dialogs().error(ini.errorString());
    });
    Timer1->stop();
    QDialog::done(result);
}

// Serves the cancel button, Esc and the window's close button, which QDialog passes on to reject.
// Answering no returns before the base class is called, so the dialog stays open with its texts.
void TfrmAdrWork::reject()
{
    if (m_changed) {
        QApplication::beep();
        if (m_services.dialogs().question(Dialogs::Icon::Question,
                                          QStringLiteral("Sollen Änderungen verworfen werden?"),
                                          Dialogs::Yes | Dialogs::No, kDiscardHelpContext)
            != Dialogs::Yes)
            return;
    }
    QDialog::reject();
}

// Checks the input through AddressInput and closes the dialog only if it is acceptable. It writes
// no record; that is left to writeInto.
void TfrmAdrWork::bnOKClick(bool save)
{
    AddressInput::AcceptTexts t;
    t.kategorie = cboKategorie->currentText();
    t.name = textOf(box(QStringLiteral("txtName")));
    t.vorname = textOf(box(QStringLiteral("txtVorname")));
    t.strasse = textOf(box(QStringLiteral("txtStrasse")));
    t.plz = txtPLZ->text();
    t.ort = txtOrt->text();
    t.anredeText = cboAnredeText->currentText();
    t.email1 = textOf(box(QStringLiteral("txteMail")));
    t.email2 = textOf(box(QStringLiteral("txteMail2")));

    AddressInput::CheckOptions options;
    options.complete = m_settings.values().checkComplete;
    options.duplicate = m_settings.values().checkDuplicate;
    options.beep = [] { QApplication::beep(); };
    // Takes the place of the records when there is no list, so the check has none to compare with.
    static const std::vector<TAdresse> kNoRecords;
    // Stays empty when there is no list or the list has no current record.
    std::optional<qint32> currentId;
    if (m_list && m_list->current())
        currentId = m_list->current()->ID;
    if (!AddressInput::acceptable(AddressInput::askThrough(m_services.dialogs()), t, m_list ? m_list->records() : kNoRecords,
                                  currentId, options))
        return;

    m_accepted = true;
    if (windowTitle() == newCaption()) {
        // Remembers the index for selectLastNewCategory. A text that is not exactly one of the
        // entries gives -1 and leaves the former index in place.
        const int i = cboKategorie->findText(cboKategorie->currentText(),
                                             Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0)
            m_lastNewCategory = i;
    }
    // Plain OK does not touch the flag.
    if (save)
        m_immediateSave = true;
    accept();
}

void TfrmAdrWork::showHelp()
{
    m_services.help().showContext(kHelpTopic);
}

// Hands the listed categories and the current text to the assignment dialog and takes back one
// text. m_filling is not set here, so a new category counts as the user's change.
void TfrmAdrWork::sbKatClick()
{
    Tf_MoreKat assignment(m_services.dialogs(), this);
    assignment.setCategories(itemsOf(cboKategorie), cboKategorie->currentText());
    if (assignment.exec() != QDialog::Accepted)
        return;
    const QString text = assignment.categoryText();
    // The returned text need not be an entry. If it is one, the entry is selected; otherwise the
    // text is written into the edit line as it is.
    const int i = cboKategorie->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        cboKategorie->setCurrentIndex(i);
    else
        cboKategorie->setEditText(text);
}

void TfrmAdrWork::sbListeditClick()
{
    // The buttons take no focus, so the box the user was in can still be found here. The local
    // name hides the method box() in this function.
    auto *box = qobject_cast<QComboBox *>(focusedBox());
    QString caption;
    QString section;
    if (box && box == txtInternet) {
        caption = utf8("Inernet-Providerliste verwalten...");
        section = QStringLiteral("Internet_Liste");
    }
    // The third field box, for example, gives the section "Feldliste3" and the caption "Feldliste3
    // verwalten...".
    for (int n = 1; n <= 8; ++n) {
        if (box && box == txtFeld[n - 1]) {
            section = QStringLiteral("Feldliste") + QString::number(n);
            caption = section + QStringLiteral(" verwalten...");
        }
    }
    // The focus is in no box with an editable list, so there is nothing to manage.
    if (section.isEmpty())
        return;

    Tfrm_Katverw editor(m_services.dialogs(), m_services.help(), this);
    editor.setCaption(caption);
    editor.setSettingsFile(&m_services.settingsFile());
    editor.setSection(section);
    editor.setEntries(itemsOf(box));
    if (editor.exec() != QDialog::Accepted)
        return;
    // New entries to choose from; the box's text stays.
    m_filling = true;
    // Read before clear(), which empties the edit line too. Adding entries then selects the first
    // one, so the text has to be put back last.
    const QString text = box->currentText();
    box->clear();
    box->addItems(sortedEntries(editor.entries()));
    box->setEditText(text);
    m_filling = false;
}

// ---------------------------------------------------------------- boxes

QWidget *TfrmAdrWork::focusedBox() const
{
    // focusWidget() names the dialog's own focus child, even while another window is active.
    QWidget *w = focusWidget();
    // An editable combo box's own line edit stands for the box.
    if (w && !m_boxes.contains(w) && w != txtInfo && w->parentWidget()
        && qobject_cast<QComboBox *>(w->parentWidget()))
        w = w->parentWidget();
    // A null result means that the focus is outside the boxes, for instance on the tab bar.
    // Callers have to allow for it.
    return w && (m_boxes.contains(w) || w == txtInfo) ? w : nullptr;
}

// Runs on each FocusIn, so also when the window becomes active again and the same box gets the
// focus back. It sets the buttons that depend on the kind of box and offers what that box can be
// filled with.
void TfrmAdrWork::boxEntered(QWidget *w)
{
    const QString name = w->objectName();
    bnDate->setEnabled(name.contains(u"Feld") || name.contains(u"Geboren") || name.contains(u"Info"));
    bnFax->setEnabled(name.contains(u"Fax") || name.contains(u"Telefon"));
    // txtInternet is compared as a pointer because its name does not contain "Feld".
    sbListedit->setEnabled((qobject_cast<QComboBox *>(w) && name.contains(u"Feld"))
                           || w == txtInternet);
    updateUndo(w);
    if (w == cboAnredeText)
        proposeSalutations();
    else if (w == txtOrt)
        lookUpTown();
}

// Combo boxes are passed over here and leave the button as it is; Timer1Timer switches it on for
// them.
void TfrmAdrWork::updateUndo(QWidget *w)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        bnUndo->setEnabled(edit->isUndoAvailable());
    else if (w == txtInfo)
        bnUndo->setEnabled(txtInfo->document()->isUndoAvailable());
}

void TfrmAdrWork::boxChanged(QWidget *w)
{
    // Both tests are needed: a dialog filled before its showing is not visible yet, and m_filling
    // covers refills while it is open.
    if (isVisible() && !m_filling)
        m_changed = true;
    updateUndo(w);
    if (w == txtInternet)
        bnInternet->setEnabled(InputAids::webPrefixEnabled(txtInternet->currentText()));
}

void TfrmAdrWork::emailEdited(QLineEdit *edit)
{
    // m_completion learns of each key through handleKey, which the event filter calls before the
    // box changes its text. The known domains come from the address list, so without one there is
    // nothing to offer.
    if (m_filling || !m_completion.isOn() || !m_list)
        return;
    const std::optional<InputAids::Completion> c =
        InputAids::completeDomain(edit->text(), edit->cursorPosition(), m_list->book().emailDomains());
    if (!c || c->text == edit->text())
        return;
    edit->setText(c->text);
    // The length is negative if the caret lies before selectionEnd, and then the selection runs
    // backwards. With a caret of 4 and a selectionEnd of 13, it starts at 13 with length -9: the
    // caret stands at 4 and the next key replaces the marked part.
    edit->setSelection(c->selectionEnd, c->caret - c->selectionEnd);
}

// Passes the name parts and both salutations to Salutation::propose and puts the result into the
// list of cboAnredeText. This happens on entering the box, so the entries fit what was typed
// before.
void TfrmAdrWork::proposeSalutations()
{
    Salutation::Boxes b;
    b.titel = textOf(box(QStringLiteral("txtTitel")));
    b.kategorie = cboKategorie->currentText();
    b.vorname = textOf(box(QStringLiteral("txtVorname")));
    b.name = textOf(box(QStringLiteral("txtName")));
    b.zusatz = textOf(box(QStringLiteral("txtZusatz")));
    b.anredeKopf = cboAnredeKopf->currentText();
    b.anredeText = cboAnredeText->currentText();
    const Salutation::Choice choice = Salutation::propose(b);

    // The text stays as it is while the entries change.
    const bool filling = m_filling;
    // The former value is put back afterwards instead of false, so a fill already in progress
    // stays marked as one.
    m_filling = true;
    cboAnredeText->clear();
    cboAnredeText->addItems(choice.entries);
    // addItems on the emptied box has selected the first entry. This undoes it before the old text
    // returns.
    cboAnredeText->setCurrentIndex(-1);
    cboAnredeText->setEditText(b.anredeText);
    m_filling = filling;
    if (choice.selected >= 0)
        cboAnredeText->setCurrentIndex(choice.selected); // a change the user sees
}

void TfrmAdrWork::lookUpTown()
{
    // Only an empty town box is filled, and only if there is a postal code, so a town typed by the
    // user is not overwritten.
    if (!m_list || txtPLZ->text().isEmpty() || !txtOrt->text().isEmpty())
        return;
    const QString town = AddressInput::townFor(*m_list, txtPLZ->text());
    if (!town.isEmpty())
        txtOrt->setText(town);
}

void TfrmAdrWork::Timer1Timer()
{
    // The timer stands still during the work, so a message box opened below cannot bring on a
    // second tick. It starts again at the end if the dialog is still visible.
    Timer1->stop();
    QWidget *w = focusedBox();
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        bnCut->setEnabled(edit->hasSelectedText());
        bnCopy->setEnabled(edit->hasSelectedText());
    } else if (w == txtInfo && w) {
        const bool selected = txtInfo->textCursor().hasSelection();
        bnCut->setEnabled(selected);
        bnCopy->setEnabled(selected);
    } else {
        // A combo box or no box at all: the state is not looked up, so the buttons stay on.
        bnCut->setEnabled(true);
        bnCopy->setEnabled(true);
        bnUndo->setEnabled(true);
    }
    if (w) {
        // The name decides whether the box can hold a counter; results of 0 or less mean that it
        // cannot. A placeholder the user types is thus replaced at one of the next ticks, without
        // a key or button.
        const int field = InputAids::counterField(w->objectName());
        if (field > 0 && textOf(w).contains(InputAids::counterPlaceholder())) {
            m_services.settingsFile().edit([&](IniFile &ini) {
                const std::optional<QString> text = InputAids::replaceCounter(textOf(w), field, ini);
                if (!text)
                    return;
                // The text goes into the box only after the settings file has been saved, so no
                // number is used that the file does not know about. If saving fails, the
                // placeholder stays.
                if (ini.save())
                    setTextOf(w, *text);
                else
                    m_services.dialogs().error(ini.errorString());
            });
        }
    }
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    // mimeData() can be null, and a clipboard holding just a picture has no text to paste.
    bnPaste->setEnabled(clip && clip->hasText());
    if (isVisible())
        Timer1->start();
}

// ---------------------------------------------------------------- keys

bool TfrmAdrWork::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    if (event->type() == QEvent::FocusIn) {
        // The event is only watched: with false as the result below, the box still handles its own
        // focus change.
        boxEntered(w);
    } else if (event->type() == QEvent::KeyPress) {
        // True means that the key is used up and does not reach the box.
        return handleKey(w, static_cast<QKeyEvent *>(event));
    }
    return false;
}

void TfrmAdrWork::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Covers the dialog's own font. Boxes given a font of their own are measured again in
    // showEvent.
    if (event->type() == QEvent::FontChange)
        applyRowMetrics();
}

void TfrmAdrWork::keyPressEvent(QKeyEvent *event)
{
    // Keys no box took: Enter accepts, Esc closes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        bnOKClick(false);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Handles Enter, Esc and the Ctrl keys for the boxes before they see them. False lets the box
// treat the key as usual.
bool TfrmAdrWork::handleKey(QWidget *w, QKeyEvent *key)
{
    const QString name = w->objectName();
    // Must be told of every key in the e-mail boxes, including those handled below, as emailEdited
    // asks its state.
    if (name == u"txteMail" || name == u"txteMail2")
        m_completion.keyDown(key->key());

    // Keys on the number pad carry an extra modifier. Without it, the comparison with Ctrl below
    // holds for them too.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In Info, Enter starts a new line.
        if (w == txtInfo)
            return false;
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->view()->isVisible())
            return false; // Enter picks the entry of the open list
        bnOKClick(false);
        return true;
    case Qt::Key_Escape:
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->view()->isVisible())
            return false;
        reject();
        return true;
    default:
        break;
    }
    // Demands Ctrl alone: Ctrl+Shift+D goes on to the box.
    if (mods != Qt::ControlModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_D:
        return insertDate(w);
    case Qt::Key_T:
        // The comma makes the copy run and then yields true. In other boxes the copy is skipped
        // and the key passes on.
        return name == u"txtTelefon1" && (copyToSecondTelephone(), true);
    case Qt::Key_F:
        return copyToFax(w);
    default:
        return false;
    }
}

bool TfrmAdrWork::insertDate(QWidget *w)
{
    const QString name = w->objectName();
    // The same boxes for which boxEntered switches on the date button. The key gets here without
    // the button, so the test is needed again.
    if (!(name.contains(u"Feld") || name == u"txtGeboren" || w == txtInfo))
        return false;
    const QDate today = QDate::currentDate();
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // Position 0 is passed for a combo box and its caret is not set afterwards; only the text
        // of the result is used.
        combo->setEditText(InputAids::insertDate(combo->currentText(), 0, true, today).text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        const InputAids::Edit e =
            InputAids::insertDate(edit->text(), edit->cursorPosition(), false, today);
        edit->setText(e.text);
        // setText moves the caret to the end, so its place is set after it.
        edit->setCursorPosition(e.caret);
    } else if (w == txtInfo) {
        QTextCursor cursor = txtInfo->textCursor();
        const int at = cursor.position();
        // Keeps marked text from being replaced: the date goes in at the caret. The caret then
        // returns before the date, so with the caret at 5 the date starts at 5 and the caret is at
        // 5 again.
        cursor.clearSelection();
        cursor.insertText(InputAids::dateText(today));
        cursor.setPosition(at);
        txtInfo->setTextCursor(cursor);
    }
    return true;
}

bool TfrmAdrWork::copyToSecondTelephone()
{
    auto *tel1 = qobject_cast<QLineEdit *>(box(QStringLiteral("txtTelefon1")));
    auto *tel2 = qobject_cast<QLineEdit *>(box(QStringLiteral("txtTelefon2")));
    const std::optional<QString> text =
        InputAids::secondTelephone(tel1->text(), tel2->text(), tel1->cursorPosition());
    // No text means that nothing is to be copied. The key counts as handled even so.
    if (!text)
        return true;
    tel2->setText(*text);
    tel2->setFocus(Qt::OtherFocusReason);
    tel2->setCursorPosition(int(tel2->text().size()));
    return true;
}

// Works from either box of a telephone and fax pair, by Ctrl+F or by the button. The result tells
// whether w belongs to such a pair, not whether a number was copied.
bool TfrmAdrWork::copyToFax(QWidget *w)
{
    // The button passes focusedBox(), which may be null.
    if (!w)
        return false;
    const std::optional<InputAids::FaxPair> pair = InputAids::faxPairOf(w->objectName());
    if (!pair)
        return false;
    auto *tel = qobject_cast<QLineEdit *>(box(pair->telephone));
    auto *fax = qobject_cast<QLineEdit *>(box(pair->fax));
    // The caret limits the number only when it stands in the telephone box. From the fax box there
    // is no such position, so 0 is passed along with the flag.
    const bool inTelephone = w == tel;
    const std::optional<QString> text = InputAids::faxFromTelephone(
        tel->text(), fax->text(), inTelephone, inTelephone ? tel->cursorPosition() : 0);
    if (text) {
        fax->setText(*text);
        fax->setFocus(Qt::OtherFocusReason);
        fax->setCursorPosition(int(fax->text().size()));
    }
    return true;
}

void TfrmAdrWork::bnDateClick()
{
    if (QWidget *w = focusedBox())
        insertDate(w);
}

void TfrmAdrWork::bnFaxClick()
{
    copyToFax(focusedBox());
}

// Each click takes one step further, depending on what the box holds. The focus moves there even
// if there is no step left, so the user can go on typing.
void TfrmAdrWork::bnInternetClick()
{
    const std::optional<InputAids::Edit> step = InputAids::webPrefixStep(txtInternet->currentText());
    txtInternet->setFocus(Qt::OtherFocusReason);
    if (!step)
        return;
    txtInternet->setEditText(step->text);
    txtInternet->lineEdit()->setCursorPosition(step->caret);
}

void TfrmAdrWork::clipboardAction(int key)
{
    QWidget *w = focusedBox();
    if (!w)
        return;
    // The edit line inside the combo box is what cuts, copies, pastes and undoes, so the keys go
    // straight to it.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        w = combo->lineEdit();
    // The keystroke the button stands for, to the box that has the focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    // Line edits and Info have the event filter installed, so this passes through handleKey, which
    // lets Ctrl with X, C, V and Z through.
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(w, &release);
}

// ---------------------------------------------------------------- picture page

void TfrmAdrWork::TabSetChange(int page)
{
    m_pages->setCurrentIndex(page);
    refreshPicture();
}

// Brings image and button into line with m_picturePath. An empty path clears both. If the file is
// missing or cannot be read, both stay as they are, which after setPicturePath means no image.
void TfrmAdrWork::refreshPicture()
{
    if (m_picturePath.isEmpty()) {
        m_picture = QImage();
        sbRemovePic->setEnabled(false);
    } else if (QFileInfo(m_picturePath).isFile()) {
        // Loaded into a local image first, so a failed attempt does not destroy the one on show.
        QImage picture = loadPicture(m_picturePath);
        if (!picture.isNull()) {
            m_picture = std::move(picture);
            sbRemovePic->setEnabled(true);
        }
    }
    pbBild->update();
}

void TfrmAdrWork::sbAddPicClick()
{
    std::optional<ChosenPicture> chosen =
        choosePicture(m_services.dialogs(), m_services.programDirectory());
    if (!chosen)
        return;
    // Image and path are replaced together, since refreshPicture loads from the path again at the
    // next change of tabs.
    m_picture = std::move(chosen->image);
    m_picturePath = chosen->path;
    // A picture is input as much as a text: Esc asks before dropping it.
    m_changed = true;
    sbRemovePic->setEnabled(true);
    pbBild->update();
}

void TfrmAdrWork::sbRemovePicClick()
{
    // The path decides, not the image. Without one there is nothing to ask about.
    if (m_picturePath.isEmpty())
        return;
    if (!confirmPictureRemoval(m_services.dialogs()))
        return;
    // Drops the path and the image held by the dialog. The record learns of it through writeInto,
    // so cancelling leaves the record's path alone.
    m_picturePath.clear();
    m_picture = QImage();
    m_changed = true;
    sbRemovePic->setEnabled(false);
    pbBild->update();
}
