/*
 * Runs a three-page export wizard and writes the address list it was given either as delimited
 * text or as vCard. m_step selects the page, and showStep() brings frame, heading and buttons in
 * line with it after each change. The choice of fields lives in m_assignment; the grid is only a
 * picture of it, redrawn by fillGrid() after presets, clicks, row moves and loaded profiles. On
 * the last page the text export hands file name, separator and m_assignment to Exporter, while the
 * vCard export skips the field page and goes through VCardWriter. Both report through m_progress
 * and store the file name in the settings after a successful run.
 */
#include "exchange/gui/TF_Export.h"

#include "data/AddressView.h"
#include "data/AddressBook.h"
#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "exchange/ExportProfile.h"
#include "exchange/ExportWriter.h"
#include "exchange/VCardExport.h"
#include "platform/SharedSettings.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"
#include "platform/SettingsFile.h"
#include "shell/AppServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using WizardTools::explanation;
using WizardTools::named;

namespace {

// Indexed directly by m_step, so the entries must stay in the order in which the constructor hands
// the pages to the frame. m_step runs from 0 to 2; a further page needs a further heading here.
const char *const kHeadings[] = {
    "1. Arbeitsschritt: Dateinamen und Trennzeichen angeben...",
    "2. Felder und Feldnamen festlegen...",
    "3. Exportvorgang starten...",
};

// One source for this text, because it is used twice: as an entry of cb1 and as the search key
// when a profile is loaded. findText() compares exactly, so two spellings would leave cb1 without
// a selection.
QString individualEntry()
{
    return QStringLiteral("Individuell (=Felder in Bezeichnung und Reihenfolge nach eigener Wahl)");
}

// Caption and pattern are separated by "|". Loading and saving share this filter, so both dialogs
// offer the same kind of file.
QString profileFilter()
{
    return QStringLiteral("Schema Export (*.epf)|*.epf");
}

// Only for display in column 0 of the grid. The text is not read back; whether a row is exported
// is decided by m_assignment.
QString yes()
{
    return QStringLiteral("ja");
}

} // namespace

// The order matters here. The page functions create the widgets, so file name, preset and step can
// only be set after build(). The list is kept as a reference and has to outlive the dialog.
TF_Export::TF_Export(AppServices &services, const AddressView &list, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
    , m_list(list)
{
    setObjectName(QStringLiteral("F_Export"));
    setWindowTitle(QStringLiteral("Adressen exportieren nach (in 3 Schritten)..."));

    // Created before build() because the frame takes the button as an argument. Its parent is the
    // dialog and not a page, which is why showStep() has to show and hide it.
    bnSearch = FormButton(this, "bnSearch", QStringLiteral("&Schema..."));
    bnSearch->setToolTip(QStringLiteral(" Schema laden... "));
    m_frame.build(this, {presetPage(), assignmentPage(), startPage()}, bnSearch);
    resize(600, 460);

    connect(m_frame.bnWeiter, &QPushButton::clicked, this, &TF_Export::bnWeiterClick);
    connect(m_frame.bnBack, &QPushButton::clicked, this, &TF_Export::bnBackClick);
    connect(m_frame.bnHelp, &QPushButton::clicked, this, [this] { m_services.help().showContext(120); });
    connect(bnSearch, &QPushButton::clicked, this, &TF_Export::bnSearchClick);

    QString file = services.settingsFile().read([](const IniFile &ini) {
        return ini.readString(QStringLiteral("Export"), QStringLiteral("Filename"));
    });
    // Without a stored name the default lies in the program directory. The two parts are simply
    // joined, so programDirectory() has to end with a path separator.
    if (file.isEmpty())
        file = services.programDirectory() + QStringLiteral("Export.txt");
    txtDateiName->setText(file);
    cb1->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), the signal cb1 is connected to. Without this
    // direct call m_assignment would not get the first preset and the grid would stay unfilled.
    cb1Change();
    showStep();
}

TF_Export::~TF_Export() = default;

// ---------------------------------------------------------------- pages

QWidget *TF_Export::presetPage()
{
    auto *page = named(new QWidget, "Vorgabe");
    auto *fileGroup = named(
        new QGroupBox(QStringLiteral(" 1.  &Dateiname für Datenexport festlegen "), page),
        "gbDateiName");
    txtDateiName = named(new QLineEdit(fileGroup), "txtDateiName");
    (new QVBoxLayout(fileGroup))->addWidget(txtDateiName);
    // The dialog keeps the helper object, since the separator is asked for much later, on export
    // and when a profile is saved. Only its group box goes into the layout of the page.
    m_separator = std::make_unique<WizardTools::SeparatorChoice>(
        page, QStringLiteral(" 2.  &Trennung der Datenfelder durch "));
    cbAnsiToAscii = named(new QCheckBox(QStringLiteral("ANSI- zu ASCII-Text umwandeln"), page),
                          "cbAnsiToAscii");
    auto *formatRow = new QHBoxLayout;
    auto *formatLabel = named(new QLabel(QStringLiteral("Datei&format:"), page), "lbDateiformat");
    cbDateiformat = named(new QComboBox(page), "cbDateiformat");
    // The position of each entry is its meaning: fileFormat() returns the index, 0 stands for
    // text, and startVCard() picks version 3.0 for index 2. Reordering the entries would change
    // what is written.
    cbDateiformat->addItems({QStringLiteral("Textdatei mit Trennzeichen"), QStringLiteral("vCard 4.0"),
                             QStringLiteral("vCard 3.0 (für ältere Telefone)")});
    formatLabel->setBuddy(cbDateiformat);
    formatRow->addWidget(formatLabel);
    formatRow->addWidget(cbDateiformat, 1);
    // Connected after addItems(), because filling an empty combo box moves its index from -1 to 0
    // and emits this signal. formatChanged() uses BitBtn1, which does not exist until startPage()
    // has run.
    connect(cbDateiformat, &QComboBox::currentIndexChanged, this, &TF_Export::formatChanged);
    auto *column = new QVBoxLayout(page);
    column->addWidget(fileGroup);
    column->addLayout(formatRow);
    column->addWidget(m_separator->group);
    column->addWidget(cbAnsiToAscii);
    column->addWidget(explanation(
        page, "lbErklaerung1",
        QStringLiteral("Geben Sie an, in welche Datei die Adressen der aktuellen Liste "
                       "geschrieben werden und wie die Felder getrennt werden. Ein "
                       "gespeichertes Schema laden Sie mit \"Schema...\".")));
    column->addStretch(1);
    return page;
}

QWidget *TF_Export::assignmentPage()
{
    auto *page = named(new QWidget, "Zuordnung");
    auto *label = named(new QLabel(QStringLiteral("Art des Datenexportes bestimmen :"), page),
                        "lbArt");
    cb1 = named(new QComboBox(page), "cb1");
    cb1->addItems({QStringLiteral("Datenbankexport (=alle Felder)"),
                   QStringLiteral("Serienbriefexport (=Briefkopffelder)"), individualEntry()});
    // activated() is emitted for a choice by the user only, not for setCurrentIndex(). This lets
    // bnSearchClick() switch the entry without a preset overwriting the assignment.
    connect(cb1, &QComboBox::activated, this, &TF_Export::cb1Change);
    sgAssign = named(new QTableWidget(ExportAssignment::kRows, 3, page), "sgAssign");
    sgAssign->setHorizontalHeaderLabels({QStringLiteral("Export (1)"),
                                         QStringLiteral(" Feld Velunda! (2)"),
                                         QStringLiteral(" Feld Exportdatei (3)")});
    // Typing into a cell would change the picture but not m_assignment. Changes therefore go
    // through sgAssignMouseUp(), which updates the assignment first and then redraws.
    sgAssign->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgAssign->horizontalHeader()->setStretchLastSection(true);
    sgAssign->verticalHeader()->setSectionsMovable(true);
    sgAssign->verticalHeader()->setDefaultSectionSize(20);
    sgAssign->setColumnWidth(0, 80);
    sgAssign->setColumnWidth(1, 160);
    // The first argument, the logical index, is dropped. rowMoved() puts the header back after
    // each drag, so visual and logical positions agree again before the next one.
    connect(sgAssign->verticalHeader(), &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { rowMoved(from, to); });
    connect(sgAssign, &QTableWidget::cellClicked, this, &TF_Export::sgAssignMouseUp);
    auto *column = new QVBoxLayout(page);
    column->addWidget(label);
    column->addWidget(cb1);
    column->addWidget(sgAssign, 1);
    return page;
}

QWidget *TF_Export::startPage()
{
    auto *page = named(new QWidget, "Start");
    bnOk = FormButton(page, "bnOk", QStringLiteral("Start"));
    // Saves a profile, in contrast to bnSearch on the first page, which loads one. formatChanged()
    // disables this button for vCard, as a profile describes separator and fields of a text file.
    BitBtn1 = FormButton(page, "BitBtn1", QStringLiteral("Schema..."));
    BitBtn1->setToolTip(QStringLiteral(" Schema speichern... "));
    connect(bnOk, &QPushButton::clicked, this, &TF_Export::bnOkClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Export::bnSaveClick);
    auto *row = new QHBoxLayout;
    row->addWidget(bnOk);
    row->addWidget(BitBtn1);
    row->addStretch(1);
    auto *column = new QVBoxLayout(page);
    column->addWidget(explanation(
        page, "lbErklaerung3",
        QStringLiteral("Mit \"Start\" werden die Adressen exportiert. Mit \"Schema...\" "
                       "speichern Sie die gewählten Felder für den nächsten Export.")));
    column->addLayout(row);
    column->addStretch(1);
    return page;
}

// ---------------------------------------------------------------- steps

void TF_Export::showStep()
{
    // Needs m_step in the range 0 to 2, since it is used as an array index without a check.
    // bnWeiterClick() and bnBackClick() keep to this range.
    m_frame.showStep(m_step, kHeadings[m_step]);
    bnSearch->setVisible(m_step == 0);
}

int TF_Export::fileFormat() const
{
    return cbDateiformat->currentIndex();
}

void TF_Export::formatChanged()
{
    // A vCard has neither separators nor a choice of fields.
    const bool text = fileFormat() == 0;
    m_separator->group->setEnabled(text);
    cbAnsiToAscii->setEnabled(text);
    BitBtn1->setEnabled(text);
}

// Checks the current page before leaving it and stays there with a message if something is
// missing. Text goes through the steps 0, 1, 2; vCard goes from 0 straight to 2.
void TF_Export::bnWeiterClick()
{
    if (m_step == 0 && txtDateiName->text().isEmpty()) {
        m_services.dialogs().message(Dialogs::Icon::Information,
                                     QStringLiteral("Bitte geben Sie einen Dateinamen an!"));
        return;
    }
    // The extension wins over the text format: with "Liste.VCF" and index 0 the format becomes 1,
    // and the next condition then jumps to step 2. An index of 2 is left alone, so a chosen vCard
    // 3.0 stays 3.0.
    if (m_step == 0 && fileFormat() == 0 && txtDateiName->text().endsWith(QLatin1String(".vcf"), Qt::CaseInsensitive))
        cbDateiformat->setCurrentIndex(1);
    if (m_step == 0 && fileFormat() != 0) {
        m_step = 2;
        showStep();
        return;
    }
    // Without this check a text export could be started with no field selected. The vCard path
    // does not come through step 1, so it is not held up here.
    if (m_step == 1 && !m_assignment.hasAny()) {
        m_services.dialogs().message(Dialogs::Icon::Information, WizardTools::noAssignmentText());
        return;
    }
    if (m_step < 2) {
        ++m_step;
        showStep();
    }
}

void TF_Export::bnBackClick()
{
    if (m_step > 0) {
        // Mirrors the jump in bnWeiterClick(). From step 2 a vCard export returns to 0, a text
        // export to 1.
        m_step = fileFormat() != 0 ? 0 : m_step - 1;
        showStep();
    }
}

// ---------------------------------------------------------------- grid

void TF_Export::fillGrid()
{
    sgAssign->setRowCount(m_assignment.count());
    for (int r = 0; r < m_assignment.count(); ++r) {
        const ExportAssignment::Row &row = m_assignment.row(r);
        sgAssign->setItem(r, 0, new QTableWidgetItem(row.exported() ? yes() : QString()));
        sgAssign->setItem(r, 1, new QTableWidgetItem(row.field));
        sgAssign->setItem(r, 2, new QTableWidgetItem(row.column));
    }
}

// Replaces the whole assignment by the preset that belongs to the text of the entry, not to its
// index. A changed entry text must therefore still be known to presetOf().
void TF_Export::cb1Change()
{
    m_assignment.apply(ExportAssignment::presetOf(cb1->currentText()));
    fillGrid();
}

void TF_Export::rowMoved(int fromVisual, int toVisual)
{
    if (m_restoringHeader)
        return;
    // The header only shows the move; the rows themselves change places, so
    // that row i of the grid stays column i of the file.
    m_restoringHeader = true;
    sgAssign->verticalHeader()->moveSection(toVisual, fromVisual);
    m_restoringHeader = false;
    // Example: dragging row 5 to position 2 calls this with 5 and 2. The header is moved back from
    // 2 to 5, then the data row itself goes from 5 to 2, and the selection follows it to row 2.
    m_assignment.moveRow(fromVisual, toVisual);
    fillGrid();
    sgAssign->setCurrentCell(toVisual, 1);
}

// A click in column 0 switches the export of the field on or off, one in column 2 asks for a new
// column name. Column 1 shows the program's own field name and ignores clicks.
void TF_Export::sgAssignMouseUp(int row, int column)
{
    if (row < 0 || row >= m_assignment.count())
        return;
    if (column == 0) {
        m_assignment.toggle(row);
    } else if (column == 2) {
        const std::optional<QString> name = m_services.dialogs().input(
            QStringLiteral("Eingabedialog"), QStringLiteral("Feldnamen ändern:"),
            m_assignment.row(row).column);
        // No value means that the input was cancelled, and the old name stays. This is different
        // from an empty string, which would be passed on as the new name.
        if (!name)
            return;
        m_assignment.setColumn(row, *name);
    } else {
        return;
    }
    fillGrid();
}

// ---------------------------------------------------------------- profiles

void TF_Export::bnSaveClick()
{
    QString path = m_services.dialogs().saveFileName(QStringLiteral("Schema speichern"),
                                                     m_services.programDirectory(), profileFilter());
    if (path.isEmpty())
        return;
    // The extension is settled before writing, so the name used from here on may differ from the
    // one returned by the dialog.
    path = ExportProfile::withExtension(path);
    const ExportProfile profile = ExportProfile::of(
        txtDateiName->text(), m_separator->separator(), cbAnsiToAscii->isChecked(), m_assignment);
    if (const Outcome written = writeFile(path, profile.toBytes()); !written)
        m_services.dialogs().error(written.message());
}

void TF_Export::bnSearchClick()
{
    const QString path = m_services.dialogs().openFileName(QStringLiteral("Schema laden"),
                                                           m_services.programDirectory(),
                                                           profileFilter());
    if (path.isEmpty())
        return;
    QByteArray bytes;
    // A result other than zero is an error code. Returning here leaves file name, separator and
    // assignment as they were, because nothing has been applied yet.
    if (const int error = readWholeFile(path, bytes)) {
        m_services.dialogs().error(fileErrorText(error, path));
        return;
    }
    const ExportProfile profile = ExportProfile::parse(Cp1252::decode(bytes));
    // Shows that the fields no longer follow a preset. Since this emits no activated(),
    // cb1Change() does not run, and the assignment is changed only by applyTo() below.
    cb1->setCurrentIndex(cb1->findText(individualEntry()));
    txtDateiName->setText(profile.fileName);
    // Separator and text conversion are optional in a profile. If one is missing, the current
    // setting on the first page is kept instead of falling back to a default.
    if (const std::optional<QChar> sep = profile.separator())
        m_separator->setSeparator(*sep);
    if (profile.toAscii)
        cbAnsiToAscii->setChecked(*profile.toAscii);
    profile.applyTo(m_assignment);
    fillGrid();
}

// ---------------------------------------------------------------- export

void TF_Export::bnOkClick()
{
    if (fileFormat() != 0) {
        startVCard();
        return;
    }
    const QChar sep = m_separator->separator();
    const QString path = txtDateiName->text();
    ThrottledProgress progress(m_progress);
    // The upper end is the last index, not the count: 50 names give 49. qMax() keeps an empty list
    // at 0 instead of -1.
    progress.start(QStringLiteral("Exportiere Adressensätze in Datei\r") + path
                       + QStringLiteral(" ..."),
                   qMax(0, m_list.names().count() - 1));
    const Exporter::Result result =
        Exporter::run(path, m_list, m_assignment, sep, cbAnsiToAscii->isChecked(), &progress);
    // Finished before the result is shown, so that the progress display is not still running
    // behind a message box.
    progress.finish();
    if (result.outcome) {
        m_services.settingsFile().edit([&path](IniFile &ini) {
            ini.writeString(QStringLiteral("Export"), QStringLiteral("Filename"), path);
        });
        m_services.dialogs().message(Dialogs::Icon::Information,
                                     QStringLiteral("Insgesamt ") + QString::number(result.count)
                                         + QStringLiteral(" Adressen exportiert!"));
    } else {
        m_services.dialogs().error(QStringLiteral("Fehler beim erstellen der Datei.\r\r"
                                                  "Möglicherweise ist Datei bereits anderweitig geöffnet!")
                                   + QStringLiteral("\r\r") + result.outcome.message());
    }
    accept();
}

// Called only when fileFormat() is 1 or 2. Separator, text conversion and m_assignment play no
// part here.
void TF_Export::startVCard()
{
    const QString path = txtDateiName->text();
    // These numbers refer to records of m_list.book(), which is why run() gets the book and not
    // the view. Their count is also the end value of the progress.
    const std::vector<int> records = VCardExport::listedOrMarked(m_list);
    VCardWriter writer(fileFormat() == 2 ? VCardWriter::Version::V3_0 : VCardWriter::Version::V4_0);
    writer.setUserFieldNames(m_services.settings().values().userFieldNames);
    ThrottledProgress progress(m_progress);
    progress.start(QStringLiteral("Exportiere Adressensätze in Datei\r") + path + QStringLiteral(" ..."),
                   int(records.size()));
    const VCardExport::Result result = VCardExport::run(path, m_list.book(), records, writer, &progress);
    progress.finish();
    // A failed run ends here: the name is not stored and the wizard stays open on its last page.
    if (!result.outcome) {
        m_services.dialogs().error(result.outcome.message());
        return;
    }
    m_services.settingsFile().edit([&path](IniFile &ini) {
        ini.writeString(QStringLiteral("Export"), QStringLiteral("Filename"), path);
    });
    m_services.dialogs().message(Dialogs::Icon::Information, QStringLiteral("Insgesamt ") + QString::number(result.count)
                                                                 + QStringLiteral(" Adressen exportiert!"));
    accept();
}
