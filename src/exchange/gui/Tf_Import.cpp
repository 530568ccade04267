/*
 * Runs a five-page import wizard that reads addresses from a delimited text file or a vCard file
 * into the address book behind m_list. Leaving the first page fixes m_fileName and decides through
 * m_vcard which path is taken. A text file goes through separator, format and assignment;
 * buildAssignment() reads it for the preview, and the buttons then link its columns to fields in
 * m_assignment. A vCard file jumps straight to the start page. Both paths finish reading before
 * they touch the book, then unmark the listed addresses, run the import, call m_afterImport if it
 * is set and close the dialog.
 */
#include "exchange/gui/Tf_Import.h"

#include "data/AddressView.h"
#include "data/AddressBook.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "categories/CategoryList.h"
#include "categories/gui/Tf_AddKat.h"
#include "exchange/ImportText.h"
#include "exchange/VCardImport.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"
#include "platform/SettingsFile.h"
#include "shell/AppServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using WizardTools::explanation;
using WizardTools::named;

namespace {

constexpr int kPreviewRows = 20; // the first line and 19 more

// sgAssign: the field, a narrow "=" between, the assigned columns.
constexpr int kFieldColumn = 0;
constexpr int kEqualsColumn = 1;
constexpr int kAssignedColumn = 2;

// Indexed directly by m_step, with one entry for each page from 0 to 4. The order must match the
// list of pages given to build() in the constructor.
const char *const kHeadings[] = {
    "1. Arbeitsschritt: Dateinamen angeben...",
    "2. Arbeitsschritt: Feldtrennzeichen bestimmen...",
    "3. Arbeitsschritt: Evtl. Sonderformate berücksichtigen...",
    "4. Arbeitsschritt: Feldzuordnung vornehmen...",
    "5. Arbeitsschritt: Importvorgang durchführen...",
};

} // namespace

// The list is not const here, unlike in the export, because the import unmarks its addresses and
// adds to its book. It is held by reference and must outlive the dialog.
Tf_Import::Tf_Import(AppServices &services, AddressView &list, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
    , m_list(list)
{
    setObjectName(QStringLiteral("f_Import"));
    setWindowTitle(QStringLiteral("Adressen aus externer Datei importieren (in 5 Schritten)..."));

    m_frame.build(this, {fileNamePage(), separatorPage(), formatPage(), assignmentPage(),
                         startPage()});
    resize(640, 480);

    connect(m_frame.bnWeiter, &QPushButton::clicked, this, &Tf_Import::bnWeiterClick);
    connect(m_frame.bnBack, &QPushButton::clicked, this, &Tf_Import::bnBackClick);
    connect(m_frame.bnHelp, &QPushButton::clicked, this, &Tf_Import::bnHelpClick);

    // The question for a category is kept in a callable member, and both import paths test it
    // before the call. exec() blocks until the step is closed, so category() is read only after
    // the user is done. The return value of exec() is not used.
    m_categoryStep = [this] {
        Tf_AddKat step(m_services.dialogs(), m_services.help(), this);
        step.setSettingsFile(&m_services.settingsFile());
        step.setAddressBook(&m_list.book());
        step.exec();
        return step.category();
    };

    // Has to come after build(), because fileNamePage() creates the edit field.
    txtDateiName->setText(services.settingsFile().read([](const IniFile &ini) {
        return ini.readString(QStringLiteral("Import"), QStringLiteral("Filename"));
    }));
    showStep();
}

Tf_Import::~Tf_Import() = default;

// ---------------------------------------------------------------- pages

QWidget *Tf_Import::fileNamePage()
{
    auto *page = named(new QWidget, "Dateiname");
    auto *label = named(new QLabel(QStringLiteral("Datei&name:"), page), "lbDateiName");
    txtDateiName = named(new QLineEdit(page), "txtDateiName");
    // Makes the "&" in the label work: Alt+N puts the focus into the edit field, which has no
    // caption of its own.
    label->setBuddy(txtDateiName);
    bnSearch = FormButton(page, "bnSearch", QStringLiteral("..."));
    bnSearch->setToolTip(QStringLiteral(" Festplatte durchsuchen... "));
    connect(bnSearch, &QPushButton::clicked, this, &Tf_Import::bnSearchClick);
    auto *grid = new QGridLayout(page);
    grid->addWidget(explanation(page, "lbErklaerung1",
                                QStringLiteral("Geben Sie den Namen der Textdatei an, aus der "
                                               "die Adressen übernommen werden sollen. Jede "
                                               "Zeile der Datei enthält eine Adresse, deren "
                                               "Felder durch ein Trennzeichen getrennt sind.")),
                    0, 0, 1, 3);
    grid->addWidget(label, 1, 0);
    grid->addWidget(txtDateiName, 1, 1);
    grid->addWidget(bnSearch, 1, 2);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget *Tf_Import::separatorPage()
{
    auto *page = named(new QWidget, "Datenfelder");
    // Only the group box becomes part of the page. The helper object stays with the dialog,
    // because separator() asks it again for the preview and for the import itself.
    m_separator = std::make_unique<WizardTools::SeparatorChoice>(
        page, QStringLiteral(" Die Felder des Adressendatensatzes sind getrennt durch: "));
    auto *column = new QVBoxLayout(page);
    column->addWidget(m_separator->group);
    column->addWidget(explanation(
        page, "lbErklaerung2",
        QStringLiteral("Die erste Zeile der Datei enthält meist die Namen der Spalten, jede "
                       "weitere Zeile eine Adresse. Beispiel mit Semikola:\n\n"
                       "Name;Vorname;Strasse;PLZ;Ort\n"
                       "Müller;Hans;Hauptstraße 1;12345;Musterstadt")));
    column->addStretch(1);
    return page;
}

QWidget *Tf_Import::formatPage()
{
    auto *page = named(new QWidget, "Sonderformate");
    auto *group = named(new QGroupBox(QStringLiteral(" Spezielles Dateiformat "), page), "gbFormat");
    cbFormat = named(new QComboBox(group), "cbFormat");
    // format() translates the index of these entries into an ImportFormat. A new entry in between
    // would shift the ones after it and needs a matching case there.
    cbFormat->addItems({QStringLiteral("Unbestimmt"), QStringLiteral("D-Info 3"),
                        QStringLiteral("D-Info 97")});
    // Read each time the file is loaded, once for the preview and once for the import, so both see
    // the same conversion as long as the box is not changed in between.
    chkOEM_Ansi = named(new QCheckBox(QStringLiteral("ASCII- in ANSI-Text umwandeln"), group),
                        "chkOEM_Ansi");
    auto *inGroup = new QVBoxLayout(group);
    inGroup->addWidget(cbFormat);
    inGroup->addWidget(chkOEM_Ansi);
    auto *column = new QVBoxLayout(page);
    column->addWidget(group);
    column->addWidget(explanation(
        page, "lbErklaerung3",
        QStringLiteral("Bei Dateien der Telefonbuch-CDs \"D-Info\" stehen Name und Vorname "
                       "(und bei \"D-Info 3\" auch Postleitzahl und Ort) in einer Spalte; "
                       "sie werden beim Import getrennt. Stammt die Datei aus einem "
                       "DOS-Programm, lassen Sie die Umlaute umwandeln.")));
    column->addStretch(1);
    return page;
}

QWidget *Tf_Import::assignmentPage()
{
    auto *page = named(new QWidget, "Zuordnung");
    auto *fieldsLabel = named(new QLabel(QStringLiteral("Felder Importdatei (1)"), page), "lbFelder");
    lbImportFields = named(new QListWidget(page), "lbImportFields");
    auto *assignLabel = named(new QLabel(QStringLiteral("Zuordnen..."), page), "lbZuordnen");
    sbAssign = FormButton(page, "sbAssign", QStringLiteral(">"));
    sbFree = FormButton(page, "sbFree", QStringLiteral("<"));
    sbFreeAll = FormButton(page, "sbFreeAll", QStringLiteral("<<"));
    sbAssignAll = FormButton(page, "sbAssignAll", QStringLiteral(">>"));
    connect(sbAssign, &QPushButton::clicked, this, &Tf_Import::sbAssignClick);
    connect(sbFree, &QPushButton::clicked, this, &Tf_Import::sbFreeClick);
    connect(sbFreeAll, &QPushButton::clicked, this, &Tf_Import::sbFreeAllClick);
    connect(sbAssignAll, &QPushButton::clicked, this, &Tf_Import::sbAssignAllClick);

    // The number of rows is fixed, one for each field that can be filled. The cells stay empty
    // until buildAssignment() runs, because the columns of the file are not known before.
    sgAssign = named(new QTableWidget(ImportAssignment::kRows, 3, page), "sgAssign");
    sgAssign->setHorizontalHeaderLabels(
        {QStringLiteral("Feld Velunda! (2)"), QString(), QStringLiteral("Feld Importdatei (3)")});
    sgAssign->verticalHeader()->hide();
    sgAssign->horizontalHeader()->setStretchLastSection(true);
    sgAssign->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current row is the target of the buttons ">" and "<". Selecting single whole rows makes
    // that target visible, whichever column was clicked.
    sgAssign->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgAssign->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets eventFilter() see the keys before the table does, so that a letter can jump to a field.
    sgAssign->installEventFilter(this);
    sgAssign->verticalHeader()->setDefaultSectionSize(20);
    sgAssign->setColumnWidth(kFieldColumn, 130);
    sgAssign->setColumnWidth(kEqualsColumn, 20);
    lbImportFields->setMaximumWidth(180);

    CbSkipFirst = named(new QCheckBox(QStringLiteral("Erste Datenzeilezeile der Importdatei ist "
                                                     "ein Steuerdatensatz, diesen nicht "
                                                     "importieren"),
                                      page),
                        "CbSkipFirst");
    // Assumes at first that line one holds column names. buildAssignment() takes the mark away if
    // that line has an unnamed column.
    CbSkipFirst->setChecked(true);
    auto *dataLabel = named(new QLabel(QStringLiteral("Zu importierende Daten (Auszug):"), page),
                            "lbDaten");
    // Starts without rows and columns; buildAssignment() sizes it to the header of the file and at
    // most kPreviewRows records.
    sgData = named(new QTableWidget(0, 0, page), "sgData");
    sgData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgData->verticalHeader()->setDefaultSectionSize(20);

    auto *buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(assignLabel);
    for (QPushButton *b : {sbAssign, sbFree, sbFreeAll, sbAssignAll})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *grid = new QGridLayout(page);
    grid->addWidget(fieldsLabel, 0, 0);
    grid->addWidget(lbImportFields, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(sgAssign, 0, 2, 2, 1);
    grid->addWidget(CbSkipFirst, 2, 0, 1, 3);
    grid->addWidget(dataLabel, 3, 0, 1, 3);
    grid->addWidget(sgData, 4, 0, 1, 3);
    grid->addWidget(explanation(page, "lbErklaerung4",
                                QStringLiteral("Ordnen Sie jedem Feld die Spalten der "
                                               "Importdatei zu; mit \">>\" geschieht dies "
                                               "anhand der Spaltennamen.")),
                    5, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 2);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget *Tf_Import::startPage()
{
    auto *page = named(new QWidget, "Start");
    bnStart = FormButton(page, "bnStart", QStringLiteral("&Starten"));
    connect(bnStart, &QPushButton::clicked, this, &Tf_Import::bnStartClick);
    auto *column = new QVBoxLayout(page);
    column->addWidget(explanation(
        page, "lbErklaerung5",
        QStringLiteral("Mit \"Starten\" werden die Adressen importiert. Danach werden nur "
                       "die importierten Adressen als markierte Adressen angezeigt.")));
    column->addWidget(bnStart, 0, Qt::AlignLeft);
    column->addStretch(1);
    return page;
}

// ---------------------------------------------------------------- steps

void Tf_Import::showStep()
{
    m_frame.showStep(m_step, kHeadings[m_step]);
    // Only steps 0 and 3 set a help context, the others keep the last one. Going forward, steps 1
    // and 2 show 111 and step 4 shows 112; a vCard jump from 0 to 4 keeps 111.
    if (m_step == 0)
        m_helpContext = 111;
    else if (m_step == 3)
        m_helpContext = 112;
}

QChar Tf_Import::separator() const
{
    return m_separator->separator();
}

// Index 0 falls into the default branch, as would -1 for a combo box without a selection.
ImportFormat Tf_Import::format() const
{
    switch (cbFormat->currentIndex()) {
    case 1: return ImportFormat::DInfo3;
    case 2: return ImportFormat::DInfo97;
    default: return ImportFormat::Unbestimmt;
    }
}

// Each case checks its page and returns if the user has to stay. A break leads to the common step
// forward at the end, which does nothing on the last page.
void Tf_Import::bnWeiterClick()
{
    switch (m_step) {
    case 0: {
        const QString name = txtDateiName->text();
        // isFile() is also false for an empty name and for a directory, so these end in the same
        // message.
        if (!QFileInfo(name).isFile()) {
            m_services.dialogs().message(Dialogs::Icon::Warning,
                                         QStringLiteral("Datei ") + name
                                             + QStringLiteral(" nicht gefunden!"));
            return;
        }
        // From here on the import works with this copy and not with the edit field. Text typed on
        // the first page later takes effect only when that page is left with a valid name again.
        m_fileName = name;
        m_services.settingsFile().edit([&](IniFile &ini) {
            ini.writeString(QStringLiteral("Import"), QStringLiteral("Filename"), name);
            // A settings file that cannot be written is reported but does not stop the wizard,
            // since only the remembered name depends on it.
            if (!ini.save())
                m_services.dialogs().error(ini.errorString());
        });
        // Decided anew whenever the first page is left, so going back and choosing another kind of
        // file switches the path.
        m_vcard = VCardImport::isVCardFile(name);
        if (m_vcard) {
            m_step = 4;
            showStep();
            return;
        }
        break;
    }
    // The assignment is built when this page is left because it needs the separator from step 1
    // and the text conversion from step 2. If the file cannot be read, the wizard stays here.
    case 2:
        if (!m_built && !buildAssignment())
            return;
        break;
    case 3:
        if (!m_assignment.hasAny()) {
            m_services.dialogs().message(Dialogs::Icon::Information, WizardTools::noAssignmentText());
            return;
        }
        break;
    default:
        break;
    }
    if (m_step < 4) {
        ++m_step;
        showStep();
    }
}

void Tf_Import::bnBackClick()
{
    if (m_step > 0) {
        // The condition reads as (m_vcard && m_step == 4). A vCard import returns from 4 to 0,
        // past the pages it never showed; a text import returns from 4 to 3.
        m_step = m_vcard && m_step == 4 ? 0 : m_step - 1;
        showStep();
    }
}

void Tf_Import::bnSearchClick()
{
    // Opens in the folder of the name entered so far. An empty result means cancelled and leaves
    // the field unchanged.
    const QString path = m_services.dialogs().openFileName(
        QStringLiteral("Importdatei"), QFileInfo(txtDateiName->text()).path(),
        QStringLiteral("Alle Dateien|*.*"));
    if (!path.isEmpty())
        txtDateiName->setText(path);
}

void Tf_Import::bnHelpClick()
{
    m_services.help().showContext(m_helpContext);
}

// ---------------------------------------------------------------- assignment

bool Tf_Import::buildAssignment()
{
    ImportText text;
    if (!text.load(m_fileName, separator(), chkOEM_Ansi->isChecked())) {
        m_services.dialogs().error(text.errorText());
        return false;
    }
    const QChar sep = separator();
    // A file without records gives an empty header instead of an access to records()[0]. The
    // preview then has no rows or columns and no column can be assigned.
    const QStringList header =
        text.count() > 0 ? ImportText::values(ImportText::trimmed(text.records()[0], sep), sep)
                         : QStringList();
    m_assignment.setColumns(header);

    sgData->clear();
    sgData->setColumnCount(int(header.size()));
    // A file with 3 records gives 3 rows, one with 500 gives 20. The loop below relies on this
    // limit when it accesses the records by row number.
    sgData->setRowCount(qMin(kPreviewRows, text.count()));
    // Row 0 shows the column entries, so that the numbers can be seen.
    for (int c = 0; c < header.size(); ++c)
        sgData->setItem(0, c, new QTableWidgetItem(ImportAssignment::columnEntry(header[c], c + 1)));
    for (int r = 1; r < sgData->rowCount(); ++r) {
        const QStringList cells =
            ImportText::values(ImportText::trimmed(text.records()[r], sep), sep);
        // Both limits are needed, as records can differ in length. With 5 columns in the header, a
        // record of 3 values leaves two cells empty, and one of 7 shows only its first 5.
        for (int c = 0; c < header.size() && c < cells.size(); ++c)
            sgData->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // A null QString equals an empty one, so this finds any column without a name. Such a line is
    // treated as an address, and Importer then does not skip it.
    if (header.contains(QString()))
        CbSkipFirst->setChecked(false);

    // Field names and "=" signs are written once here. The third column changes with each
    // assignment and is therefore left to showAssignment().
    for (int r = 0; r < ImportAssignment::kRows; ++r) {
        sgAssign->setItem(r, kFieldColumn, new QTableWidgetItem(m_assignment.fieldName(r)));
        auto *equals = new QTableWidgetItem(QStringLiteral("="));
        equals->setTextAlignment(Qt::AlignCenter);
        sgAssign->setItem(r, kEqualsColumn, equals);
    }
    // Without a current cell currentRow() would be -1, and ">" would have no effect until a row is
    // clicked.
    sgAssign->setCurrentCell(0, kFieldColumn);
    showAssignment(0);
    m_built = true;
    return true;
}

// Redraws the free columns and the assigned ones from m_assignment, and has to follow each change
// to it. The position in lbImportFields is passed to assign(), so the list must match available()
// entry by entry.
void Tf_Import::showAssignment(int selectEntry)
{
    lbImportFields->clear();
    lbImportFields->addItems(m_assignment.available());
    // selectEntry may lie beyond the end, as the list shrinks with each assignment. With 4 entries
    // a 9 becomes 3; an empty list is left without a selection.
    if (lbImportFields->count() > 0)
        lbImportFields->setCurrentRow(qBound(0, selectEntry, lbImportFields->count() - 1));
    for (int r = 0; r < ImportAssignment::kRows; ++r)
        sgAssign->setItem(r, kAssignedColumn, new QTableWidgetItem(m_assignment.assigned(r)));
}

void Tf_Import::sbAssignClick()
{
    const int entry = lbImportFields->currentRow();
    const int row = sgAssign->currentRow();
    // Both are -1 without a selection, for example once no free column is left in the list.
    if (entry < 0 || row < 0)
        return;
    m_assignment.assign(entry, row);
    // Selects the first free column again while the row of the grid stays current, so repeated
    // clicks add one column after the other to the same field.
    showAssignment(0);
}

void Tf_Import::sbFreeClick()
{
    // The result is the place of the freed column in the list, which is then selected, so that ">"
    // can assign it again at once. A negative value means that nothing was freed and nothing needs
    // redrawing.
    const int index = m_assignment.freeLast(sgAssign->currentRow());
    if (index >= 0)
        showAssignment(index);
}

void Tf_Import::sbFreeAllClick()
{
    m_assignment.freeAll();
    showAssignment(0);
}

void Tf_Import::sbAssignAllClick()
{
    m_assignment.assignAll();
    showAssignment(0);
}

// Jumps from the current row to the row that m_assignment finds for a typed letter. The cast below
// is valid only because the event type has been checked first.
bool Tf_Import::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sgAssign && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Arrow keys, Tab and digits do not pass this test and reach the table as usual.
        // isLetter() also accepts umlauts.
        if (text.size() == 1 && text[0].isLetter()) {
            const int row = m_assignment.rowForKey(sgAssign->currentRow(), text[0]);
            if (row >= 0)
                sgAssign->setCurrentCell(row, qMax(kFieldColumn, sgAssign->currentColumn()));
            // The letter is consumed even if no row was found. Otherwise the table would start its
            // own keyboard search and move the selection elsewhere.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- import

void Tf_Import::bnStartClick()
{
    if (m_vcard) {
        startVCard();
        return;
    }
    const QChar sep = separator();
    // Read and checked as a whole first: bad input changes nothing.
    ImportText text;
    // The file is read again here, as buildAssignment() keeps only the header and the preview
    // cells. If this fails, the marks and the book are unchanged and the dialog stays open.
    if (!text.load(m_fileName, sep, chkOEM_Ansi->isChecked())) {
        m_services.dialogs().error(text.errorText());
        return;
    }
    QString category;
    // Asked only if no column of the file is assigned to the category field. Otherwise category
    // stays empty.
    if (m_assignment.assigned(fKategorie).isEmpty() && m_categoryStep)
        category = m_categoryStep();
    // Must come before the import: the start page promises that afterwards only the imported
    // addresses are marked. It comes after loading, so a file that cannot be read does not cost
    // the user the old marks.
    Importer::unmarkListed(m_list);

    ThrottledProgress progress(m_progress);
    progress.start(QStringLiteral("Adressensätze werden importiert aus:\r") + m_fileName,
                   text.count());
    const ImportRecordBuilder builder(m_assignment, format(), category);
    m_imported = Importer::run(m_list.book(), text, sep, CbSkipFirst->isChecked(), builder, &progress);
    // Goes to the sink directly and not through the ThrottledProgress, so that the full count is
    // reported at the end in any case. The sink may be unset, hence the test.
    if (m_progress.advance)
        m_progress.advance(text.count());
    // Hidden first: showing the imported addresses may bring up a message.
    progress.finish();
    // Called before the closing message and before accept(), so the caller can show the new
    // addresses while the dialog still exists.
    if (m_afterImport)
        m_afterImport(m_imported);
    m_services.dialogs().message(Dialogs::Icon::Information,
                                 QStringLiteral("Insgesamt ") + QString::number(m_imported)
                                     + QStringLiteral(" Adressensätze importiert!"));
    accept();
}

void Tf_Import::startVCard()
{
    VCardReadResult read = VCardReader::readFile(m_fileName);
    Dialogs &dialogs = m_services.dialogs();
    // Only a file without a single usable card ends here. A partly readable one goes on with what
    // was read before the error.
    if (read.addresses.empty()) {
        dialogs.error(read.errorText);
        return;
    }
    // The cards before the damage are imported; the user learns where it is.
    if (!read.ok())
        dialogs.message(Dialogs::Icon::Warning, read.errorText);
    const QList<VCardImport::Unstorable> unstorable = VCardImport::makeStorable(read.addresses);
    // The question appears only if there is something that cannot be stored. Up to this point
    // neither the book nor the settings have been changed, so "No" simply returns to the start
    // page.
    if (!unstorable.isEmpty()
        && !dialogs.askYesNo(VCardImport::unstorableQuestion(unstorable), 0, Dialogs::Icon::Warning))
        return;

    QString category;
    if (VCardImport::needsCategory(read.addresses) && m_categoryStep)
        category = m_categoryStep();
    // Adds categories that occur in the cards but not yet in the settings. Reading and writing
    // happen within one edit(), and the whole list is written back with the new names at its end.
    m_services.settingsFile().edit([&](IniFile &ini) {
        QStringList list = Categories::read(ini);
        const QStringList added = VCardImport::newCategories(read.addresses, list);
        // Leaves only the lambda, not the import; with nothing new the settings are not written.
        if (added.isEmpty())
            return;
        list += added;
        ini.writeItemList(Categories::section(), Categories::itemPrefix(), list);
        if (!ini.save())
            dialogs.error(ini.errorString());
    });
    Importer::unmarkListed(m_list);

    // Taken before std::move(read) hands the addresses over. Afterwards read must not be used any
    // more, but the progress still needs the number.
    const int count = int(read.addresses.size());
    ThrottledProgress progress(m_progress);
    progress.start(QStringLiteral("Adressensätze werden importiert aus:\r") + m_fileName, count);
    const VCardImport::Outcome outcome = VCardImport::run(m_list.book(), std::move(read), category,
                                                          m_services.dataLocation().dataDirectory, &progress);
    if (m_progress.advance)
        m_progress.advance(count);
    progress.finish();
    // The number reported comes from the import itself and not from count, which is only the
    // number of cards read.
    m_imported = outcome.count;
    // Shown after finish(), one message box for each entry. They do not undo the import; the steps
    // below still run.
    for (const QString &message : outcome.messages)
        dialogs.error(message);
    if (m_afterImport)
        m_afterImport(m_imported);
    dialogs.message(Dialogs::Icon::Information, QStringLiteral("Insgesamt ") + QString::number(m_imported)
                                                    + QStringLiteral(" Adressensätze importiert!"));
    accept();
}
