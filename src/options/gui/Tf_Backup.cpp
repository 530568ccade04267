/*
 * Builds a dialog with one tab for backing files up and one for restoring them, each a stack of
 * named pages that Next and Back buttons step through. FolderList supplies the source or target
 * folder, and the multi-selection lists supply the file entries. Check boxes select whole kinds of
 * entries in those lists, and the lists' selected rows are read when a copy starts. The three copy
 * handlers turn these choices into copy lists, run them through Backup::copyFiles and report the
 * outcome. After a restore that calls for it, m_endsProgram is set before the dialog closes, so
 * that the opener can read it afterwards.
 */
#include "options/gui/Tf_Backup.h"

#include "data/FileNames.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Shared by the Help buttons of all six pages, so they open the same topic.
constexpr int kHelpContext = 3334;
// fill() adds this text as a row and open() recognises the row by the same text, so both must use
// this constant.
const QString kUp = QStringLiteral("[..]");

QLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// Brings a folder into the one form that FolderList compares as plain strings: ".." resolved and a
// separator at the end. "/media/usb/a/.." is cleaned to "/media/usb" and becomes "/media/usb/".
QString withSlash(const QString &dir)
{
    return FileNames::withSeparator(QDir::cleanPath(dir));
}

} // namespace

// ---- FolderList

FolderList::FolderList(QWidget *parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, &FolderList::open);
    // Nobody can be connected yet when this call emits folderChanged, so an owner has to read
    // folder() once after connecting.
    fill();
}

// Root and folder become the same string here, which is how fill() knows that it is at the top and
// leaves out the "[..]" row.
void FolderList::setPlace(const QString &root)
{
    m_root = withSlash(root);
    m_folder = m_root;
    fill();
}

// Starts from "/" and lets a place win only if its path is a longer prefix of the folder. With
// places "/" and "/media/usb/", the folder "/media/usb/a" becomes "/media/usb/a/" and gets the
// root "/media/usb/", because 11 characters beat 1.
void FolderList::setFolder(const QString &folder)
{
    const QString f = withSlash(folder);
    QString root = QStringLiteral("/");
    for (const Backup::Place &p : std::as_const(m_places)) {
        if (f.startsWith(p.path) && p.path.size() > root.size())
            root = p.path;
    }
    m_root = root;
    m_folder = f;
    fill();
}

// Rebuilds the rows from the disk for m_folder. setPlace(), setFolder() and open() all end here,
// so folderChanged follows each of them, even if the folder is the same as before.
void FolderList::fill()
{
    clear();
    if (m_folder != m_root)
        addItem(kUp);
    // Names are sorted without regard to case. A folder that is missing or unreadable gives no
    // names, which leaves at most the "[..]" row.
    const QStringList dirs =
        QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    addItems(dirs);
    emit folderChanged(m_folder);
}

// Works out the new folder from the row's text alone: from "/media/usb/a/" the up row gives
// "/media/usb/a/..", which withSlash() reduces to "/media/usb/", while a row "b" gives
// "/media/usb/a/b/".
void FolderList::open(QListWidgetItem *item)
{
    if (item->text() == kUp)
        m_folder = withSlash(m_folder + QStringLiteral(".."));
    else
        m_folder = withSlash(m_folder + item->text());
    // Keeps the folder at or below the root, the rule that fill() and the place box rely on.
    if (!m_folder.startsWith(m_root))
        m_folder = m_root;
    // fill() clears the list and so deletes the item passed in; it must not be used after this
    // call.
    fill();
}

// ---- Tf_Backup

Tf_Backup::Tf_Backup(const DataFile::Location &location, Dialogs &dialogs, HelpViewer &help,
                     ProgressSink progress, QWidget *parent, QList<Backup::Place> places)
    : QDialog(parent)
    , m_location(location)
    , m_dialogs(dialogs)
    , m_help(help)
    , m_progress(std::move(progress))
    , m_places(std::move(places))
{
    setObjectName(QStringLiteral("f_Backup"));
    setWindowTitle(QStringLiteral("Daten sichern oder wiederherstellen"));

    // The page functions create the widgets that the rest of the constructor and the handlers use,
    // so all of them have to run before the lists and labels are filled below. The first page
    // added to a stack is the one it shows at the start.
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabbedNotebook1"));
    nbBackup = new QStackedWidget(tabs);
    nbBackup->setObjectName(QStringLiteral("nbBackup"));
    nbBackup->addWidget(filesPage());
    nbBackup->addWidget(pathPage());
    nbRestore = new QStackedWidget(tabs);
    nbRestore->setObjectName(QStringLiteral("nbRestore"));
    nbRestore->addWidget(restore1Page());
    nbRestore->addWidget(restore2Page());
    nbRestore->addWidget(restore3Page());
    nbRestore->addWidget(lastFilePage());
    tabs->addTab(nbBackup, QStringLiteral("Sichern"));
    tabs->addTab(nbRestore, QStringLiteral("Wiederherstellen"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    resize(560, 440);

    flb1->addItems(Backup::backupEntries(m_location));
    // The restore list starts at the top of its place.
    dirlb2->setPlace(dirlb2->root());
    // Appends the directory to the caption that filesPage() put into the label, so this may run
    // only once.
    lbPathDir->setText(lbPathDir->text() + m_location.dataDirectory);
    // Nothing is selected yet, so this shows the text for a total of 0 bytes.
    showNeed();
}

// Builds the first backup page and fills backupBoxes. The file list stays empty until the
// constructor adds the entries.
QWidget *Tf_Backup::filesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Files"));
    flb1 = new QListWidget(page);
    flb1->setObjectName(QStringLiteral("flb1"));
    flb1->setSelectionMode(QAbstractItemView::MultiSelection);
    // Reports rows picked by hand as well as rows that selectKind() changes for a check box, so
    // the size shown follows both.
    connect(flb1, &QListWidget::itemSelectionChanged, this, &Tf_Backup::showNeed);
    lbNeed = new QLabel(QStringLiteral("Die Sicherung benötigt:"), page);
    lbNeed->setObjectName(QStringLiteral("lbNeed"));

    auto *group = new QGroupBox(QStringLiteral("Dateien werden gesichert."), page);
    auto *grid = new QGridLayout(group);
    // Position i ties together the object name, Backup::kKinds[i] and backupBoxes[i]. The click
    // handler finds the kind again by that position, and bnSaveClick() reads positions 0 and 1
    // directly, so a change of order must be made in all of these places.
    const char *names[] = {"cbVld20hdb", "cbvld20ini", "CheckBox3", "CheckBox4", "CheckBox1"};
    for (size_t i = 0; i < backupBoxes.size(); ++i) {
        const Backup::Kind kind = Backup::kKinds[i];
        auto *box = new QCheckBox(Backup::caption(kind), group);
        box->setObjectName(QLatin1String(names[i]));
        // clicked comes only from the user, not from setChecked(), so code can set a box without
        // changing the list's selection. The lambda passes the box along because one handler
        // serves all five.
        connect(box, &QCheckBox::clicked, this, [this, box] { cbVld20hdbClick(box); });
        backupBoxes[i] = box;
        grid->addWidget(box, int(i), 0);
        grid->addWidget(new QLabel(Backup::meaning(kind), group), int(i), 1);
    }
    lbPathDir = new QLabel(QStringLiteral("Datenverzeichnis für vld20.hdb: "), page);
    lbPathDir->setObjectName(QStringLiteral("lbPathDir"));

    bnNext1 = FormButton(page, "bnNext1", QStringLiteral("Weiter >>"));
    bnNext1->setDefault(true);
    connect(bnNext1, &QPushButton::clicked, this, [this] { showPage(nbBackup, "Path"); });

    auto *right = new QVBoxLayout;
    right->addWidget(note(QStringLiteral("Bitte markieren Sie mit den Checkboxen die Dateien, die "
                                         "Sie sichern möchten."),
                          page));
    right->addWidget(group);
    right->addWidget(lbNeed);
    right->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(flb1, 1);
    top->addLayout(right, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addWidget(lbPathDir);
    layout->addWidget(buttonRow({bnNext1, cancelButton(), helpButton()}));
    return page;
}

QWidget *Tf_Backup::pathPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Path"));
    // Created before the place box, since placeBox() takes both its parent and its first folder
    // from the list.
    dirlb1 = new FolderList(page);
    dirlb1->setObjectName(QStringLiteral("dirlb1"));
    dcb1 = placeBox("dcb1", dirlb1);
    auto *shown = new QLabel(page);
    shown->setObjectName(QStringLiteral("lbDir1"));
    connect(dirlb1, &FolderList::folderChanged, shown, &QLabel::setText);
    // placeBox() has already moved the list to the first place, before the label was connected, so
    // the starting folder is copied by hand; later changes arrive through the signal.
    shown->setText(dirlb1->folder());

    bnSave = FormButton(page, "bnSave", QStringLiteral("&Sichern"));
    bnSave->setDefault(true);
    connect(bnSave, &QPushButton::clicked, this, &Tf_Backup::bnSaveClick);
    bnBack1 = FormButton(page, "bnBack1", QStringLiteral("<< Zurück"));
    connect(bnBack1, &QPushButton::clicked, this, [this] { showPage(nbBackup, "Files"); });

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(note(QStringLiteral("Bitte wählen Sie, wohin die zuvor markierten Dateien "
                                          "gesichert werden sollen."),
                           page));
    layout->addWidget(dcb1);
    layout->addWidget(shown);
    layout->addWidget(dirlb1, 1);
    layout->addWidget(
        note(QStringLiteral("Drücken Sie anschließend den Schalter \"Sichern\"."), page));
    layout->addWidget(buttonRow({bnBack1, bnSave, cancelButton(), helpButton()}));
    return page;
}

QWidget *Tf_Backup::restore1Page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Restore1"));
    rbRestore = new QRadioButton(
        QStringLiteral("Dateien aus zuvor durchgeführter externer Datensicherung:"), page);
    rbRestore->setObjectName(QStringLiteral("rbRestore"));
    // Both radio buttons have the page as parent, which makes them exclusive. With one checked
    // from the start there is always a choice for bnNext2Click() to read.
    rbRestore->setChecked(true);
    rbLastFile =
        new QRadioButton(QStringLiteral("Nur Adressendatei aus automatischer Vortagssicherung"), page);
    rbLastFile->setObjectName(QStringLiteral("rbLastFile"));
    auto *warning = note(QStringLiteral("Achtung: In beiden Fällen wird Velunda! nach der "
                                        "Datenwiederherstellung automatisch beendet. Sie müssen "
                                        "das Programm dann wieder manuell starten."),
                         page);
    warning->setObjectName(QStringLiteral("lbWarning"));
    warning->setStyleSheet(QStringLiteral("color: red"));

    bnNext2 = FormButton(page, "bnNext2", QStringLiteral("Weiter >>"));
    bnNext2->setDefault(true);
    connect(bnNext2, &QPushButton::clicked, this, &Tf_Backup::bnNext2Click);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(
        note(QStringLiteral("Bitte wählen Sie zunächst eine Variante der Wiederherstellung:"), page));
    layout->addWidget(rbRestore);
    layout->addWidget(note(QStringLiteral("Diese Option können Sie wählen, wenn Sie zuvor einmal "
                                          "Ihre Daten -möglichst auf einem externen Datenträger- "
                                          "gesichert haben."),
                           page));
    layout->addWidget(rbLastFile);
    layout->addWidget(note(QStringLiteral("An jedem Tag wird automatisch eine Sicherheitskopie "
                                          "Ihrer geänderten Adressdatei angelegt. Mit Wahl dieser "
                                          "Option können Sie Ihre Adressdatei mit der Dateifassung "
                                          "vom Vortag wiederherstellen."),
                           page));
    layout->addStretch();
    layout->addWidget(warning);
    layout->addWidget(buttonRow({bnNext2, cancelButton(), helpButton()}));
    return page;
}

QWidget *Tf_Backup::restore2Page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Restore2"));
    // The same arrangement as on the "Path" page, with a folder list and place box of its own, so
    // browsing for a source leaves the backup target alone.
    dirlb2 = new FolderList(page);
    dirlb2->setObjectName(QStringLiteral("dirlb2"));
    dcb2 = placeBox("dcb2", dirlb2);
    auto *shown = new QLabel(page);
    shown->setObjectName(QStringLiteral("lbDir2"));
    connect(dirlb2, &FolderList::folderChanged, shown, &QLabel::setText);
    shown->setText(dirlb2->folder());

    bnNext3 = FormButton(page, "bnNext3", QStringLiteral("Weiter >>"));
    bnNext3->setDefault(true);
    // The list is read anew on each step forward, before the page appears, so it matches the
    // folder opened now. Going back and forward again therefore drops an earlier selection.
    connect(bnNext3, &QPushButton::clicked, this, [this] {
        fillRestoreList();
        showPage(nbRestore, "Restore3");
    });
    bnBack2 = FormButton(page, "bnBack2", QStringLiteral("<< Zurück"));
    connect(bnBack2, &QPushButton::clicked, this, [this] { showPage(nbRestore, "Restore1"); });

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(note(QStringLiteral("Wählen Sie Laufwerk und ggfls. das Verzeichnis, wo sich "
                                          "die wiederherzustellenden Dateien befinden."),
                           page));
    layout->addWidget(dcb2);
    layout->addWidget(shown);
    layout->addWidget(dirlb2, 1);
    layout->addWidget(buttonRow({bnBack2, bnNext3, cancelButton(), helpButton()}));
    return page;
}

QWidget *Tf_Backup::restore3Page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Restore3"));
    flb2 = new QListWidget(page);
    flb2->setObjectName(QStringLiteral("flb2"));
    flb2->setSelectionMode(QAbstractItemView::MultiSelection);

    auto *group = new QGroupBox(QStringLiteral("Dateien werden wiederhergestellt."), page);
    auto *grid = new QGridLayout(group);
    // Parallel to Backup::kKinds and restoreBoxes in the same way as the names on the "Files"
    // page.
    const char *names[] = {"cbRestore1", "cbRestore2", "cbRestore3", "cbRestore4", "CheckBox2"};
    for (size_t i = 0; i < restoreBoxes.size(); ++i) {
        const Backup::Kind kind = Backup::kKinds[i];
        auto *box = new QCheckBox(Backup::caption(kind), group);
        box->setObjectName(QLatin1String(names[i]));
        connect(box, &QCheckBox::clicked, this, [this, box] { cbRestore1Click(box); });
        restoreBoxes[i] = box;
        grid->addWidget(box, int(i), 0);
        grid->addWidget(new QLabel(Backup::meaning(kind), group), int(i), 1);
    }

    bnStart = FormButton(page, "bnStart", QStringLiteral("&Starten"));
    bnStart->setDefault(true);
    connect(bnStart, &QPushButton::clicked, this, &Tf_Backup::bnStartClick);
    bnBack3 = FormButton(page, "bnBack3", QStringLiteral("<< Zurück"));
    connect(bnBack3, &QPushButton::clicked, this, [this] { showPage(nbRestore, "Restore2"); });

    auto *right = new QVBoxLayout;
    right->addWidget(note(QStringLiteral("Bitte markieren Sie mit den Checkboxen die Dateien, die "
                                         "Sie wiederherstellen möchten."),
                          page));
    right->addWidget(group);
    right->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(flb2, 1);
    top->addLayout(right, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addWidget(buttonRow({bnBack3, bnStart, cancelButton(), helpButton()}));
    return page;
}

// Needs no list or folder: source and target both come from m_location when the copy starts.
QWidget *Tf_Backup::lastFilePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("LastFile"));
    bnStartLast = FormButton(page, "bnStartLast", QStringLiteral("&Starten"));
    bnStartLast->setDefault(true);
    connect(bnStartLast, &QPushButton::clicked, this, &Tf_Backup::bnStartLastClick);
    bnBack4 = FormButton(page, "bnBack4", QStringLiteral("<< Zurück"));
    connect(bnBack4, &QPushButton::clicked, this, [this] { showPage(nbRestore, "Restore1"); });

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(note(QStringLiteral("Die Adressendatei 'vld20.hdb' wird mit einer Datei "
                                          "wiederhergestellt, die den Zustand Ihres letzten "
                                          "Arbeitstages hat."),
                           page));
    layout->addWidget(note(
        QStringLiteral("Drücken Sie den Schalter \"Starten\" um mit dem Vorgang zu beginnen."), page));
    layout->addStretch();
    layout->addWidget(buttonRow({bnBack4, bnStartLast, cancelButton(), helpButton()}));
    return page;
}

// Adding a button to the row's layout also makes it a child of the row, so buttons first created
// on the dialog move to the page that shows them. The row itself gets its parent when the caller
// adds it to the page's layout.
QWidget *Tf_Backup::buttonRow(const QList<QWidget *> &buttons)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    for (QWidget *b : buttons)
        layout->addWidget(b);
    return row;
}

// Makes a new button on each call, because a widget can sit on one page only. All of them share
// the object name "bnCancel", so a search by name from the dialog finds several.
QPushButton *Tf_Backup::cancelButton()
{
    QPushButton *b = FormButton(this, "bnCancel", QStringLiteral("Abbrechen"));
    connect(b, &QPushButton::clicked, this, &QDialog::reject);
    return b;
}

QPushButton *Tf_Backup::helpButton()
{
    QPushButton *b = FormButton(this, "bnHelp", QStringLiteral("&Hilfe"));
    connect(b, &QPushButton::clicked, this, [this] { m_help.showContext(kHelpContext); });
    return b;
}

// Creates the box that switches a folder list between places and puts the list at the first one.
// The box shows its first entry by itself, so the two agree from the start. With no places the box
// stays empty and the list keeps its root "/".
QComboBox *Tf_Backup::placeBox(const char *name, FolderList *list)
{
    auto *box = new QComboBox(list->parentWidget());
    box->setObjectName(QLatin1String(name));
    for (const Backup::Place &p : std::as_const(m_places))
        box->addItem(p.caption, p.path);
    list->setPlaces(m_places);
    if (!m_places.isEmpty())
        list->setPlace(m_places.front().path);
    // The path travels as item data, since the visible caption need not be a path. activated fires
    // only for a choice by the user, and picking the current place again takes the list back to
    // its top.
    connect(box, &QComboBox::activated, list,
            [box, list](int index) { list->setPlace(box->itemData(index).toString()); });
    return box;
}

// Looks the page up by object name among the stack's own children, so the names used here must
// match those set in the page functions. An unknown name leaves the current page in place.
void Tf_Backup::showPage(QStackedWidget *book, const char *name)
{
    if (QWidget *page = book->findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        book->setCurrentWidget(page);
}

void Tf_Backup::bnNext2Click()
{
    showPage(nbRestore, rbLastFile->isChecked() ? "LastFile" : "Restore2");
}

// Unticks the boxes along with the new rows, because a tick from the previous folder would not
// match the empty selection. setChecked() does not emit clicked, so cbRestore1Click() does not run
// here.
void Tf_Backup::fillRestoreList()
{
    flb2->clear();
    flb2->addItems(Backup::folderEntries(dirlb2->folder()));
    for (QCheckBox *box : restoreBoxes)
        box->setChecked(false);
}

// Walks the rows from top to bottom, so the result does not depend on the order in which the user
// picked them. With nothing selected it is empty.
QStringList Tf_Backup::selectedEntries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            out << list->item(i)->text();
    }
    return out;
}

namespace {

// Touches only the rows that match the kind; whatever else the user has selected stays. Rows can
// still be changed one by one afterwards, without the box following.
void selectKind(QListWidget *list, Backup::Kind kind, bool on)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        if (Backup::matches(kind, item->text()))
            item->setSelected(on);
    }
}

} // namespace

void Tf_Backup::cbVld20hdbClick(QCheckBox *box)
{
    // Turns the box into its position in the array, which is also its position in Backup::kKinds.
    // A box that is not in the array gives the array's size, and the check below then skips the
    // lookup.
    const auto i = size_t(std::find(backupBoxes.begin(), backupBoxes.end(), box) - backupBoxes.begin());
    if (i < backupBoxes.size())
        selectKind(flb1, Backup::kKinds[i], box->isChecked());
    // Brings the label up to date even if no row changed and the list sent no signal.
    showNeed();
}

// Counterpart of cbVld20hdbClick() for the restore list, which has no size label to refresh.
void Tf_Backup::cbRestore1Click(QCheckBox *box)
{
    const auto i =
        size_t(std::find(restoreBoxes.begin(), restoreBoxes.end(), box) - restoreBoxes.begin());
    if (i < restoreBoxes.size())
        selectKind(flb2, Backup::kKinds[i], box->isChecked());
}

// Adds up the sizes of the selected rows from scratch each time, so no running total can drift.
// The 64-bit sum holds totals beyond 2 GB.
void Tf_Backup::showNeed()
{
    qint64 total = 0;
    for (const QString &entry : selectedEntries(flb1))
        total += Backup::entrySize(entry, m_location);
    lbNeed->setText(Backup::needText(total));
}

void Tf_Backup::bnSaveClick()
{
    // The first two boxes are passed as flags of their own beside the selected rows. The target is
    // the folder opened in the list; a row that is merely highlighted there does not count.
    const std::vector<Backup::Copy> copies =
        Backup::backupCopies(backupBoxes[0]->isChecked(), backupBoxes[1]->isChecked(),
                             selectedEntries(flb1), m_location, dirlb1->folder());
    const Outcome result = Backup::copyFiles(copies, &m_progress);
    if (result)
        m_dialogs.inform(Backup::Texts::saved());
    else
        m_dialogs.error(Backup::Texts::failed() + QStringLiteral("\n\n") + result.message());
    // Closes the dialog after success and after failure alike; m_endsProgram stays false, since a
    // backup replaces none of the program's files.
    accept();
}

// Copies the selected rows back from the opened folder. Success closes the dialog only if the plan
// says that the program must end; otherwise the page stays open for a further restore.
void Tf_Backup::bnStartClick()
{
    const Backup::RestorePlan plan =
        Backup::restorePlan(dirlb2->folder(), selectedEntries(flb2), m_location);
    // All or nothing: a file that cannot be read leaves the program's files as they were,
    // and the program keeps running on them.
    const Outcome result = Backup::copyFiles(plan.copies, &m_progress);
    if (!result) {
        m_dialogs.error(Backup::Texts::failed() + QStringLiteral("\n\n") + result.message());
        return;
    }
    m_dialogs.inform(Backup::Texts::copied());
    if (plan.endsProgram) {
        // Set before accept(), so the flag is already true when the opener gets control back.
        m_endsProgram = true;
        accept();
    }
}

// Restores the data file from the daily copy. The source is checked first, so a missing copy or
// one that is not a data file ends here with its own message and the present data file is not
// touched.
void Tf_Backup::bnStartLastClick()
{
    const QString source = m_location.backupFile();
    const QString target = m_location.dataFile();
    switch (Backup::checkDailyCopy(source)) {
    case Backup::DailyCopy::Missing: m_dialogs.error(Backup::Texts::noDailyCopy()); return;
    case Backup::DailyCopy::NotDataFile:
        m_dialogs.error(DataFileTexts::notAnAddressFile(source));
        return;
    case Backup::DailyCopy::Usable: break;
    }
    // A list of one pair, source first and target second, run through the same copy routine as the
    // other two handlers.
    const Outcome result = Backup::copyFiles({{source, target}}, &m_progress);
    if (!result) {
        m_dialogs.error(Backup::Texts::dailyNotCopied(source, target) + QStringLiteral("\n\n")
                        + result.message());
        return;
    }
    m_dialogs.inform(Backup::Texts::dailyCopied(source, target));
    // Unlike bnStartClick() this needs no plan: the data file has just been replaced, so the
    // program must always end.
    m_endsProgram = true;
    accept();
}
