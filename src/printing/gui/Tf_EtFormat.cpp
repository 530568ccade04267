/*
 * Lets the user edit one label format and see a sample of its two fonts while doing so. A stored
 * format, a text of fields separated by bars, is spread over the controls by setFormat and put
 * together again by format; setNew fills in the starting values instead. Changes of font or size
 * run through updateSample to the white panel, which repaints itself. OK closes the dialog only
 * when no text box is empty, and storing the result is left to the caller.
 */
#include "printing/gui/Tf_EtFormat.h"

#include "data/TextTools.h"
#include "printing/FontMeasure.h"
#include "printing/LabelFormat.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HelpViewer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

LabelSamplePanel::LabelSamplePanel(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(220, 110);
    // With this flag Qt fills the widget with the palette's Window colour before paintEvent, which
    // therefore draws text only.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void LabelSamplePanel::setFonts(const QString &sender, int senderSize, const QString &address,
                                int addressSize)
{
    m_sender = QFont(sender, senderSize);
    m_sender.setUnderline(true);
    m_address = QFont(address, addressSize);
    // Only queues a repaint, so the several changes made by setFormat or setNew in one go need not
    // each cost a paint.
    update();
}

void LabelSamplePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    // With a sender font of height 12 and ascent 10, the area starts at (8, 6), the sender's
    // baseline lies at 6 + 10 = 16 and the address begins at 6 + 12 + 6 = 24. The ascent is added
    // because drawText with a point expects the baseline, while the call with a rectangle starts
    // at its top edge.
    const QRect area = rect().adjusted(8, 6, -8, -6);
    painter.setFont(m_sender);
    const int senderHeight = painter.fontMetrics().height();
    painter.drawText(area.left(), area.top() + painter.fontMetrics().ascent(),
                     QStringLiteral("Hans Muster, Lindenweg 3, 34117 Kassel"));
    painter.setFont(m_address);
    painter.drawText(area.adjusted(0, senderHeight + 6, 0, 0), Qt::TextWordWrap,
                     QStringLiteral("Erika Beispiel\nBahnhofstraße 12\n34119 Kassel"));
}

Tf_EtFormat::Tf_EtFormat(Dialogs &dialogs, HelpViewer &help, QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("Tf_EtFormat"));
    setWindowTitle(QStringLiteral("Benutzerdefiniertes Etikettenformat"));

    // "|" ends a field of the stored format; typed into a box it would
    // shift every field after it.
    auto *noBar = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^|]*")), this);
    // One validator, owned by the dialog, serves all the boxes. It restricts typing and pasting;
    // setText bypasses it.
    const auto edit = [this, noBar](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setValidator(noBar);
        return e;
    };
    const auto label = [](const char *text, const char *name, QWidget *parent) {
        auto *l = new QLabel(QString::fromUtf8(text), parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto group = [this](const char *name, const QString &title) {
        auto *g = new QGroupBox(title, this);
        g->setObjectName(QLatin1String(name));
        return g;
    };

    txtBeschreibung = edit("txtBeschreibung");
    txtBreite = edit("txtBreite");
    txtHoehe = edit("txtHoehe");
    txtSpalten = edit("txtSpalten");
    txtZeilen = edit("txtZeilen");
    txtLinks = edit("txtLinks");
    txtOben = edit("txtOben");

    auto *gbBeschreibung = group("gbBeschreibung", QStringLiteral(" Beschreibung "));
    (new QVBoxLayout(gbBeschreibung))->addWidget(txtBeschreibung);

    auto *gbMasse = group("gbMasse", QStringLiteral(" Ausmaße in mm "));
    auto *masse = new QFormLayout(gbMasse);
    masse->addRow(label("Breite:", "lbBreite", gbMasse), txtBreite);
    masse->addRow(label("Höhe:", "lbHoehe", gbMasse), txtHoehe);

    auto *gbAnzahl = group("gbAnzahl", QStringLiteral(" Spalten- und Zeilenanzahl "));
    auto *anzahl = new QFormLayout(gbAnzahl);
    anzahl->addRow(label("Spalten:", "lbSpalten", gbAnzahl), txtSpalten);
    anzahl->addRow(label("Zeilen:", "lbZeilen", gbAnzahl), txtZeilen);

    auto *gbKorrektur = group("gbKorrektur", QStringLiteral(" Druckkorrektur in mm "));
    auto *korrektur = new QFormLayout(gbKorrektur);
    korrektur->addRow(label("Links:", "lbLinks", gbKorrektur), txtLinks);
    korrektur->addRow(label("Oben:", "lbOben", gbKorrektur), txtOben);

    // The same sorted family list in both rows.
    const QStringList families = FontMeasure::families();
    // Box and spin box come in as references to the member pointers, so one lambda creates both
    // rows and stores the controls in the members.
    const auto fontRow = [&](const char *boxName, const char *spinName, LabelFormat::Range sizes,
                             QComboBox *&box, QSpinBox *&spin) {
        box = new QComboBox(this);
        box->setObjectName(QLatin1String(boxName));
        box->addItems(families);
        spin = new QSpinBox(this);
        spin->setObjectName(QLatin1String(spinName));
        spin->setRange(sizes.low, sizes.high);
        // Sizes are chosen with the arrows only.
        spin->findChild<QLineEdit *>()->setReadOnly(true);
        // Connected only after the list and the range are set: both can emit change signals, and
        // updateSample needs pnSample and the controls of both rows, which do not exist yet.
        // Nothing may change these controls between here and the creation of pnSample.
        connect(box, &QComboBox::currentIndexChanged, this, &Tf_EtFormat::updateSample);
        connect(spin, &QSpinBox::valueChanged, this, &Tf_EtFormat::updateSample);
    };
    fontRow("cboAbsender", "seAbsender", LabelFormat::kSenderSize, cboAbsender, seAbsender);
    fontRow("cboAdressat", "seAdressat", LabelFormat::kAddressSize, cboAdressat, seAdressat);
    pnSample = new LabelSamplePanel(this);
    pnSample->setObjectName(QStringLiteral("pnSample"));

    auto *gbSchrift = group("gbSchrift", QStringLiteral(" Schriftart und -größe "));
    auto *schrift = new QGridLayout(gbSchrift);
    schrift->addWidget(label("Absender:", "lbAbsender", gbSchrift), 0, 0);
    schrift->addWidget(cboAbsender, 0, 1);
    schrift->addWidget(seAbsender, 0, 2);
    schrift->addWidget(label("Adressat:", "lbAdressat", gbSchrift), 1, 0);
    schrift->addWidget(cboAdressat, 1, 1);
    schrift->addWidget(seAdressat, 1, 2);
    schrift->addWidget(pnSample, 2, 0, 1, 3);

    bnOk = new QPushButton(QStringLiteral("O&k"), this);
    bnOk->setObjectName(QStringLiteral("bnOk"));
    bnOk->setDefault(true);
    bnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    bnHelp = new QPushButton(QStringLiteral("&Hilfe"), this);
    bnHelp->setObjectName(QStringLiteral("bnHelp"));
    connect(bnOk, &QPushButton::clicked, this, &Tf_EtFormat::bnOkClick);
    // Cancel goes straight to reject and skips the check for empty boxes.
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The printing topic covers label formats.
    connect(bnHelp, &QPushButton::clicked, this, [&help] { help.showContext(130); });

    auto *numbers = new QHBoxLayout;
    numbers->addWidget(gbMasse);
    numbers->addWidget(gbAnzahl);
    numbers->addWidget(gbKorrektur);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnOk);
    buttons->addWidget(bnCancel);
    buttons->addWidget(bnHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbBeschreibung);
    layout->addLayout(numbers);
    layout->addWidget(gbSchrift);
    layout->addLayout(buttons);

    // Last, because it writes to the controls and the sample panel created above.
    setNew();
}

void Tf_EtFormat::setNew()
{
    for (QLineEdit *e : {txtBeschreibung, txtBreite, txtHoehe, txtSpalten, txtZeilen})
        e->clear();
    // Zero rather than empty, so a format without corrections passes the check in bnOkClick.
    txtLinks->setText(QStringLiteral("0"));
    txtOben->setText(QStringLiteral("0"));
    // Index -1 selects nothing, for a system that reports no font families; currentText is then
    // empty.
    cboAbsender->setCurrentIndex(cboAbsender->count() > 0 ? 0 : -1);
    cboAdressat->setCurrentIndex(cboAdressat->count() > 0 ? 0 : -1);
    seAbsender->setValue(7);
    seAdressat->setValue(9);
    // Called directly because the controls emit no signal when they already hold the value being
    // set.
    updateSample();
}

// MatchFixedString compares the whole name without regard to case, so "arial" finds "Arial". A
// font that is not installed is replaced by the first in the list, and format then returns that
// first name instead of the stored one.
void Tf_EtFormat::selectFont(QComboBox *box, const QString &name)
{
    const int i = box->findText(name, Qt::MatchFixedString);
    box->setCurrentIndex(i >= 0 ? i : (box->count() > 0 ? 0 : -1));
}

void Tf_EtFormat::setFormat(const QString &text)
{
    // Fields are counted from 1. Fields 8 and 9 are passed over: they hold the start row and
    // column, which have no control here and come back in through the parameters of format.
    const QString format = LabelFormat::completed(text);
    const auto field = [&](int n) { return GetItem(u'|', format, n); };
    txtBeschreibung->setText(field(1));
    txtSpalten->setText(field(2));
    txtZeilen->setText(field(3));
    txtBreite->setText(field(4));
    txtHoehe->setText(field(5));
    txtLinks->setText(field(6));
    txtOben->setText(field(7));
    selectFont(cboAbsender, field(10));
    selectFont(cboAdressat, field(12));
    // A size that does not parse falls back to the value setNew uses. One that parses but lies
    // outside the range is pulled to the nearest limit by the spin box.
    seAbsender->setValue(ParseInteger(field(11)).value_or(7));
    seAdressat->setValue(ParseInteger(field(13)).value_or(9));
    updateSample();
}

QString Tf_EtFormat::format(int startRow, int startColumn) const
{
    // The argument order follows the field numbers read in setFormat: description 1, columns 2,
    // rows 3, width 4, height 5, corrections 6 and 7, start position 8 and 9, fonts and sizes 10
    // to 13. Change both together.
    return LabelFormat::build(txtBeschreibung->text(), txtSpalten->text(), txtZeilen->text(),
                              txtBreite->text(), txtHoehe->text(), txtLinks->text(),
                              txtOben->text(), startRow, startColumn,
                              cboAbsender->currentText(), seAbsender->value(),
                              cboAdressat->currentText(), seAdressat->value());
}

void Tf_EtFormat::bnOkClick()
{
    for (const QLineEdit *e : findChildren<QLineEdit *>()) {
        // findChildren searches the whole tree and also finds the line edit inside each spin box.
        // Those are not boxes of this form and are skipped.
        if (e->parentWidget() && qobject_cast<QSpinBox *>(e->parentWidget()))
            continue;
        if (e->text().isEmpty()) {
            m_dialogs.message(Dialogs::Icon::Information,
                              QStringLiteral("Bitte vervollständigen Sie Ihre Angaben"), 0,
                              QStringLiteral("Unzureichende Angaben"));
            // Stops at the first empty box, so one message appears however many are empty, and the
            // dialog stays open with its entries.
            return;
        }
    }
    accept();
}

void Tf_EtFormat::updateSample()
{
    pnSample->setFonts(cboAbsender->currentText(), seAbsender->value(),
                       cboAdressat->currentText(), seAdressat->value());
}
